#pragma once
// Who holds a serial device that this process may not have: the program that has it locked, or
// else the one other program that has it open, as the system's process table tells. Used to say
// whom a refused port belongs to.

#include <optional>
#include <string>

namespace tx {

struct PortHolder {
    std::string program;  // the file name it was started as, without its folder
    int pid = 0;
};

// The holder of `devicePath`, when it can be learnt: a process (not this one) with an exclusive
// lock on the device, or the only other process with it open.
std::optional<PortHolder> FindPortHolder(const std::string& devicePath);

// "COM1 (/dev/ttyUSB0) is in use by tx-control-tool, process 4242"; without a holder, "... is in
// use by another program".
std::string PortInUseText(const std::string& portLabel, const std::optional<PortHolder>& holder);

}  // namespace tx
