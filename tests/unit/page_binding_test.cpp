// The binding's generic steps on scripted controls: what a commit, a spin click and a list
// choice send, and the item values the signal lists carry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/UserAControls.h"
#include "model/UserCControls.h"
#include "pages/PageBinding.h"
#include "support/FakeCamera.h"
#include "support/ScriptedPageContext.h"

namespace {

using txtest::ScriptedPageContext;
namespace userA = tx::userA;

// The field has a range of 100 to 1600 and a committed 400. Non-numeric text and a value above
// 1600 send nothing and put 400 back. 400 again sends nothing. 700 is written, then queried back,
// and the field shows 700.
TEST(PageBinding, EditCommitTakesOnlyWholeNumbersInsideTheRange) {
    txtest::FakeCamera camera;
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    context.controls.AddEdit(userA::kAnalogGain, userA::kAnalogGainSpin, 100, 1600);
    camera.Attach(context.core);
    // Setting and then committing makes 400 both the current and the previous value, so typing 400
    // counts as no change.
    context.params.SetDataValue(userA::kAnalogGain, 400);
    context.params.CommitDataValues();
    context.ShowParam(userA::kAnalogGain, 400);

    struct Case {
        const char* typed;
        std::vector<std::string> sent;
        const char* shown;
    };
    const Case cases[] = {
        {"abc", {}, "400"},
        {"1601", {}, "400"},
        {"400", {}, "400"},  // unchanged: nothing to write
        {"700", {"FGA=700", "FGA?"}, "700"},
    };
    for (const Case& c : cases) {
        // Clears the record of written commands, so Sent shows only this case's commands.
        context.core.com.written.clear();
        context.controls.SetText(userA::kAnalogGain, c.typed);
        binding.OnEditCommit(userA::kAnalogGain);
        EXPECT_EQ(context.Sent(), c.sent) << c.typed;
        EXPECT_EQ(context.controls.Text(userA::kAnalogGain), c.shown) << c.typed;
    }
}

// The list starts with three entries. SetupListValues adds "TTL In" as entry 3 just once, though
// it is called twice, so the count is 4.
TEST(PageBinding, ListsSendTheirItemValuesAndGainTtlInOnce) {
    txtest::FakeCamera camera;
    ScriptedPageContext context;
    tx::PageBinding binding(context);
    context.controls.AddList(tx::userC::kTtlSource,
                             std::vector<std::string>{"Low", "High", "FrameTriggerWait"});
    camera.Attach(context.core);
    binding.SetupListValues();
    binding.SetupListValues();
    ASSERT_EQ(context.controls.Count(tx::userC::kTtlSource), 4);
    EXPECT_EQ(context.controls.Entry(tx::userC::kTtlSource, 3), "TTL In");

    // Entry 2 sends 3 and "TTL In" sends 12: what goes out is each entry's item value, not its
    // index, and each write is followed by a query.
    context.controls.Select(tx::userC::kTtlSource, 2);
    binding.OnListChange(tx::userC::kTtlSource);
    context.controls.Select(tx::userC::kTtlSource, 3);
    binding.OnListChange(tx::userC::kTtlSource);
    EXPECT_EQ(context.Sent(), (std::vector<std::string>{"LS0=3", "LS0?", "LS0=12", "LS0?"}));
    // The camera's 12 is shown as the entry that carries it.
    EXPECT_EQ(context.controls.Selection(tx::userC::kTtlSource), 3);
}

}  // namespace
