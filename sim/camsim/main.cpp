// tx-camsim: serves one simulated camera on a pseudo-terminal until SIGINT or SIGTERM.
// The slave device path is the first line of standard output, so that a script can start the
// simulator and read where to point the tool.

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>

#include "TxVersion.h"
#include "engine/CameraEngine.h"
#include "engine/CameraPort.h"
#include "engine/FaultSwitches.h"
#include "engine/PtyServer.h"
#include "platform/StandardDescriptors.h"

namespace {

// Printed for --help and after each argument error.
constexpr const char* kUsage =
    "usage: tx-camsim --model NAME [--link PATH] [--log FILE] [--baud N] [--reply-delay MS]\n"
    "                 [--fault KIND]... [--auto-ms MS] [--action-ms MS]\n"
    "       tx-camsim --help | --version\n"
    "  --model NAME      camera model the simulator reports (default TX-7340C-NRLX)\n"
    "  --link PATH       make PATH a symbolic link to the pseudo-terminal\n"
    "  --log FILE        append every received and sent line to FILE as RX/TX lines\n"
    "  --baud N          behave as a line at N bit/s (10 bits a byte)\n"
    "  --reply-delay MS  wait MS milliseconds before each reply\n"
    "  --fault KIND      no-answer, late=MS, garble, no-lf, overlong, unsolicited=TEXT,\n"
    "                    hangup=MS (the line hangs up MS after the first byte from the host\n"
    "                    and the simulator ends), drip=MS (instead of replies, one byte every\n"
    "                    MS without a line end), silent-after=N (answers N lines, then none)\n"
    "  --auto-ms MS      how long white balance \"Once\" reports busy (default 1500)\n"
    "  --action-ms MS    how long recalibrations, flash stores and restarts take\n"
    "                    (default 300, 200 and 500)\n";

struct Options {
    txsim::PortOptions port;
    txsim::Faults faults;
    txsim::EngineTiming timing;
    std::string link;
};

// Digits only, so a sign, a space or an empty text is refused. A number too large for unsigned
// long throws in stoul and becomes false, like one above `max`: "10000001" fails for --baud.
bool ParseNumber(const std::string& text, std::uint32_t max, std::uint32_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    try {
        unsigned long v = std::stoul(text);
        if (v > max) {
            return false;
        }
        out = static_cast<std::uint32_t>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// False with a message on standard error for anything it does not understand.
bool ParseArgs(int argc, char** argv, Options& opts) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        // Splits "--baud=9600" into the option "--baud" and the value "9600". Only arguments
        // starting with "--" are split, so "-h" never is.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasValue = true;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (arg == "--version") {
            std::cout << "tx-camsim " << tx::kProgramVersion << "\n";
            std::exit(0);
        }
        // Every option that is not help or version takes a value; anything else is refused as
        // unknown.
        const bool takesValue = arg == "--model" || arg == "--link" || arg == "--log" ||
                                arg == "--baud" || arg == "--reply-delay" || arg == "--fault" ||
                                arg == "--auto-ms" || arg == "--action-ms";
        if (!takesValue) {
            std::cerr << "tx-camsim: unknown option \"" << argv[i] << "\"\n" << kUsage;
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= argc) {
                std::cerr << "tx-camsim: " << arg << " needs a value\n" << kUsage;
                return false;
            }
            // The value is the next argument, and `i` is advanced past it, so "--model --link"
            // makes "--link" the model name.
            value = argv[++i];
        }
        std::uint32_t number = 0;
        if (arg == "--model") {
            opts.port.model = value;
        } else if (arg == "--link") {
            opts.link = value;
        } else if (arg == "--log") {
            opts.port.logPath = value;
        } else if (arg == "--baud") {
            // Zero passes ParseNumber, so it is refused separately.
            if (!ParseNumber(value, 10'000'000, number) || number == 0) {
                std::cerr << "tx-camsim: --baud needs a positive bit rate, not \"" << value
                          << "\"\n";
                return false;
            }
            opts.port.baud = static_cast<int>(number);
        } else if (arg == "--reply-delay") {
            if (!ParseNumber(value, 3'600'000, number)) {
                std::cerr << "tx-camsim: --reply-delay needs milliseconds, not \"" << value
                          << "\"\n";
                return false;
            }
            opts.port.replyDelayMs = number;
        } else if (arg == "--auto-ms" || arg == "--action-ms") {
            if (!ParseNumber(value, 3'600'000, number)) {
                std::cerr << "tx-camsim: " << arg << " needs milliseconds, not \"" << value
                          << "\"\n";
                return false;
            }
            if (arg == "--auto-ms") {
                opts.timing.autoMs = number;
            } else {
                // One --action-ms value sets all three durations.
                opts.timing.recalibrateMs = opts.timing.storeMs = opts.timing.restartMs = number;
            }
        } else {
            // Only --fault is left here. It may be repeated, each switch adding to the same
            // Faults.
            std::string error;
            if (!txsim::ApplyFaultSwitch(value, opts.faults, error)) {
                std::cerr << "tx-camsim: " << error << "\n";
                return false;
            }
        }
    }
    return true;
}

// Replaces an old link of ours (a symbolic link) but never a real file.
bool MakeLink(const std::string& link, const std::string& target) {
    // lstat examines the link itself, not its target, so even a link that points nowhere is
    // recognised and replaced.
    struct stat st {};
    if (::lstat(link.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            std::cerr << "tx-camsim: " << link << " exists and is not a symbolic link\n";
            return false;
        }
        ::unlink(link.c_str());
    }
    // A failure reaches the caller, which ends the program with status 1 before the path is
    // printed.
    if (::symlink(target.c_str(), link.c_str()) != 0) {
        std::perror(("tx-camsim: symlink " + link).c_str());
        return false;
    }
    return true;
}

void RemoveLink(const std::string& link, const std::string& target) {
    char buf[4096];
    // At most sizeof buf - 1 bytes are read; readlink adds no NUL, so the text is compared by its
    // length `n`.
    ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    // The link is removed only while it still points to our terminal, so one made meanwhile by
    // another run is left in place.
    if (n > 0 && std::string_view(buf, static_cast<std::size_t>(n)) == target) {
        ::unlink(link.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!tx::EnsureStandardDescriptors()) {
        return tx::kExitNoStandardDescriptors;
    }
    Options opts;
    if (!ParseArgs(argc, argv, opts)) {
        // Status 2 is an argument error; 1 below is a failure while running.
        return 2;
    }

    // Blocked before the server's thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Raised by the server itself when the hang-up fault has closed the line.
    sigaddset(&stopSignals, SIGUSR1);
    // Threads created afterwards inherit this mask.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        // The server's hang-up callback sends SIGUSR1 to this process; being blocked in every
        // thread, it stays pending until sigwait takes it.
        txsim::PtyServer server(opts.port, [] { ::kill(::getpid(), SIGUSR1); });
        server.Port().SetFaults(opts.faults);
        server.Port().WithEngine(
            [&opts](txsim::CameraEngine& engine) { engine.SetTiming(opts.timing); });
        const std::string path = server.SlavePath();
        if (!opts.link.empty() && !MakeLink(opts.link, path)) {
            return 1;
        }
        // Printed only after the link exists, and flushed by endl, so a script reading the first
        // line can use the path at once.
        std::cout << path << std::endl;

        int signal = 0;
        // Blocks until any of the four signals arrives; `signal` tells which.
        sigwait(&stopSignals, &signal);
        if (signal == SIGUSR1) {
            std::cerr << "tx-camsim: hung up the line, as the hangup fault asked\n";
        }

        // The server stops before the link is removed, so the link never points at a terminal that
        // is still being served after its removal.
        server.Stop();
        if (!opts.link.empty()) {
            RemoveLink(opts.link, path);
        }
    } catch (const std::exception& e) {
        std::cerr << "tx-camsim: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
