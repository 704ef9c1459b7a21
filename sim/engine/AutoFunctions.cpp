// What the simulated camera does on its own as time passes: it takes frames (free running, or
// one per soft trigger), counts them in its event counters and in its sequencer, runs the white
// balance and warms up. All of it follows the engine's clock, caught up at every line.

#include <algorithm>
#include <climits>

#include "engine/Camera.h"

namespace txsim {
namespace {

constexpr std::int32_t kBusy = 4;
constexpr std::int32_t kTriggerNotNormal = 6;

}  // namespace

void Camera::Advance() {
    const std::uint32_t now = Now();
    std::uint32_t elapsed = now - lastAdvanceMs_;
    lastAdvanceMs_ = now;
    if (elapsed > 0x7fffffffu) {
        elapsed = 0;  // a clock that went back
    }
    if (V("TM") == 0) {
        freeRunUs_ += std::uint64_t{elapsed} * 1000;
        const std::uint64_t period = static_cast<std::uint64_t>(std::max(V("AR"), 1));
        const std::uint64_t frames = freeRunUs_ / period;
        freeRunUs_ %= period;
        if (frames > 0) {
            OnFrames(frames, false);
        }
    }
    FinishAutoFunctions();
}

// Counter event sources: 0 off, 1 frame trigger, 2 frame start, 3 exposure start, 4 frame
// transfer end; every frame has the last three.
void Camera::OnFrames(std::uint64_t frames, bool triggered) {
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        const std::int32_t source = V("CE" + std::to_string(i));
        if (source >= 2 || (source == 1 && triggered)) {
            counters_[i] =
                std::min<std::int64_t>(counters_[i] + static_cast<std::int64_t>(frames), INT32_MAX);
        }
    }
    StepSequencer(frames);
}

// The gains the white balance arrives at: the more of the picture it may look at, the more
// it corrects.
static std::pair<std::int32_t, std::int32_t> MeasuredGains(int cells) {
    return {1200 + 40 * cells, 800 + 60 * cells};
}

void Camera::FinishAutoFunctions() {
    if (!awbRunning_ || Now() - awbStartMs_ < timing_.autoMs) {
        return;
    }
    awbRunning_ = false;
    awbResult_ = 0;
    V("AWB") = 0;  // "Once" falls back to off when it is done
    if (model_.kind != SensorKind::Monochrome) {
        int cells = 16;
        if (V("AWBA") == 0) {
            cells = 0;
            for (std::string_view row : {"L", "ML", "MH", "H"}) {
                for (std::string_view column : {"R", "MR", "ML", "L"}) {
                    cells += V("AWB" + std::string(row) + std::string(column));
                }
            }
        }
        auto [red, blue] = MeasuredGains(cells);
        V("PGR") = red;
        V("PGB") = blue;
    }
}

// 0 off, 1 once, 2 continuous, 3 to 5 the fixed colour temperatures 4600K, 5600K, 6500K.
Reply Camera::WhiteBalance(const Request& r) {
    if (r.query) {
        return Answer(r, V(r.name));
    }
    std::int32_t mode = 0;
    if (auto refused = CheckValue(r, mode)) {
        return *refused;
    }
    V(r.name) = mode;
    awbRunning_ = false;
    const bool colour = model_.kind != SensorKind::Monochrome;
    if (mode == 1) {
        if (V("TM") != 0) {
            awbResult_ = kTriggerNotNormal;  // it needs free-running frames
            V(r.name) = 0;
        } else {
            awbRunning_ = true;
            awbStartMs_ = Now();
            awbResult_ = kBusy;
            FinishAutoFunctions();
        }
    } else if (mode == 2 && colour) {
        auto [red, blue] = MeasuredGains(16);
        V("PGR") = red;
        V("PGB") = blue;
    } else if (mode >= 3 && colour) {
        static constexpr std::pair<std::int32_t, std::int32_t> kPresets[] = {
            {2600, 300}, {1800, 1100}, {1300, 1900}};
        V("PGR") = kPresets[mode - 3].first;
        V("PGB") = kPresets[mode - 3].second;
    }
    return Ok();
}

Reply Camera::WhiteBalanceResult(const Request& r) {
    if (!r.query) {
        return Fail("AWRS is read only");
    }
    return Answer(r, awbResult_);
}

// The recalibration is over by the time COMPLETE goes out; SDRS then has its result.
Reply Camera::ShadingRecalibrate(const Request& r) {
    if (r.query) {
        return Answer(r, 0);
    }
    if (!ParseInt(r.arg)) {
        return Fail("invalid value \"" + r.arg + "\" for " + r.name);
    }
    shadingResult_ = 0;
    Reply reply = Ok();
    reply.delayMs = timing_.recalibrateMs;
    return reply;
}

Reply Camera::ShadingResult(const Request& r) {
    if (!r.query) {
        return Fail("SDRS is read only");
    }
    return Answer(r, shadingResult_);
}

// Which automatic level control is at work: 0 none, 1 iris (AIC), 2 exposure (ASC), 3 gain.
Reply Camera::AlcStatus(const Request& r) {
    if (!r.query) {
        return Fail("ALCST is read only");
    }
    std::int32_t status = 0;
    if (V("AIC") != 0) {
        status = 1;
    } else if (V("ASC") != 0) {
        status = 2;
    } else if (V("AGC") != 0) {
        status = 3;
    }
    return Answer(r, status);
}

Reply Camera::AreaSelectAll(const Request& r) {
    return Setting(r);
}

// While "select all" is on every cell measures; the cells keep their own choice for later.
Reply Camera::AreaCell(const Request& r) {
    const std::string_view selectAll = r.name.rfind("ALC", 0) == 0 ? "ALCA" : "AWBA";
    if (r.query && V(selectAll) == 1) {
        return Answer(r, 1);
    }
    return Setting(r);
}

Reply Camera::SoftTrigger(const Request& r) {
    if (r.query) {
        return Answer(r, 0);
    }
    if (!ParseInt(r.arg)) {
        return Fail("invalid value \"" + r.arg + "\" for " + r.name);
    }
    static constexpr std::int32_t kSoftTriggerSource = 2;
    if (V("TM") == 1 && V("TI") == kSoftTriggerSource) {
        OnFrames(1, true);
    }
    return Ok();
}

Reply Camera::CounterReset(const Request& r) {
    if (r.query) {
        return Answer(r, 0);
    }
    std::int32_t value = 0;
    if (auto refused = CheckValue(r, value)) {
        return *refused;
    }
    if (value == 1) {
        counters_[static_cast<std::size_t>(r.name.back() - '0')] = 0;
    }
    return Ok();
}

Reply Camera::CounterValue(const Request& r) {
    if (!r.query) {
        return Fail(r.name + " is read only");
    }
    return Answer(
        r, static_cast<std::int32_t>(counters_[static_cast<std::size_t>(r.name.back() - '0')]));
}

// In 1/128 degrees Celsius: 35 degrees at power-up, one hundredth more each second, up to 45.
Reply Camera::Temperature(const Request& r) {
    if (!r.query) {
        return Fail("TMP0 is read only");
    }
    const std::uint32_t seconds = (Now() - bootMs_) / 1000;
    const std::int32_t centi =
        3500 + static_cast<std::int32_t>(std::min<std::uint32_t>(seconds, 1000));
    return Answer(r, centi * 128 / 100);
}

}  // namespace txsim
