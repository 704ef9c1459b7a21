// What the pages show for the identified model: the colour controls for every model that is
// not monochrome, the binning controls for every model that is not colour, and the colour-only
// entries of the test pattern and shading lists.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "camera/CameraModel.h"
#include "model/FactoryAControls.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserDControls.h"
#include "pages/FactoryAPage.h"
#include "pages/ModelLayout.h"
#include "pages/PageContext.h"
#include "pages/PageControls.h"

namespace tx {
namespace {

std::vector<int> Range(int first, int last, int step = 1) {
    std::vector<int> ids;
    for (int id = first; id <= last; id += step) {
        ids.push_back(id);
    }
    return ids;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> ids;
    for (const std::vector<int>& part : parts) {
        ids.insert(ids.end(), part.begin(), part.end());
    }
    return ids;
}

// Shown for every model that is not monochrome.
const std::vector<int>& ColourGroup() {
    static const std::vector<int> ids = Join({
        // page "User B": LUT rows R and B, the AWB area, the AWB speed
        Range(userB::kLutRIndex, userB::kLutRWrite),
        Range(userB::kLutBIndex, userB::kLutBWrite),
        Range(userB::kAwbAreaFirst, userB::kAwbAreaLast),
        {userB::kAwbSelectAll, userB::kLutRLabel, userB::kLutBLabel, userB::kAwbAreaGroup},
        Range(userB::kAwbAreaLabelFirst, userB::kAwbAreaLabelLast),
        {userB::kAwbSpeedLabel, userB::kAwbSpeed, userB::kAwbSpeedSpin},
        // page "User A": white balance, digital gains, red and blue black levels
        {userA::kWhiteBalanceAuto, userA::kWhiteBalanceLabel, userA::kDigitalRedLabel,
         userA::kDigitalBlueLabel, userA::kDigitalRed, userA::kDigitalBlue, userA::kDigitalRedSpin,
         userA::kDigitalBlueSpin, userA::kBlackLevelRedLabel, userA::kBlackLevelBlueLabel,
         userA::kBlackLevelRed, userA::kBlackLevelBlue, userA::kBlackLevelRedSpin,
         userA::kBlackLevelBlueSpin},
        // page "User D": the sequence colour gains
        {userD::kGainRed, userD::kGainBlue, userD::kGainRedSpin, userD::kGainBlueSpin,
         userD::kGainRedLabel, userD::kGainBlueLabel},
        // page "Factory A": per-colour gains and black levels
        {factoryA::kGainDigitalRed, factoryA::kGainDigitalBlue, factoryA::kGainDigitalGr,
         factoryA::kGainDigitalGb, factoryA::kBlackLevelRed, factoryA::kBlackLevelBlue,
         factoryA::kBlackLevelGr, factoryA::kBlackLevelGb},
        Range(factoryA::kGainDigitalRedSpin, factoryA::kBlackLevelGbSpin, 2),
        Range(factoryA::kGainDigitalRedLabel, factoryA::kBlackLevelGbLabel),
    });
    return ids;
}

// The sequence binning takes the place of the sequence colour gains.
const std::vector<int>& SequenceBinning() {
    static const std::vector<int> ids = {userD::kHBinningLabel, userD::kVBinningLabel,
                                         userD::kHBinning, userD::kVBinning};
    return ids;
}

// Shown for every model that is not colour.
const std::vector<int>& BinningGroup() {
    static const std::vector<int> ids = {userA::kBinningHLabel,    userA::kBinningVLabel,
                                         userA::kBinningH,         userA::kBinningV,
                                         userA::kBinningGainGroup, userA::kBinningGain};
    return ids;
}

struct ColourEntry {
    const char* text;
    int position;
};

constexpr ColourEntry kColourBars[] = {
    {"Horizontal Colorbar", 4}, {"Vertical Colorbar", 5}, {"Moving Colorbar", 6}};
constexpr ColourEntry kColourShading = {"Color Shading", 1};

// The index spins of the three LUT rows.
constexpr int kLutIndexSpins[] = {userB::kLutRIndexSpin, userB::kLutGIndexSpin,
                                  userB::kLutBIndexSpin};

// Makes sure a colour-only entry is in the list for colour models and out of it for others.
void KeepEntry(PageControls& controls, int listId, const ColourEntry& entry, bool present) {
    if (controls.ClassOf(listId) != ControlClass::List) {
        return;
    }
    const int found = FindEntryPrefix(controls, listId, entry.text);
    if (present && found < 0) {
        controls.Insert(listId, std::min(entry.position, controls.Count(listId)), entry.text);
    } else if (!present && found >= 0) {
        controls.Remove(listId, found);
    }
}

}  // namespace

void ApplyModelLayout(PageContext& context, FactoryAPage& factory) {
    PageControls& controls = context.Controls();
    const CameraModel& model = context.Model();

    factory.SelectCameraModel();
    context.LutEditorsFollowModel();

    const bool colourShown = !model.IsMonochromeModel();
    const bool binningShown = !model.IsColorModel();
    auto show = [&controls](const std::vector<int>& ids, bool shown) {
        for (int id : ids) {
            controls.Show(id, shown);
        }
    };
    show(ColourGroup(), colourShown);
    show(SequenceBinning(), !colourShown);
    show(BinningGroup(), binningShown);

    if (colourShown) {
        for (int spinId : kLutIndexSpins) {
            controls.SetSpinRange(spinId, 0, 255);
        }
    }
    // A monochrome camera's single table is its luminance.
    controls.SetText(userB::kLutGLabel, colourShown ? "G" : "Y");

    const bool colour = model.IsColorModel();
    for (const ColourEntry& bar : kColourBars) {
        KeepEntry(controls, userA::kTestImage, bar, colour);
    }
    KeepEntry(controls, userB::kShadingMode, kColourShading, colour);
}

}  // namespace tx
