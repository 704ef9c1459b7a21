// What the pages show for the identified model: the colour controls for every model that is
// not monochrome, the binning controls for every model that is not colour, and the colour-only
// entries of the test pattern and shading lists.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "camera/CameraModel.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "pages/FactoryPage.h"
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
        Range(4603, 4608),
        Range(4616, 4621),
        Range(4037, 4052),
        {4627, 4976, 4977, 4978},
        Range(4979, 4986),
        {5003, 5004, 5005},
        // page "User A": white balance, digital gains, red and blue black levels
        {2241, 2488, 2486, 2490, 2470, 2477, 2473, 2481, 2489, 2493, 2439, 2444, 2442, 2521},
        // page "User D": the sequence colour gains
        {5102, 5104, 5103, 5105, 4998, 4999},
        // page "Factory A": per-colour gains and black levels
        {5134, 5136, 5138, 5140, 5144, 5146, 5148, 5150},
        Range(5135, 5151, 2),
        Range(5152, 5159),
    });
    return ids;
}

// The sequence binning takes the place of the sequence colour gains.
const std::vector<int>& SequenceBinning() {
    static const std::vector<int> ids = {5001, 5002, 5097, 5098};
    return ids;
}

// Shown for every model that is not colour.
const std::vector<int>& BinningGroup() {
    static const std::vector<int> ids = {2161, 2162, 2048, 2050, 5006, 4970};
    return ids;
}

struct ColourEntry {
    const char* text;
    int position;
};

constexpr ColourEntry kColourBars[] = {
    {"Horizontal Colorbar", 4}, {"Vertical Colorbar", 5}, {"Moving Colorbar", 6}};
constexpr ColourEntry kColourShading = {"Color Shading", 1};

// The index spins of the three LUT rows, and the label of the G row.
constexpr int kLutIndexSpins[] = {4604, 4610, 4617};
constexpr int kLutGLabel = 4993;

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

void ApplyModelLayout(PageContext& context, FactoryPage& factory) {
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
    controls.SetText(kLutGLabel, colourShown ? "G" : "Y");

    const bool colour = model.IsColorModel();
    for (const ColourEntry& bar : kColourBars) {
        KeepEntry(controls, userA::kTestImage, bar, colour);
    }
    KeepEntry(controls, userB::kShadingMode, kColourShading, colour);
}

}  // namespace tx
