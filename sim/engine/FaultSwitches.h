#pragma once
// Fault switches written as text, as tx-camsim takes them on its command line:
// "no-answer", "late=MS", "garble", "no-lf", "overlong", "unsolicited=TEXT", "hangup=MS",
// "drip=MS", "silent-after=N". The substitute Camera Link libraries take a list of them, separated
// by ';', from the environment variable TXCAMSIM_FAULTS.

#include <string>
#include <string_view>

#include "engine/CameraPort.h"

namespace txsim {

// Switches one fault on in `faults`. False (and `faults` untouched) for an unknown kind or a
// bad argument; `error` then says why.
bool ApplyFaultSwitch(std::string_view text, Faults& faults, std::string& error);

// Switches on every fault of a ';'-separated list (empty items are skipped). On a bad item the
// result is false, `error` says why, and the items before it stay switched on.
bool ApplyFaultList(std::string_view list, Faults& faults, std::string& error);

}  // namespace txsim
