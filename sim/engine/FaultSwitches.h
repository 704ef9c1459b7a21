#pragma once
// Fault switches written as text, as tx-camsim takes them on its command line:
// "no-answer", "late=MS", "garble", "no-lf", "overlong", "unsolicited=TEXT".

#include <string>
#include <string_view>

#include "engine/CameraPort.h"

namespace txsim {

// Switches one fault on in `faults`. False (and `faults` untouched) for an unknown kind or a
// bad argument; `error` then says why.
bool ApplyFaultSwitch(std::string_view text, Faults& faults, std::string& error);

}  // namespace txsim
