#pragma once
// tx-camctl's file commands: settings files (save-all, save-shipping, apply), sequence files
// (seq-save, seq-load) and LUT data files (lut-save, lut-load). They run the window tool's own
// file code on the open link; the control mode is user mode unless --factory is given.

#include <functional>
#include <string>
#include <vector>

namespace tx {

class CoreServices;

bool IsFileCommand(const std::string& verb);

// Checks the words of a file command (the verb first) before any link is opened; false with
// the problem for the usage message.
bool CheckFileCommand(const std::vector<std::string>& command, std::string& problem);

// How the caller tells a time-out from a refusal: `reset` before an exchange, then `status`
// after one that failed gives its exit status.
struct ExchangeFailure {
    std::function<void()> reset;
    std::function<int()> status;
};

// Runs a checked file command on the open link and returns the exit status. `timeoutMs`, when
// not negative, replaces the time-out of the model query and of the full read's queries.
int RunFileCommand(const std::vector<std::string>& command, CoreServices& services, int timeoutMs,
                   const ExchangeFailure& failure);

}  // namespace tx
