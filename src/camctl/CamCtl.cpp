/*
 * Implements the command-line camera tool. RunCamCtl parses the options and builds a CamCtl, which
 * feeds a console platform, a clock and a settings store into the core services and registers a
 * status watcher. Run checks the verb and its words before any link is opened, then calls one
 * method per verb, and each method returns an exit status. Failed exchanges go through Failed,
 * which uses the watcher to tell a time-out from a camera error, so the watcher must be reset
 * before each exchange. File commands are handed off with callbacks into this object.
 */
#include "CamCtl.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "CommandLine.h"
#include "FileCommands.h"
#include "Json.h"
#include "ParamList.h"
#include "PortsCommand.h"
#include "TxVersion.h"
#include "camera/CoreServices.h"
#include "camera/FlashArea.h"
#include "camera/ReadPlan.h"
#include "camera/SilenceRule.h"
#include "dialogs/core/PortText.h"
#include "link/qt/SerialDevices.h"
#include "platform/ConsolePlatform.h"
#include "settings/qt/QtSettingsStore.h"

namespace tx {
namespace {

// The char is cast to unsigned char because toupper is undefined for negative values other than
// EOF.
std::string ToUpper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The command id of a mnemonic, in any case; -1 for none.
int LookupName(const std::string& name) {
    return CommandTable::Instance().Lookup(ToUpper(name));
}

// Tells a time-out (the exchange reports the link offline) from an answer that did not fit.
class StatusWatcher final : public COnlineStatusUpdater {
  public:
    // Draws nothing; only the online changes reported to it matter here.
    bool HasStatusStrip() const override { return true; }
    void SetStatusStrip(int) override {}
    // The last change wins. Going offline and then online again before the check leaves no
    // time-out recorded.
    void OnOnlineStatusChanged(bool online) override { wentOffline_ = !online; }
    void Reset() { wentOffline_ = false; }
    // If no offline report arrived since the last Reset, the failure counts as a camera error.
    int FailureStatus() const { return wentOffline_ ? ExitTimeout : ExitCameraError; }

  private:
    bool wentOffline_ = false;
};

// One parameter of a write, as the command line gives it.
struct Assignment {
    int cmdId;
    std::string value;
};

// The commands besides the file commands, and those of them and of the file commands that
// --json shapes.
constexpr const char* kCommands[] = {"query", "write", "raw",  "identify", "dump",
                                     "list",  "store", "load", "ports"};
constexpr const char* kJsonCommands[] = {"identify", "query", "dump", "list", "verify", "ports"};

// N is deduced from the array, so one function serves both word lists.
template <std::size_t N>
bool IsOneOf(const std::string& verb, const char* const (&words)[N]) {
    for (const char* word : words) {
        if (verb == word) {
            return true;
        }
    }
    return false;
}

// "1", "2", "3" or "factory"; -1 for anything else.
int ParseArea(const std::string& word) {
    if (word == "factory") {
        return kFactoryArea;
    }
    int area = 0;
    // Returns -1 when parsing fails or the number is outside 1..kLastUserArea. For example, "0"
    // gives -1 and "2" gives 2.
    return ParseInt(word, area) && area >= 1 && area <= kLastUserArea ? area : -1;
}

class CamCtl {
  public:
    // platform_, clock_ and store_ are declared before services_, so they are built before
    // services_ receives references to them.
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
        // A negative option means no time-out was given. For example, -1 uses the standard value,
        // while 0 is used as 0.
        return options_.timeoutMs >= 0 ? static_cast<std::uint32_t>(options_.timeoutMs) : standard;
    }
    // The words after the command, and whether --factory was among them.
    std::vector<std::string> Words(bool& factory) const;
    bool OpenLink();
    // Why a COM port's device could not be opened, with the remedy, where the system tells.
    std::string PermissionAdvice(const std::string& device) const;
    int Query(const std::vector<int>& cmdIds);
    int Write(const std::vector<Assignment>& assignments);
    int Raw(const std::string& line);
    int IdentifyModel();
    int Identify();
    int Dump(bool factoryMode);
    int List(bool factoryMode);
    int Flash(bool store, int area);
    // The exit status of an exchange that failed, said on standard error: the device went away
    // (its own message is out already), no answer in time, or an answer that did not fit (the
    // camera's text is out already).
    int Failed(const std::string& sent, std::uint32_t timeoutMs);
    // The link named for a JSON document.
    QJsonObject Document() const { return QJsonObject{{"port", JsonText(portLabel_)}}; }

    Options options_;
    ConsolePlatform platform_;
    SteadyClock clock_;
    QtSettingsStore store_;
    CoreServices services_;
    StatusWatcher watcher_;
    std::string portLabel_;
};

// Element 0 is the verb and is skipped; "--factory" is removed wherever it appears.
std::vector<std::string> CamCtl::Words(bool& factory) const {
    std::vector<std::string> words;
    factory = false;
    for (std::size_t i = 1; i < options_.command.size(); ++i) {
        if (options_.command[i] == "--factory") {
            factory = true;
        } else {
            words.push_back(options_.command[i]);
        }
    }
    return words;
}

std::string CamCtl::PermissionAdvice(const std::string& device) const {
    SystemSerialDevices probe;
    const int error = probe.AccessError(device);
    // Only permission errors produce advice. Any other error returns empty, and the caller falls
    // back to the generic text.
    if (error != EACCES && error != EPERM) {
        return {};
    }
    return tx::PermissionAdvice(portLabel_, false, probe.GroupOf(device));
}

bool CamCtl::OpenLink() {
    LinkManager& link = services_.link;
    // A baud of 0 or less keeps the link's current rate.
    const int baud = options_.baud > 0 ? options_.baud : link.GetBaudRate();
    bool opened = false;
    // Precedence is device path, then COM port index, then mode and index, then the link's current
    // mode and port.
    if (options_.device) {
        // Sets the mode without opening a port, so the COM-port label below applies to a device
        // opened directly.
        link.SetModeOnly(ModeComPort);
        opened = services_.comPort.OpenDevice(*options_.device, *options_.device, baud);
    } else if (options_.comPort >= 0) {
        opened = link.Open(ModeComPort, baud, options_.comPort);
    } else if (options_.mode >= 0) {
        opened = link.Open(options_.mode, baud, options_.index);
    } else {
        opened = link.Open(link.GetMode(), baud, link.GetPortIndex());
    }
    // Every message from here on names the port and its device.
    if (link.GetMode() == ModeComPort) {
        portLabel_ = link.PortLabel();
    } else {
        portLabel_ = std::string(LinkManager::ModeText(link.GetMode())) + " port " +
                     std::to_string(link.GetPortIndex());
        // The device name is added only after a successful open.
        if (opened) {
            portLabel_ += " (" + link.DeviceName() + ")";
        }
    }
    // The subject is set before anything is said, so every later message carries the label.
    platform_.SetSubject(portLabel_);
    if (opened) {
        return true;
    }
    if (link.PortInUse()) {
        // The text names the port and whose it is.
        platform_.Say(link.LastError());
        return false;
    }
    std::string advice;
    if (link.GetMode() == ModeComPort) {
        // Without a device option, the device path comes from the settings for the port's name.
        advice = PermissionAdvice(options_.device ? *options_.device
                                                  : services_.settings.SerialDevicePath(
                                                        link.GetPortName(link.GetPortIndex())));
    }
    const std::string reason = link.LastError();
    // When advice exists, it replaces the generic "cannot open" text.
    platform_.Say(!advice.empty()
                      ? advice
                      : "cannot open " + portLabel_ + (reason.empty() ? "" : ": " + reason));
    return false;
}

int CamCtl::Failed(const std::string& sent, std::uint32_t timeoutMs) {
    // A vanished device gets no message here.
    if (services_.link.DeviceGone()) {
        return ExitLinkFailed;
    }
    const int status = watcher_.FailureStatus();
    // Only a time-out is reported here, because for a camera error the camera's text is already
    // out.
    if (status == ExitTimeout) {
        platform_.Say(NoAnswerText(sent, timeoutMs));
    }
    return status;
}

int CamCtl::Query(const std::vector<int>& cmdIds) {
    QJsonArray values;
    int status = ExitOk;
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    for (int cmdId : cmdIds) {
        // Reset before each query, so an earlier offline report is not blamed on this one.
        watcher_.Reset();
        ParamValue value;
        if (!services_.command.QueryParam(cmdId, value, timeout)) {
            status = Failed(Command::FormatQuery(cmdId, false), timeout);
            // The first failed query ends the loop; the values read before it are still printed in
            // JSON.
            break;
        }
        const std::string name = Command::GetCommandName(cmdId);
        if (options_.json) {
            values.append(JsonNamedValue(name, JsonOf(value)));
        } else {
            const std::string shown =
                value.type == ValueType::Text ? value.text : std::to_string(value.integer);
            std::printf("%s=%s\n", name.c_str(), shown.c_str());
        }
    }
    // The JSON document is printed even after a failure, holding the values read so far.
    if (options_.json) {
        QJsonObject document = Document();
        document.insert("values", values);
        PrintJson(document);
    }
    return status;
}

int CamCtl::Write(const std::vector<Assignment>& assignments) {
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const Assignment& a = assignments[i];
        watcher_.Reset();
        int number = 0;
        // Anything but a plain integer ("3,100", a model name) goes out as it stands.
        const bool ok = (CommandTable::Instance().TypeOf(a.cmdId) != ValueType::Text &&
                         ParseInt(a.value, number))
                            ? services_.command.WriteValue(a.cmdId, number, timeout)
                            : services_.command.WriteString(a.cmdId, a.value, timeout);
        if (ok) {
            continue;
        }
        const std::string line = Command::GetCommandName(a.cmdId) + "=" + a.value;
        const int status = Failed(line, timeout);
        // For a single write, the count message is left out. With 3 assignments failing at index
        // 1, the message says "1 written before it, 1 after it not sent".
        if (assignments.size() > 1) {
            platform_.Say("the write stopped at " + line + ": " + std::to_string(i) +
                          " written before it, " + std::to_string(assignments.size() - i - 1) +
                          " after it not sent");
        }
        return status;
    }
    return ExitOk;
}

int CamCtl::Raw(const std::string& line) {
    Command& command = services_.command;
    watcher_.Reset();
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    // "\r\n" is appended to the line, and AwaitLine runs only if the send succeeded.
    const bool answered = command.SendLine(line + "\r\n") && command.AwaitLine(timeout, true);
    // An overflow is reported ahead of the generic failure unless the device has gone.
    if (command.LineOverflowed() && !services_.link.DeviceGone()) {
        // What would be printed is only the end of it, or nothing.
        platform_.Say("a reply that does not fit (" + std::to_string(Command::kBufferSize) +
                      " bytes or more without a line end) to " + line);
        return ExitCameraError;
    }
    if (!answered) {
        return Failed(line, timeout);
    }
    // The answer marks the link online.
    services_.status.SetOnline();
    // A reply may carry any byte; a terminal gets to see them, not to act on them.
    std::printf("%s\n", Command::Printable(command.GetLastLine()).c_str());
    return ExitOk;
}

int CamCtl::IdentifyModel() {
    watcher_.Reset();
    const std::uint32_t timeout = Timeout(CameraModel::kQueryTimeoutMs);
    // A failed identification is reported as the model query that was sent.
    return services_.model.Identify(timeout)
               ? ExitOk
               : Failed(Command::FormatQuery(cmd::MD, false), timeout);
}

int CamCtl::Identify() {
    // Identification must succeed before anything is printed.
    if (int status = IdentifyModel(); status != ExitOk) {
        return status;
    }
    const CameraModel& model = services_.model;
    if (options_.json) {
        QJsonObject document = Document();
        document.insert("model", JsonText(model.modelName));
        document.insert("index", model.modelIndex);
        document.insert("kind", JsonText(model.KindText()));
        PrintJson(document);
    } else {
        std::printf("%s %d %s\n", model.modelName.c_str(), model.modelIndex, model.KindText());
    }
    return ExitOk;
}

int CamCtl::Dump(bool factoryMode) {
    if (int status = IdentifyModel(); status != ExitOk) {
        return status;
    }
    int status = ExitOk;
    QJsonArray values;
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    // The silence rule watches the exchange, link and status, and is checked after each row.
    SilenceRule silence(services_.command, services_.link, services_.status, platform_);
    // The rows read depend on the identified model and on factory mode.
    for (int row : FullReadRows(services_.params, services_.model, factoryMode)) {
        const int cmdId = services_.params.Row(row).cmdId;
        watcher_.Reset();
        int value = 0;
        if (services_.command.QueryValue(cmdId, value, timeout)) {
            if (options_.json) {
                values.append(JsonNamedValue(Command::GetCommandName(cmdId), value));
            } else {
                // Each line as it is read: a reader of the pipe sees the dump progress.
                std::printf("%s=%d\n", Command::GetCommandName(cmdId).c_str(), value);
                std::fflush(stdout);
            }
        } else {
            // Like the tool's full read, one silent parameter does not end the dump; a device
            // that went away does.
            const int failure = Failed(Command::FormatQuery(cmdId, false), timeout);
            // A stopped transfer overrides any earlier status with ExitLinkFailed.
            if (services_.command.TransferStopped()) {
                status = ExitLinkFailed;
                break;
            }
            // The first failure's status is kept; later failures don't replace it.
            if (status == ExitOk) {
                status = failure;
            }
        }
        // A camera that has stopped answering ends it too.
        if (silence.Stopped()) {
            break;
        }
    }
    // As with Query, the JSON holds whatever was read before a stop.
    if (options_.json) {
        QJsonObject document = Document();
        document.insert("model", JsonText(services_.model.modelName));
        document.insert("values", values);
        PrintJson(document);
    }
    return status;
}

int CamCtl::List(bool factoryMode) {
    ParamListChoice choice;
    choice.factory = factoryMode;
    CameraReading reading;
    QJsonObject document;
    // Without a link named on the command line the list is the tool's, and no camera is asked.
    if (options_.LinkGiven()) {
        if (!OpenLink()) {
            return ExitLinkFailed;
        }
        if (int status = IdentifyModel(); status != ExitOk) {
            return status;
        }
        watcher_.Reset();
        const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
        reading = ReadCameraValues(services_.command, services_.params, services_.model, platform_,
                                   factoryMode, timeout, {});
        // An incomplete read is treated as a link failure if it stopped. Otherwise it is reported
        // as a failure of the first unanswered parameter.
        if (!reading.Complete()) {
            return reading.stopped
                       ? ExitLinkFailed
                       : Failed(Command::FormatQuery(reading.unansweredCmdId, false), timeout);
        }
        choice.model = &services_.model;
        choice.values = &reading.values;
        // Without a link, the document has no port or model, only the parameters.
        document = Document();
        document.insert("model", JsonText(services_.model.modelName));
    }
    if (options_.json) {
        document.insert("parameters", ParamListJson(services_.params, choice));
        PrintJson(document);
    } else {
        std::fputs(ParamListText(services_.params, choice).c_str(), stdout);
    }
    return ExitOk;
}

int CamCtl::Flash(bool store, int area) {
    // The communication dialog's time-outs: a store takes the camera seconds.
    const bool done = store ? StoreFlashArea(services_.command, area, kFlashStoreTimeoutMs)
                            : LoadFlashArea(services_.command, area, kFlashLoadTimeoutMs);
    if (done) {
        return ExitOk;
    }
    // The failed line is reported in the text of the area's store or load line.
    return store ? Failed(StoreFlashAreaLine(area), kFlashStoreTimeoutMs)
                 : Failed(LoadFlashAreaLine(area), kFlashLoadTimeoutMs);
}

int CamCtl::Run() {
    const auto& command = options_.command;
    if (command.empty()) {
        return UsageError("no command given");
    }
    const std::string verb = command[0];
    // Verb and --json are checked before anything touches the link, so usage errors never open a
    // port.
    if (!IsFileCommand(verb) && !IsOneOf(verb, kCommands)) {
        return UsageError("unknown command " + verb);
    }
    if (options_.json && !IsOneOf(verb, kJsonCommands)) {
        return UsageError("--json is for identify, query, dump, list, verify and ports");
    }
    if (IsFileCommand(verb)) {
        std::string problem;
        if (!CheckFileCommand(command, problem)) {
            return UsageError(problem);
        }
        // File commands do their own checking and use these callbacks for opening, resetting,
        // reporting and labelling.
        return RunFileCommand(command, services_, options_.timeoutMs, options_.json,
                              {[this] { return OpenLink(); }, [this] { watcher_.Reset(); },
                               [this](const std::string& sent, std::uint32_t timeoutMs) {
                                   return Failed(sent, timeoutMs);
                               },
                               [this](const std::string& text) { platform_.Say(text); },
                               [this] { return portLabel_; }});
    }
    bool factory = false;
    const std::vector<std::string> words = Words(factory);
    // Only dump, list and store accept --factory.
    if (factory && verb != "dump" && verb != "list" && verb != "store") {
        return UsageError(verb + " takes no --factory");
    }
    for (const std::string& word : words) {
        // Options are accepted only before the verb; any that appear among its words are rejected.
        if (IsCommandOption(word)) {
            return UsageError(verb + " takes no " + word);
        }
    }
    std::vector<int> cmdIds;
    std::vector<Assignment> assignments;
    int area = -1;
    if (verb == "query") {
        if (words.empty()) {
            return UsageError("query takes one name or more");
        }
        for (const std::string& name : words) {
            cmdIds.push_back(LookupName(name));
            if (cmdIds.back() < 0) {
                return UsageError("unknown command name " + name);
            }
        }
    } else if (verb == "write") {
        // "write NAME VALUE" as well as "write NAME=VALUE...".
        std::vector<std::pair<std::string, std::string>> pairs;
        // Exactly two words, the first without '=', are read as NAME VALUE. Otherwise every word
        // must be NAME=VALUE, so ["a=1","b"] is rejected at "b".
        if (words.size() == 2 && words[0].find('=') == std::string::npos) {
            pairs.emplace_back(words[0], words[1]);
        } else {
            for (const std::string& word : words) {
                const std::size_t equals = word.find('=');
                // An empty name is rejected, while an empty value such as "gain=" passes.
                if (equals == std::string::npos || equals == 0) {
                    return UsageError("write takes NAME=VALUE..., not '" + word + "'");
                }
                pairs.emplace_back(word.substr(0, equals), word.substr(equals + 1));
            }
        }
        if (pairs.empty()) {
            return UsageError("write takes NAME=VALUE... or NAME VALUE");
        }
        for (const auto& [name, value] : pairs) {
            const int cmdId = LookupName(name);
            if (cmdId < 0) {
                return UsageError("unknown command name " + name);
            }
            // The value would go out as one line, so a control character is refused before the
            // link is opened.
            if (Command::HasControlCharacter(value)) {
                return UsageError(
                    "write: the value may not contain a line break or another control character");
            }
            assignments.push_back({cmdId, value});
        }
    } else if (verb == "raw") {
        if (words.size() != 1) {
            return UsageError("raw takes one line");
        }
        if (Command::HasControlCharacter(words[0])) {
            return UsageError(
                "raw: the line may not contain a line break or another control character");
        }
    } else if (verb == "identify" || verb == "dump" || verb == "list" || verb == "ports") {
        if (!words.empty()) {
            return UsageError(verb + " takes no argument, not '" + words[0] + "'");
        }
    } else {  // store, load
        // Anything other than exactly one word gives -1 and a usage error.
        area = words.size() == 1 ? ParseArea(words[0]) : -1;
        if (area < 0) {
            return UsageError(verb + " takes one area: 1, 2, 3 or factory");
        }
        // Storing the factory area needs --factory, but loading it does not.
        if (verb == "store" && area == kFactoryArea && !factory) {
            return UsageError("store factory: the factory area is stored only with --factory");
        }
    }
    // ports needs no open link, and list opens its own only when a link is named, so both run
    // before OpenLink.
    if (verb == "ports") {
        return RunPortsCommand(services_, options_.json);
    }
    if (verb == "list") {
        return List(factory);
    }
    if (!OpenLink()) {
        return ExitLinkFailed;
    }
    int status = ExitOk;
    if (verb == "query") {
        status = Query(cmdIds);
    } else if (verb == "write") {
        status = Write(assignments);
    } else if (verb == "raw") {
        status = Raw(words[0]);
    } else if (verb == "identify") {
        status = Identify();
    } else if (verb == "dump") {
        status = Dump(factory);
    } else {
        // All other verbs left here are store or load.
        status = Flash(verb == "store", area);
    }
    // stdout is flushed before the status is returned to the caller.
    std::fflush(stdout);
    return status;
}

}  // namespace

std::string NoAnswerText(const std::string& sent, std::uint32_t timeoutMs) {
    return "no answer from the camera within " + std::to_string(timeoutMs) + " ms to " + sent;
}

// Help, version and usage errors return without building a CamCtl, so no settings or link are
// touched.
int RunCamCtl(const std::vector<std::string>& args) {
    Options options;
    std::string problem;
    switch (ParseCommandLine(args, options, problem)) {
        case ParseOutcome::Help:
            std::fputs(UsageText(), stdout);
            return ExitOk;
        case ParseOutcome::Version:
            std::printf("tx-camctl %s\n", kProgramVersion);
            return ExitOk;
        case ParseOutcome::UsageError:
            return UsageError(problem);
        case ParseOutcome::Run:
            break;
    }
    CamCtl camctl(std::move(options));
    return camctl.Run();
}

}  // namespace tx
