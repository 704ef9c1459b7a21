/*
 * Turns tx-camctl's arguments into an Options value and sorts them into a run, help, version or
 * usage error. Link and output options are recognised anywhere, with their value either inline
 * after '=' or in the next argument, and TakeValue checks each value, with ParseInt behind every
 * number. Every other word, and the commands' own options, goes into Options::command in its
 * order. At the end the verb is moved to the front and at most one link option is allowed.
 */
#include "CommandLine.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "CamCtl.h"
#include "link/LinkManager.h"

namespace tx {
namespace {

// Printed whole by UsageText for --help; the exit-status numbers it lists are the ExitStatus
// values of CamCtl.h.
constexpr const char* kUsage =
    "usage: tx-camctl [LINK] [--baud RATE] [--timeout MS] [--json] COMMAND [ARGUMENT]...\n"
    "       tx-camctl --help | --version\n"
    "LINK is --device PATH, --port COM1..COM16, or --mode 1|2|3 [--index N] (a Camera Link\n"
    "library of spec. 2000, spec. 2001 or ver.1.1, port N from 0); without one the window\n"
    "tool's saved link is used. Options may also follow the command, and be given as\n"
    "--opt=value; -- ends the options.\n"
    "  query NAME...                   prints NAME=value for each name, in order\n"
    "  write NAME=VALUE...             writes in order, each waiting for its completion reply;\n"
    "                                  stops at the first refusal (also: write NAME VALUE)\n"
    "  raw LINE                        sends LINE with CR LF, prints the reply line\n"
    "  identify                        prints the model name, its index and\n"
    "                                  colour/monochrome/unknown\n"
    "  dump [--factory]                identifies the model, then reads every readable\n"
    "                                  parameter\n"
    "  list [--factory]                every parameter: name, label, range, user or factory,\n"
    "                                  page; with a LINK only the model's, with their values\n"
    "  verify [--factory] [--verbose] FILE\n"
    "                                  reads the camera as save-all does and prints each\n"
    "                                  parameter in which it differs from the settings file\n"
    "  store 1|2|3|factory [--factory] stores the current settings into a flash area\n"
    "                                  (factory only with --factory)\n"
    "  load 1|2|3|factory              makes a flash area's settings the current ones\n"
    "  ports                           the serial devices, the COM port map and the Camera\n"
    "                                  Link libraries found\n"
    "  save-all [--factory] FILE       full read, then writes an \"All Data\" settings file\n"
    "  save-shipping [--factory] FILE  full read, then writes a \"Shipping Data\" file\n"
    "  apply [--factory] [--verbose] FILE\n"
    "                                  sends a settings file's lines to the camera\n"
    "  seq-save FILE                   writes the camera's 128 sequencer entries to FILE\n"
    "  seq-load [--verbose] FILE       sends a sequence file's lines to the camera\n"
    "  lut-save R|G|B|ALL FILE         reads look-up tables from the camera into a CSV file\n"
    "  lut-load R|G|B|ALL FILE         writes look-up tables from a CSV file to the camera\n"
    "FILE may be - (standard input or output).\n"
    "  --baud RATE     9600, 19200, 38400, 57600 or 115200 bit/s\n"
    "  --timeout MS    the wait for each reply (2500 ms, 1000 ms for the model query)\n"
    "  --json          one JSON document on standard output, for identify, query, dump,\n"
    "                  list, verify and ports\n"
    "Exit status:\n"
    "   0  success; verify: the camera holds the file's values\n"
    "   1  the camera refused or answered what does not fit; verify: they differ\n"
    "   2  no answer from the camera within the time-out\n"
    "   3  the link could not be opened or its device went away; a file could not be\n"
    "      opened, read or written\n"
    "  64  usage error\n";

// Words that belong to a command, not to this parser: they stay among the command's words, and
// giving one a value with '=' is a usage error.
constexpr const char* kCommandOptions[] = {"--factory", "--verbose"};

// Joins LinkManager's rate table into words, e.g. three rates 9600, 19200 and 38400 give "9600,
// 19200 or 38400"; one rate gives just that rate, and an empty table gives an empty string.
std::string SupportedRates() {
    std::string rates;
    const int count = LinkManager::BaudRateCount();
    for (int i = 0; i < count; ++i) {
        // The first rate gets no separator, the last gets " or ", every one between gets ", ".
        rates += (i == 0           ? ""
                  : i + 1 == count ? " or "
                                   : ", ") +
                 std::to_string(LinkManager::BaudRateFromIndex(i));
    }
    return rates;
}

// A linear scan of LinkManager's table, so --baud accepts exactly the rates that table holds and
// the error text lists the same ones.
bool IsSupportedRate(int rate) {
    for (int i = 0; i < LinkManager::BaudRateCount(); ++i) {
        if (LinkManager::BaudRateFromIndex(i) == rate) {
            return true;
        }
    }
    return false;
}

// Takes the value of one option that has one; false with the problem when it is not fit.
bool TakeValue(const std::string& name, const std::string& value, Options& options,
               std::string& problem) {
    // Scratch for whichever option parses a number.
    int number = 0;
    if (name == "--device") {
        if (value.empty()) {
            problem = "--device needs a path";
            return false;
        }
        options.device = value;
    } else if (name == "--port") {
        // The prefix must be exactly "COM"; "COM" alone leaves an empty number and fails ParseInt,
        // while "COM07" parses as 7 and is accepted.
        if (value.rfind("COM", 0) != 0 || !ParseInt(value.substr(3), number) || number < 1 ||
            number > 16) {
            problem = "--port needs a name COM1 to COM16, not '" + value + "'";
            return false;
        }
        // Stored 0-based, so COM3 becomes 2; -1 stays the mark for no port, which LinkGiven and
        // the one-link check rely on.
        options.comPort = number - 1;
    } else if (name == "--mode") {
        // Mode 0 is accepted here and counts as a given link in ParseCommandLine's check.
        if (!ParseInt(value, number) || number < 0 || number > 3) {
            problem = "--mode needs 0, 1, 2 or 3, not '" + value + "'";
            return false;
        }
        options.mode = number;
    } else if (name == "--index") {
        // No upper bound is checked here.
        if (!ParseInt(value, number) || number < 0) {
            problem = "--index needs a port number from 0, not '" + value + "'";
            return false;
        }
        options.index = number;
    } else if (name == "--baud") {
        if (!ParseInt(value, number) || !IsSupportedRate(number)) {
            problem = "--baud needs one of the rates the link supports: " + SupportedRates() +
                      ", not '" + value + "'";
            return false;
        }
        options.baud = number;
    } else {  // --timeout
        // Zero is accepted; the -1 default is what tells a later wait to use its standard
        // time-out.
        if (!ParseInt(value, number) || number < 0) {
            problem = "--timeout needs milliseconds, not '" + value + "'";
            return false;
        }
        options.timeoutMs = number;
    }
    return true;
}

// Must name exactly the options TakeValue handles, since it alone decides whether the next
// argument is consumed as a value.
bool TakesValue(const std::string& name) {
    return name == "--device" || name == "--port" || name == "--mode" || name == "--index" ||
           name == "--baud" || name == "--timeout";
}

}  // namespace

bool ParseInt(const std::string& text, int& value) {
    // Refused first because strtoll on an empty string stops at its terminating '\0' and would
    // pass as 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // Any trailing character ("12ms") is refused; an out-of-range input clamps strtoll to
    // LLONG_MIN or LLONG_MAX, which the int range check then rejects. A leading sign or whitespace
    // is let through by strtoll. On failure `value` is left untouched.
    if (*end != '\0' || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool IsCommandOption(const std::string& word) {
    for (const char* option : kCommandOptions) {
        if (word == option) {
            return true;
        }
    }
    return false;
}

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options& options,
                              std::string& problem) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word that does not start with "--", the word "--" itself, and every word after the
        // first "--" are not parsed as options; so "-" for standard input reaches the command as a
        // word.
        if (optionsEnded || arg.rfind("--", 0) != 0 || arg == "--") {
            // Only the first "--" ends the options; a later "--" is kept as a command word.
            if (!optionsEnded && arg == "--") {
                optionsEnded = true;
            } else if (!optionsEnded && arg == "-h") {
                return ParseOutcome::Help;
            } else {
                options.command.push_back(arg);
            }
            continue;
        }
        // Splits at the first '=', so "--device=/a=b" gives the path "/a=b".
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const bool inline_ = equals != std::string::npos;
        if (TakesValue(name)) {
            std::string value;
            if (inline_) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                problem = name + " needs a value";
                return ParseOutcome::UsageError;
            }
            if (!TakeValue(name, value, options, problem)) {
                return ParseOutcome::UsageError;
            }
            continue;
        }
        if (inline_ && (name == "--json" || name == "--help" || name == "--version" ||
                        IsCommandOption(name))) {
            problem = name + " takes no value";
            return ParseOutcome::UsageError;
        }
        if (name == "--help") {
            return ParseOutcome::Help;
        }
        if (name == "--version") {
            return ParseOutcome::Version;
        }
        if (name == "--json") {
            options.json = true;
        } else if (IsCommandOption(name)) {
            // arg holds no '=' here, so it is the bare option word.
            options.command.push_back(arg);
        } else {
            problem = "unknown option " + name;
            return ParseOutcome::UsageError;
        }
    }
    // "--factory dump" is "dump --factory": the command is the first word that is no option.
    const auto verb = std::find_if(options.command.begin(), options.command.end(),
                                   [](const std::string& word) { return !IsCommandOption(word); });
    // Moves the verb to the front and keeps the other words in order: ["--factory", "dump"]
    // becomes ["dump", "--factory"]. With no verb, or no words at all, the range is empty and
    // nothing moves.
    std::rotate(options.command.begin(), verb, verb + (verb != options.command.end() ? 1 : 0));
    // --index alone does not count; an option repeated is counted once, its last value having won
    // in TakeValue.
    const int links =
        (options.device ? 1 : 0) + (options.comPort >= 0 ? 1 : 0) + (options.mode >= 0 ? 1 : 0);
    if (links > 1) {
        problem = "give only one of --device, --port and --mode";
        return ParseOutcome::UsageError;
    }
    return ParseOutcome::Run;
}

const char* UsageText() {
    return kUsage;
}

// Writes the problem and the --help hint to standard error and returns 64.
int UsageError(const std::string& problem) {
    std::fprintf(stderr, "tx-camctl: %s\nTry 'tx-camctl --help' for more information.\n",
                 problem.c_str());
    return ExitUsage;
}

}  // namespace tx
