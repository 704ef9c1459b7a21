// How the simulated camera reads its sensor out: tap geometry, bit allocation and clock restrict
// each other; the image geometry is kept inside the (binned) sensor and on the tap grid; the
// exposure and frame period limits follow from the format.

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"

namespace txsim {
namespace {

int RoundDown(int value, int multiple) {
    return value / multiple * multiple;
}

}  // namespace

// Pixels a clock carries: 1X2-1Y two, 1X3-1Y three, 1X4-1Y four, 1X8-1Y eight.
int Camera::TapCount() const {
    switch (V("TAGM")) {
        case 1:
            return 2;
        case 5:
            return 8;
        case 7:
            return 3;
        default:
            return 4;
    }
}

// The grid that horizontal offsets and widths keep to.
int Camera::TapMultiple() const {
    switch (V("TAGM")) {
        case 1:
            return 2;
        case 5:
            return 8;
        case 7:
            return 6;
        default:
            return 4;
    }
}

double Camera::ClockMHz() const {
    switch (V("CLCF")) {
        case 0:
            return 84.85;
        case 2:
            return 37.12;
        default:
            return 74.25;
    }
}

int Camera::SensorWidth() const {
    int hb = model_.kind == SensorKind::Colour ? 1 : std::max(1, V("HB"));
    return model_.width / hb;
}

int Camera::SensorHeight() const {
    int vb = model_.kind == SensorKind::Colour ? 1 : std::max(1, V("VB"));
    return model_.height / vb;
}

// Shorter exposures need the faster clock; twelve bits take longer to digitize.
std::int32_t Camera::PeMin() const {
    std::int32_t base = V("CLCF") == 2 ? 20 : 10;
    return V("BA") == 2 ? base * 16 / 10 : base;
}

std::int32_t Camera::PeMax() const {
    return V("BA") == 2 ? 4000000 : 8000000;
}

// The shortest frame period: the read-out time of the current image in microseconds.
std::int32_t Camera::ArMin() const {
    double lineUs = (static_cast<double>(V("WTC")) / TapCount() + 40.0) / ClockMHz();
    double frameUs = std::ceil(lineUs * V("HTL"));
    return static_cast<std::int32_t>(std::max(1.0, frameUs));
}

std::optional<std::string> Camera::FormatRefusal(int tagm, int ba, int clcf) const {
    if (tagm == 3 && clcf == 0) {
        return "1X4-1Y cannot run at 84.85MHz";
    }
    if (tagm == 7 && clcf == 0) {
        return "1X3-1Y cannot run at 84.85MHz";
    }
    if (tagm == 7 && ba != 0) {
        return "1X3-1Y carries 8bit only";
    }
    if (tagm == 5 && ba == 2) {
        return "1X8-1Y cannot carry 12bit";
    }
    return std::nullopt;
}

void Camera::Normalize(std::string_view changed) {
    // Vertical: offset and height even, inside the sensor; the value just written wins.
    const int height = SensorHeight();
    int ofl = RoundDown(std::max(0, V("OFL")), 2);
    int htl = std::max(2, RoundDown(V("HTL"), 2));
    if (changed == "OFL") {
        ofl = std::min(ofl, RoundDown(height - 2, 2));
        htl = std::min(htl, height - ofl);
    } else {
        htl = std::min(htl, RoundDown(height, 2));
        ofl = std::min(ofl, RoundDown(height - htl, 2));
    }
    V("OFL") = ofl;
    V("HTL") = htl;

    // Horizontal: on the tap grid, inside the sensor.
    const int width = SensorWidth();
    const int m = TapMultiple();
    const int minWidth = 96;
    int ofc = RoundDown(std::max(0, V("OFC")), m);
    int wtc = std::max(minWidth, RoundDown(V("WTC"), m));
    if (changed == "OFC") {
        ofc = std::min(ofc, RoundDown(width - minWidth, m));
        wtc = std::min(wtc, RoundDown(width - ofc, m));
    } else {
        wtc = std::min(wtc, RoundDown(width, m));
        ofc = std::min(ofc, RoundDown(width - wtc, m));
    }
    V("OFC") = ofc;
    V("WTC") = wtc;

    // A 1X8-1Y read-out digitizes with at most ten bits.
    if (V("TAGM") == 5 && V("SDT") == 12) {
        V("SDT") = 10;
    }
    V("PE") = std::clamp(V("PE"), PeMin(), PeMax());
    V("AR") = std::max(V("AR"), ArMin());
    if (V("EM") != 1) {  // sequences need the timed exposure mode
        V("VSM") = 0;
    }
}

Reply Camera::ImageFormat(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    int tagm = V("TAGM"), ba = V("BA"), clcf = V("CLCF");
    (r.name == "TAGM" ? tagm : r.name == "BA" ? ba : clcf) = value;
    if (auto why = FormatRefusal(tagm, ba, clcf)) {
        return Fail(r.name + "=" + std::to_string(value) + " refused: " + *why);
    }
    V(r.name) = value;
    Normalize(r.name);
    return Ok();
}

Reply Camera::SensorTaps(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    if (V("TAGM") == 5 && value == 12) {
        return Fail("SDT=12 refused: 1X8-1Y cannot carry 12bit");
    }
    V(r.name) = value;
    return Ok();
}

Reply Camera::Geometry(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    V(r.name) = value;
    Normalize(r.name);
    return Ok();
}

// Binning shrinks the sensor; the image keeps its place and size in sensor pixels.
Reply Camera::Binning(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    const std::int32_t old = V(r.name);
    V(r.name) = value;
    if (old != value) {
        if (r.name == "HB") {
            V("OFC") = V("OFC") * old / value;
            V("WTC") = V("WTC") * old / value;
        } else {
            V("OFL") = V("OFL") * old / value;
            V("HTL") = V("HTL") * old / value;
        }
    }
    Normalize();
    return Ok();
}

Reply Camera::ExposureLimit(const Request& r) {
    if (!r.query) {
        return Fail(r.name + " is read only");
    }
    if (r.name == "PEMIN") {
        return Answer(r, PeMin());
    }
    if (r.name == "PEMAX") {
        return Answer(r, PeMax());
    }
    return Answer(r, ArMin());
}

Reply Camera::Exposure(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    if (value < PeMin() || value > PeMax()) {
        return Fail("PE out of range: " + r.arg + " (" + std::to_string(PeMin()) + " to " +
                    std::to_string(PeMax()) + ")");
    }
    V(r.name) = value;
    return Ok();
}

// A frame period shorter than the read-out is stretched to it.
Reply Camera::FramePeriod(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    V(r.name) = std::max(value, ArMin());
    return Ok();
}

// The colour bars exist only on colour sensors.
Reply Camera::TestPattern(const Request& r) {
    if (!r.query && model_.kind == SensorKind::Monochrome) {
        auto v = ParseInt(r.arg);
        if (v && *v > 3 && *v <= 6) {
            return Fail("TPN=" + r.arg + " is a colour bar; " + model_.name + " is monochrome");
        }
    }
    return Setting(r);
}

Reply Camera::ShadingMode(const Request& r) {
    if (!r.query && model_.kind == SensorKind::Monochrome) {
        auto v = ParseInt(r.arg);
        if (v && *v == 1) {
            return Fail("SDCM=1 (colour shading) needs a colour model");
        }
    }
    return Setting(r);
}

Reply Camera::ExposureMode(const Request& r) {
    Reply reply = Setting(r);
    if (!r.query && reply.line == "COMPLETE") {
        Normalize();
    }
    return reply;
}

// "Trigger Sequence" steps the sequencer on triggers, so it switches the trigger mode on.
Reply Camera::VideoSendMode(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    if (value != 0 && V("EM") != 1) {
        return Fail("VSM=" + r.arg + " needs the timed exposure mode (EM=1)");
    }
    V(r.name) = value;
    if (value == 1) {
        V("TM") = 1;
    }
    return Ok();
}

}  // namespace txsim
