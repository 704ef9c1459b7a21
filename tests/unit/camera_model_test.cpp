// Model identification from the camera's model name.

#include <gtest/gtest.h>

#include "camera/CameraModel.h"
#include "support/ScriptedCore.h"

namespace {

// What identifying one name should give: the model index and the two colour answers.
struct Identified {
    int index;
    bool colour;
    bool monochrome;
};

TEST(CameraModel, EveryNameOfTheTable) {
    const std::pair<const char*, Identified> cases[] = {
        {"TX-3860M-NRLX", {0, false, true}},    {"TX3860CL", {0, false, true}},
        {"TX-3860C-NRLX", {1, true, false}},    {"TX-7340M-NRLX", {2, false, true}},
        {"TX7340CL", {2, false, true}},         {"TX-7340C-NRLX", {3, true, false}},
        {"TX-7340M-NRLX-1", {4, false, true}},  {"TX-7340C-NRLX-1", {5, true, false}},
        {"tx-7340c-nrlx -1", {5, true, false}},  // case and blanks do not matter
    };
    // A fresh core and model for each name, so nothing from an earlier identification carries
    // over.
    for (const auto& [name, expected] : cases) {
        txtest::ScriptedCore core;
        tx::CameraModel model(core.command, core.platform);
        core.AnswerWith(std::string("MD=") + name);
        ASSERT_TRUE(model.Identify()) << name;
        EXPECT_EQ(model.modelIndex, expected.index) << name;
        EXPECT_EQ(model.IsColorModel(), expected.colour) << name;
        EXPECT_EQ(model.IsMonochromeModel(), expected.monochrome) << name;
        EXPECT_TRUE(core.platform.boxes.empty()) << name;
        // Each identification asks with the query "MD?".
        EXPECT_EQ(core.com.written.back(), "MD?\r\n");
    }
}

// An AUX name from a fresh model gives index 6 with neither colour; after TX-7340C-NRLX (index 3)
// it keeps index 3 and its colour, and takes only the new name.
TEST(CameraModel, AuxiliaryNamesKeepTheIndex) {
    txtest::ScriptedCore core;
    tx::CameraModel model(core.command, core.platform);
    core.AnswerWith("MD=TX-3860C-NRLX-AUX1");
    ASSERT_TRUE(model.Identify());
    EXPECT_EQ(model.modelIndex, 6);
    EXPECT_FALSE(model.IsColorModel());
    EXPECT_FALSE(model.IsMonochromeModel());
    EXPECT_EQ(model.modelName, "TX-3860C-NRLX-AUX1");

    core.AnswerWith("MD=TX-7340C-NRLX");
    ASSERT_TRUE(model.Identify());
    core.AnswerWith("MD=TX-3860M-NRLX-AUX1");
    ASSERT_TRUE(model.Identify());
    EXPECT_EQ(model.modelIndex, 3);
    EXPECT_TRUE(model.IsColorModel());
    EXPECT_EQ(model.modelName, "TX-3860M-NRLX-AUX1");
    EXPECT_TRUE(core.platform.boxes.empty());
}

TEST(CameraModel, UnsupportedAndSilentCameras) {
    txtest::ScriptedCore core;
    tx::CameraModel model(core.command, core.platform);
    core.AnswerWith("MD=TX-7340C-NRLX");
    ASSERT_TRUE(model.Identify());

    // An unknown name still counts as an answer: index 6, the name kept, and one box naming it.
    core.AnswerWith("MD=TX-7340C-NRLXZ");
    ASSERT_TRUE(model.Identify());  // an answer all the same
    EXPECT_EQ(model.modelIndex, 6);
    EXPECT_EQ(model.modelName, "TX-7340C-NRLXZ");
    EXPECT_EQ(core.platform.BoxTexts(),
              (std::vector<std::string>{"Unsupported model: \"TX-7340C-NRLXZ\""}));

    core.AnswerWith("MD=TX-7340M-NRLX");
    ASSERT_TRUE(model.Identify());
    // Without a responder the camera is silent: Identify fails after about one second on the fake
    // clock and keeps the last index and name.
    core.com.responder = nullptr;
    const std::uint32_t start = core.clock.TickMs();
    EXPECT_FALSE(model.Identify());
    EXPECT_GE(core.clock.TickMs() - start, 1000u);
    EXPECT_LT(core.clock.TickMs() - start, 1100u);
    EXPECT_EQ(model.modelIndex, 2);
    EXPECT_EQ(model.modelName, "TX-7340M-NRLX");

    // A reply under another name also fails and leaves the index as it was.
    core.AnswerWith("UD=TX-7340C-NRLX");  // an answer that is not the model's
    EXPECT_FALSE(model.Identify());
    EXPECT_EQ(model.modelIndex, 2);
}

}  // namespace
