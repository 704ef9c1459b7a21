#include "CamCtl.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "FileCommands.h"
#include "TxVersion.h"
#include "camera/CoreServices.h"
#include "camera/ReadPlan.h"
#include "camera/SilenceRule.h"
#include "platform/ConsolePlatform.h"
#include "settings/qt/QtSettingsStore.h"

namespace tx {
namespace {

constexpr const char* kUsage =
    "usage: tx-camctl [--device PATH | --port COMn | --mode 1|2|3 --index N] [--baud RATE]\n"
    "                 [--timeout MS] COMMAND\n"
    "       tx-camctl --help | --version\n"
    "  query NAME         prints NAME=value\n"
    "  write NAME VALUE   writes, waits for the completion reply\n"
    "  raw LINE           sends LINE with CR LF, prints the reply line\n"
    "  identify           prints the model name, its index and colour/monochrome/unknown\n"
    "  dump [--factory]   identifies the model, then reads every readable parameter\n"
    "  save-all [--factory] FILE   full read, then writes an \"All Data\" settings file\n"
    "  save-shipping [--factory] FILE  full read, then writes a \"Shipping Data\" file\n"
    "  apply [--factory] [--verbose] FILE  sends a settings file's lines to the camera\n"
    "  seq-save FILE               writes the camera's 128 sequencer entries to FILE\n"
    "  seq-load [--verbose] FILE   sends a sequence file's lines to the camera\n"
    "  lut-save R|G|B|ALL FILE     reads look-up tables from the camera into a CSV file\n"
    "  lut-load R|G|B|ALL FILE     writes look-up tables from a CSV file to the camera\n"
    "FILE may be - (standard input or output).\n"
    "Without a link option the saved link settings of the window tool are used.\n";

int Usage(const std::string& problem) {
    if (!problem.empty()) {
        std::fprintf(stderr, "tx-camctl: %s\n", problem.c_str());
    }
    std::fputs(kUsage, stderr);
    return ExitUsage;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

std::string ToUpper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Tells a time-out (the exchange reports the link offline) from an answer that did not fit.
class StatusWatcher final : public COnlineStatusUpdater {
  public:
    bool HasStatusStrip() const override { return true; }
    void SetStatusStrip(int) override {}
    void OnOnlineStatusChanged(bool online) override { wentOffline_ = !online; }
    void Reset() { wentOffline_ = false; }
    int FailureStatus() const { return wentOffline_ ? ExitTimeout : ExitCameraError; }

  private:
    bool wentOffline_ = false;
};

struct Options {
    std::optional<std::string> device;
    int comPort = -1;  // 0-based
    int mode = -1;
    int index = 0;
    int baud = -1;
    int timeoutMs = -1;
    std::vector<std::string> command;
};

class CamCtl {
  public:
    explicit CamCtl(Options options)
        : options_(std::move(options)),
          platform_("tx-camctl"),
          services_(platform_, clock_, store_) {
        services_.status.Register(&watcher_);
    }
    ~CamCtl() { services_.status.Unregister(&watcher_); }

    int Run();

  private:
    std::uint32_t Timeout(std::uint32_t standard) const {
        return options_.timeoutMs >= 0 ? static_cast<std::uint32_t>(options_.timeoutMs) : standard;
    }
    bool OpenLink();
    int Query(const std::string& name);
    int Write(const std::string& name, const std::string& value);
    int Raw(const std::string& line);
    int IdentifyModel();
    int Identify();
    int Dump(bool factoryMode);
    int LookupName(const std::string& name, int& cmdId);
    // The exit status of an exchange that failed, said on standard error: the device went away
    // (its own message is out already), no answer in time, or an answer that did not fit (the
    // camera's text is out already).
    int Failed(const std::string& sent, std::uint32_t timeoutMs);

    Options options_;
    ConsolePlatform platform_;
    SteadyClock clock_;
    QtSettingsStore store_;
    CoreServices services_;
    StatusWatcher watcher_;
};

bool CamCtl::OpenLink() {
    LinkManager& link = services_.link;
    const int baud = options_.baud > 0 ? options_.baud : link.GetBaudRate();
    bool opened = false;
    std::string what;
    if (options_.device) {
        link.SetModeOnly(ModeComPort);
        opened = services_.comPort.OpenDevice(*options_.device, *options_.device, baud);
        what = *options_.device;
    } else if (options_.comPort >= 0) {
        opened = link.Open(ModeComPort, baud, options_.comPort);
        what = "COM" + std::to_string(options_.comPort + 1) + " (" +
               services_.settings.SerialDevicePath("COM" + std::to_string(options_.comPort + 1)) +
               ")";
    } else if (options_.mode >= 0) {
        opened = link.Open(options_.mode, baud, options_.index);
        what = std::string(LinkManager::ModeText(options_.mode)) + " port " +
               std::to_string(options_.index);
    } else {
        opened = link.Open(link.GetMode(), baud, link.GetPortIndex());
        what = "the saved link";
    }
    if (!opened && link.PortInUse()) {
        // The text names the port and whose it is.
        std::fprintf(stderr, "tx-camctl: %s\n", link.LastError().c_str());
    } else if (!opened) {
        const std::string reason = link.LastError();
        std::fprintf(stderr, "tx-camctl: cannot open %s%s%s\n", what.c_str(),
                     reason.empty() ? "" : ": ", reason.c_str());
    }
    return opened;
}

int CamCtl::Failed(const std::string& sent, std::uint32_t timeoutMs) {
    if (services_.link.DeviceGone()) {
        return ExitLinkFailed;
    }
    const int status = watcher_.FailureStatus();
    if (status == ExitTimeout) {
        std::fprintf(stderr, "%s\n",
                     NoAnswerText(services_.link.DeviceName(), sent, timeoutMs).c_str());
    }
    return status;
}

int CamCtl::LookupName(const std::string& name, int& cmdId) {
    cmdId = CommandTable::Instance().Lookup(ToUpper(name));
    if (cmdId < 0) {
        return Usage("unknown command name " + name);
    }
    return ExitOk;
}

int CamCtl::Query(const std::string& name) {
    int cmdId = 0;
    if (int status = LookupName(name, cmdId); status != ExitOk) {
        return status;
    }
    watcher_.Reset();
    ParamValue value;
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    if (!services_.command.QueryParam(cmdId, value, timeout)) {
        return Failed(Command::FormatQuery(cmdId, false), timeout);
    }
    const std::string shown =
        value.type == ValueType::Text ? value.text : std::to_string(value.integer);
    std::printf("%s=%s\n", Command::GetCommandName(cmdId).c_str(), shown.c_str());
    return ExitOk;
}

int CamCtl::Write(const std::string& name, const std::string& value) {
    int cmdId = 0;
    if (int status = LookupName(name, cmdId); status != ExitOk) {
        return status;
    }
    watcher_.Reset();
    int number = 0;
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    // Anything but a plain integer ("3,100", a model name) goes out as it stands.
    const bool ok =
        (CommandTable::Instance().TypeOf(cmdId) != ValueType::Text && ParseInt(value, number))
            ? services_.command.WriteValue(cmdId, number, timeout)
            : services_.command.WriteString(cmdId, value, timeout);
    return ok ? ExitOk : Failed(Command::GetCommandName(cmdId) + "=" + value, timeout);
}

int CamCtl::Raw(const std::string& line) {
    Command& command = services_.command;
    watcher_.Reset();
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    const bool answered = command.SendLine(line + "\r\n") && command.AwaitLine(timeout, true);
    if (command.LineOverflowed() && !services_.link.DeviceGone()) {
        // What would be printed is only the end of it, or nothing.
        std::fprintf(stderr,
                     "tx-camctl: a reply that does not fit (%d bytes or more without a line "
                     "end) to %s\n",
                     Command::kBufferSize, line.c_str());
        return ExitCameraError;
    }
    if (!answered) {
        return Failed(line, timeout);
    }
    services_.status.SetOnline();
    // A reply may carry any byte; a terminal gets to see them, not to act on them.
    std::printf("%s\n", Command::Printable(command.GetLastLine()).c_str());
    return ExitOk;
}

int CamCtl::IdentifyModel() {
    watcher_.Reset();
    const std::uint32_t timeout = Timeout(CameraModel::kQueryTimeoutMs);
    return services_.model.Identify(timeout)
               ? ExitOk
               : Failed(Command::FormatQuery(cmd::MD, false), timeout);
}

int CamCtl::Identify() {
    if (int status = IdentifyModel(); status != ExitOk) {
        return status;
    }
    const CameraModel& model = services_.model;
    std::printf("%s %d %s\n", model.modelName.c_str(), model.modelIndex, model.KindText());
    return ExitOk;
}

int CamCtl::Dump(bool factoryMode) {
    if (int status = IdentifyModel(); status != ExitOk) {
        return status;
    }
    int status = ExitOk;
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    SilenceRule silence(services_.command, services_.link, services_.status, platform_);
    for (int row : FullReadRows(services_.params, services_.model, factoryMode)) {
        const int cmdId = services_.params.Row(row).cmdId;
        watcher_.Reset();
        int value = 0;
        if (services_.command.QueryValue(cmdId, value, timeout)) {
            // Each line as it is read: a reader of the pipe sees the dump progress.
            std::printf("%s=%d\n", Command::GetCommandName(cmdId).c_str(), value);
            std::fflush(stdout);
        } else {
            // Like the tool's full read, one silent parameter does not end the dump; a device
            // that went away does.
            const int failure = Failed(Command::FormatQuery(cmdId, false), timeout);
            if (services_.command.TransferStopped()) {
                return ExitLinkFailed;
            }
            if (status == ExitOk) {
                status = failure;
            }
        }
        // A camera that has stopped answering ends it too.
        if (silence.Stopped()) {
            return status;
        }
    }
    return status;
}

int CamCtl::Run() {
    const auto& command = options_.command;
    const std::string verb = command.empty() ? std::string() : command[0];
    const std::size_t args = command.size() - (command.empty() ? 0 : 1);
    bool factory = false;
    if (IsFileCommand(verb)) {
        std::string problem;
        if (!CheckFileCommand(command, problem)) {
            return Usage(problem);
        }
        return RunFileCommand(command, services_, options_.timeoutMs,
                              {[this] { return OpenLink(); }, [this] { watcher_.Reset(); },
                               [this](const std::string& sent, std::uint32_t timeoutMs) {
                                   return Failed(sent, timeoutMs);
                               }});
    }
    if (verb == "query" || verb == "raw") {
        if (args != 1) {
            return Usage(verb + " takes one argument");
        }
        if (verb == "raw" && Command::HasControlCharacter(command[1])) {
            return Usage("raw: the line may not contain a line break or another control character");
        }
    } else if (verb == "write") {
        if (args != 2) {
            return Usage("write takes a name and a value");
        }
        if (Command::HasControlCharacter(command[2])) {
            return Usage(
                "write: the value may not contain a line break or another control character");
        }
    } else if (verb == "identify") {
        if (args != 0) {
            return Usage("identify takes no argument");
        }
    } else if (verb == "dump") {
        if (args > 1 || (args == 1 && command[1] != "--factory")) {
            return Usage("dump takes only --factory");
        }
        factory = args == 1;
    } else {
        return Usage(verb.empty() ? "no command given" : "unknown command " + verb);
    }
    if (verb != "raw" && verb != "identify" && verb != "dump") {
        int cmdId = 0;
        if (int status = LookupName(command[1], cmdId); status != ExitOk) {
            return status;
        }
    }
    if (!OpenLink()) {
        return ExitLinkFailed;
    }
    int status = ExitOk;
    if (verb == "query") {
        status = Query(command[1]);
    } else if (verb == "write") {
        status = Write(command[1], command[2]);
    } else if (verb == "raw") {
        status = Raw(command[1]);
    } else if (verb == "identify") {
        status = Identify();
    } else {
        status = Dump(factory);
    }
    std::fflush(stdout);
    return status;
}

}  // namespace

std::string NoAnswerText(const std::string& device, const std::string& sent,
                         std::uint32_t timeoutMs) {
    return "tx-camctl: " + device + ": no answer from the camera within " +
           std::to_string(timeoutMs) + " ms to " + sent;
}

int RunCamCtl(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (!options.command.empty()) {
            options.command.push_back(arg);
        } else if (arg == "--device") {
            if (!value(text) || text.empty()) {
                return Usage("--device needs a path");
            }
            options.device = text;
        } else if (arg == "--port") {
            int number = 0;
            if (!value(text) || text.rfind("COM", 0) != 0 || !ParseInt(text.substr(3), number) ||
                number < 1 || number > 16) {
                return Usage("--port needs a name COM1 to COM16");
            }
            options.comPort = number - 1;
        } else if (arg == "--mode") {
            if (!value(text) || !ParseInt(text, options.mode) || options.mode < 0 ||
                options.mode > 3) {
                return Usage("--mode needs 0, 1, 2 or 3");
            }
        } else if (arg == "--index") {
            if (!value(text) || !ParseInt(text, options.index) || options.index < 0) {
                return Usage("--index needs a port number from 0");
            }
        } else if (arg == "--baud") {
            if (!value(text) || !ParseInt(text, options.baud) || options.baud <= 0) {
                return Usage("--baud needs a rate in bit/s");
            }
        } else if (arg == "--timeout") {
            if (!value(text) || !ParseInt(text, options.timeoutMs) || options.timeoutMs < 0) {
                return Usage("--timeout needs milliseconds");
            }
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return ExitOk;
        } else if (arg == "--version") {
            std::printf("tx-camctl %s\n", kProgramVersion);
            return ExitOk;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            options.command.push_back(arg);
        }
    }
    const int linkOptions =
        (options.device ? 1 : 0) + (options.comPort >= 0 ? 1 : 0) + (options.mode >= 0 ? 1 : 0);
    if (linkOptions > 1) {
        return Usage("give only one of --device, --port and --mode");
    }
    CamCtl camctl(std::move(options));
    return camctl.Run();
}

}  // namespace tx
