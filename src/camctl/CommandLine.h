#pragma once
// tx-camctl's command line: the options that choose the link and shape the output may stand
// anywhere, before or after the command, as "--opt value" or "--opt=value"; "--" ends them. A
// command's own options (--factory, --verbose) are left among its words for it to judge.

#include <optional>
#include <string>
#include <vector>

namespace tx {

struct Options {
    std::optional<std::string> device;
    int comPort = -1;  // 0-based
    int mode = -1;
    int index = 0;
    int baud = -1;
    int timeoutMs = -1;
    bool json = false;
    // The command and its words, its own options included, in their order.
    std::vector<std::string> command;

    // The user named the link (--device, --port or --mode) rather than leaving it to the saved
    // settings.
    bool LinkGiven() const { return device.has_value() || comPort >= 0 || mode >= 0; }
};

enum class ParseOutcome { Run, Help, Version, UsageError };

// Reads the arguments (without the program name). UsageError leaves the problem, one line, in
// `problem`.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options& options,
                              std::string& problem);

// A whole decimal number within 32 bits.
bool ParseInt(const std::string& text, int& value);

// Whether a word of a command is one of the commands' own options.
bool IsCommandOption(const std::string& word);

// The whole usage, for --help.
const char* UsageText();
// Says a usage problem in one line, points at --help, and returns the usage status.
int UsageError(const std::string& problem);

}  // namespace tx
