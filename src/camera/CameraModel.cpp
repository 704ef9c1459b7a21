/*
 * Identifies the camera by asking for its model name and matching the reply against a fixed table
 * of known names, which sets the model index used elsewhere.
 */
#include "camera/CameraModel.h"

#include "model/CommandTable.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

// Names in the order they are compared; -1 accepts the name and keeps the index as it was.
struct KnownModel {
    const char* name;
    int index;
};
constexpr KnownModel kKnownModels[] = {
    {"TX-3860M-NRLX", 0},       {"TX-3860C-NRLX", 1}, {"TX-3860M-NRLX-AUX1", -1},
    {"TX-3860C-NRLX-AUX1", -1}, {"TX3860CL", 0},      {"TX-7340M-NRLX", 2},
    {"TX-7340C-NRLX", 3},       {"TX7340CL", 2},      {"TX-7340M-NRLX-1", 4},
    {"TX-7340C-NRLX-1", 5},
};

}  // namespace

bool CameraModel::Identify(unsigned timeoutMs) {
    std::string reply;
    if (!command_.QueryString(cmd::MD, reply, timeoutMs)) {
        return false;
    }
    bool matched = false;
    // Only an exact match counts, and the first match wins. A -1 entry such as an AUX1 name keeps
    // the earlier modelIndex, so a fresh object stays at kUnknownModel. An unmatched name sets
    // kUnknownModel and shows a message, but still stores the name and returns true.
    for (const auto& known : kKnownModels) {
        if (reply == known.name) {
            if (known.index >= 0) {
                modelIndex = known.index;
            }
            matched = true;
            break;
        }
    }
    if (!matched) {
        modelIndex = kUnknownModel;
        platform_.MessageBox("Unsupported model: \"" + reply + "\"", {}, MsgIcon::Exclamation,
                             MsgButtons::Ok);
    }
    modelName = reply;
    return true;
}

// kUnknownModel (6), or any index outside 0..5, gives "unknown".
const char* CameraModel::KindText() const {
    if (IsColorModel()) {
        return "colour";
    }
    return IsMonochromeModel() ? "monochrome" : "unknown";
}

}  // namespace tx
