/*
 * Maps a model name to its sensor kind and pixel size by exact lookup in a fixed list, and exposes
 * that list's names in list order. Both functions read the same kModels array.
 */
#include "engine/CameraModels.h"

namespace txsim {
namespace {

struct KnownModel {
    const char* name;
    SensorKind kind;
    bool largeSensor;  // TX-7340: 2464 x 2056; TX-3860: 1936 x 1216
};

constexpr KnownModel kModels[] = {
    {"TX-3860M-NRLX", SensorKind::Monochrome, false},
    {"TX-3860C-NRLX", SensorKind::Colour, false},
    {"TX-7340M-NRLX", SensorKind::Monochrome, true},
    {"TX-7340C-NRLX", SensorKind::Colour, true},
    {"TX-7340M-NRLX-1", SensorKind::Monochrome, true},
    {"TX-7340C-NRLX-1", SensorKind::Colour, true},
    {"TX3860CL", SensorKind::Monochrome, false},
    {"TX7340CL", SensorKind::Monochrome, true},
    {"TX-3860M-NRLX-AUX1", SensorKind::Monochrome, false},
    {"TX-3860C-NRLX-AUX1", SensorKind::Colour, false},
};

}  // namespace

ModelInfo DescribeModel(std::string_view name) {
    ModelInfo info;
    info.name = std::string(name);
    for (const KnownModel& m : kModels) {
        if (name == m.name) {
            info.kind = m.kind;
            // A match sets 2464 x 2056 or 1936 x 1216 according to largeSensor; with no match the
            // ModelInfo defaults stay (kind Neither, 2464 x 2056, known false), with the given
            // name kept.
            info.width = m.largeSensor ? 2464 : 1936;
            info.height = m.largeSensor ? 2056 : 1216;
            info.known = true;
            break;
        }
    }
    return info;
}

const std::vector<std::string>& KnownModelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const KnownModel& m : kModels) {
            out.emplace_back(m.name);
        }
        return out;
    }();
    return names;
}

}  // namespace txsim
