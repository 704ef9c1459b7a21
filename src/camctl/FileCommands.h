#pragma once
// tx-camctl's file commands: settings files (save-all, save-shipping, apply), sequence files
// (seq-save, seq-load) and LUT data files (lut-save, lut-load). They run the window tool's own
// file code on the open link; the control mode is user mode unless --factory is given. The file
// is judged before the link is opened: an input is read whole, a save's target is checked.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tx {

class CoreServices;

bool IsFileCommand(const std::string& verb);

// Checks the words of a file command (the verb first) before any link is opened; false with
// the problem for the usage message.
bool CheckFileCommand(const std::vector<std::string>& command, std::string& problem);

// What the file commands need of tx-camctl's link handling: `openLink` opens the link (and says
// why it cannot); `reset` goes before an exchange, and after one that failed `report` gives its
// exit status and says on standard error what happened, as every command of tx-camctl does.
struct FileCommandLink {
    std::function<bool()> openLink;
    std::function<void()> reset;
    std::function<int(const std::string& sent, std::uint32_t timeoutMs)> report;
};

// Runs a checked file command and returns the exit status. `timeoutMs`, when not negative,
// replaces the time-out of the model query and of the full read's queries.
int RunFileCommand(const std::vector<std::string>& command, CoreServices& services, int timeoutMs,
                   const FileCommandLink& link);

}  // namespace tx
