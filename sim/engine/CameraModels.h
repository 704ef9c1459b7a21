#pragma once
// The camera models the simulator can be: what a model name says about the sensor and about
// colour. A name the simulator does not know makes a camera of neither kind with the larger
// sensor, so that an unsupported model can be played as well.

#include <string>
#include <string_view>
#include <vector>

namespace txsim {

enum class SensorKind { Monochrome, Colour, Neither };

struct ModelInfo {
    std::string name;
    SensorKind kind = SensorKind::Neither;
    int width = 2464;  // sensor pixels
    int height = 2056;
    bool known = false;  // one of the names a camera of these families reports
};

// Looks a name up exactly (the camera reports names in upper case).
ModelInfo DescribeModel(std::string_view name);

// Every name a camera of these families can carry, in a fixed order.
const std::vector<std::string>& KnownModelNames();

}  // namespace txsim
