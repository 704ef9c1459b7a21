#include "FileCommands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "CamCtl.h"
#include "InterruptCleanup.h"
#include "camera/CoreServices.h"
#include "camera/ReadPlan.h"
#include "files/core/LutDataFile.h"
#include "files/core/SequenceFile.h"
#include "files/core/SettingsFile.h"
#include "files/core/TextFile.h"
#include "lut/core/LutTransfer.h"

namespace tx {
namespace {

constexpr int kCtrlExposureMode = 1942;

enum class Verb { SaveAll, SaveShipping, Apply, SeqSave, SeqLoad, LutSave, LutLoad };

struct VerbSpec {
    const char* word;
    Verb verb;
    bool saves;         // writes FILE; otherwise reads it
    bool takesFactory;  // the control mode decides what the command does
    bool takesVerbose;  // tells each line that was skipped or refused
    bool takesColour;
};
constexpr VerbSpec kVerbs[] = {
    {"save-all", Verb::SaveAll, true, true, false, false},
    {"save-shipping", Verb::SaveShipping, true, true, false, false},
    {"apply", Verb::Apply, false, true, true, false},
    {"seq-save", Verb::SeqSave, true, false, false, false},
    {"seq-load", Verb::SeqLoad, false, false, true, false},
    {"lut-save", Verb::LutSave, true, false, false, true},
    {"lut-load", Verb::LutLoad, false, false, false, true},
};

const VerbSpec* FindVerb(const std::string& word) {
    for (const VerbSpec& spec : kVerbs) {
        if (word == spec.word) {
            return &spec;
        }
    }
    return nullptr;
}

// "ALL" is -1; otherwise 0 red, 1 green, 2 blue.
constexpr int kAllColours = -1;
bool ParseColour(const std::string& word, int& colour) {
    static const char* const kNames[] = {"R", "G", "B"};
    for (int c = 0; c < kLutColours; ++c) {
        if (word == kNames[c]) {
            colour = c;
            return true;
        }
    }
    if (word == "ALL") {
        colour = kAllColours;
        return true;
    }
    return false;
}

struct Parsed {
    const VerbSpec* spec = nullptr;
    bool factory = false;
    bool verbose = false;
    int colour = kAllColours;
    std::string path;
};

std::string ExpectedWords(const VerbSpec& spec) {
    std::string words = spec.takesColour ? " takes R, G, B or ALL and a file" : " takes a file";
    if (spec.takesFactory && spec.takesVerbose) {
        words += " and only --factory and --verbose";
    } else if (spec.takesFactory) {
        words += " and only --factory";
    } else if (spec.takesVerbose) {
        words += " and only --verbose";
    }
    return words;
}

bool Parse(const std::vector<std::string>& command, Parsed& parsed, std::string& problem) {
    parsed.spec = FindVerb(command.empty() ? std::string() : command[0]);
    if (parsed.spec == nullptr) {
        problem = "not a file command";
        return false;
    }
    const VerbSpec& spec = *parsed.spec;
    const std::string verb = spec.word;
    std::vector<std::string> words;
    for (std::size_t i = 1; i < command.size(); ++i) {
        if (command[i] == "--factory" && spec.takesFactory) {
            parsed.factory = true;
        } else if (command[i] == "--verbose" && spec.takesVerbose) {
            parsed.verbose = true;
        } else {
            words.push_back(command[i]);
        }
    }
    const std::size_t wanted = spec.takesColour ? 2 : 1;
    if (words.size() != wanted) {
        problem = verb + ExpectedWords(spec);
        return false;
    }
    if (spec.takesColour && !ParseColour(words[0], parsed.colour)) {
        problem = verb + " takes R, G, B or ALL, not " + words[0];
        return false;
    }
    parsed.path = words.back();
    if (parsed.path.empty()) {
        problem = verb + " needs a file name";
        return false;
    }
    return true;
}

class FileCommandRunner {
  public:
    FileCommandRunner(CoreServices& services, const Parsed& parsed, int timeoutMs,
                      const FileCommandLink& link)
        : s_(services),
          p_(parsed),
          timeoutMs_(timeoutMs),
          link_(link),
          context_{services.command, services.link,     services.status, services.params,
                   services.model,   services.platform, services.clock,  parsed.factory ? 1 : 0} {}

    int Run();

  private:
    std::uint32_t Timeout(std::uint32_t standard) const {
        return timeoutMs_ >= 0 ? static_cast<std::uint32_t>(timeoutMs_) : standard;
    }
    FileKind Kind() const {
        return p_.spec->takesColour ? FileKind::LutData : FileKind::CameraFile;
    }
    // What messages call the file: its path, or standard input for "-".
    std::string InputName() const { return p_.path == "-" ? "(standard input)" : p_.path; }
    int Identify();
    int FullRead();
    int SaveSettings(AtomicFileWriter& writer, bool allData);
    int SaveSequence(AtomicFileWriter& writer);
    // The colours a command works on: ALL is the model's tables (green only for monochrome).
    std::vector<int> Colours() const;
    int ReadTables(const std::vector<int>& colours, LutTables& tables);
    int SaveLut(AtomicFileWriter& writer);
    int Apply(const std::string& text);
    int LoadSequence(const std::string& text);
    int LoadLut(const std::string& text);
    // Says on standard error what became of a line that did not go through: always for a line
    // the file got wrong, with --verbose for every one.
    void Tell(const LineNote& note);
    // The exit status of a file that was sent line by line.
    int SendStatus(FileResult result, const LineSendSummary& summary) const;
    int FileStatus(FileResult result) const;
    int TransferFailure(TransferResult result, const std::string& sent);

    CoreServices& s_;
    const Parsed& p_;
    int timeoutMs_;
    const FileCommandLink& link_;
    FileContext context_;
    std::optional<LineNote> firstSilence_;
};

int FileCommandRunner::FileStatus(FileResult result) const {
    if (result == FileResult::Done) {
        return ExitOk;
    }
    if (result == FileResult::FormatError) {
        return ExitCameraError;
    }
    // A device that went away is told apart from a silent camera.
    if (result == FileResult::NoAnswer && !s_.link.DeviceGone()) {
        return ExitTimeout;
    }
    return ExitLinkFailed;
}

int FileCommandRunner::TransferFailure(TransferResult result, const std::string& sent) {
    if (result == TransferResult::Failed) {
        return link_.report(sent, kLutEntryTimeoutMs);
    }
    return ExitLinkFailed;
}

int FileCommandRunner::Identify() {
    link_.reset();
    const std::uint32_t timeout = Timeout(CameraModel::kQueryTimeoutMs);
    return s_.model.Identify(timeout) ? ExitOk
                                      : link_.report(Command::FormatQuery(cmd::MD, false), timeout);
}

// As dump reads, but the values go into the database, and the first parameter that fails ends
// the read: a file of the tool's defaults would pass for the camera's settings.
int FileCommandRunner::FullRead() {
    for (int row : FullReadRows(s_.params, s_.model, p_.factory)) {
        const ParamEntry& entry = s_.params.Row(row);
        link_.reset();
        int value = 0;
        const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
        if (!s_.command.QueryValue(entry.cmdId, value, timeout)) {
            return link_.report(Command::FormatQuery(entry.cmdId, false), timeout);
        }
        s_.params.SetDataValue(entry.ctrlId, value);
        if (s_.command.TransferStopped()) {
            return ExitLinkFailed;
        }
    }
    s_.params.CommitDataValues();
    return ExitOk;
}

int FileCommandRunner::SaveSettings(AtomicFileWriter& writer, bool allData) {
    if (int status = Identify(); status != ExitOk) {
        return status;
    }
    if (int status = FullRead(); status != ExitOk) {
        return status;
    }
    const bool exposureModeOff = s_.params.GetDataValue(kCtrlExposureMode) == 0;
    return FileStatus(allData ? WriteAllDataFile(writer, context_, exposureModeOff)
                              : WriteShippingDataFile(writer, context_));
}

int FileCommandRunner::SaveSequence(AtomicFileWriter& writer) {
    if (int status = Identify(); status != ExitOk) {
        return status;
    }
    std::string unanswered;
    link_.reset();
    const FileResult result = WriteSequenceFile(writer, context_, &unanswered);
    if (result == FileResult::NoAnswer) {
        return link_.report(unanswered, kSequenceQueryTimeoutMs);
    }
    return FileStatus(result);
}

std::vector<int> FileCommandRunner::Colours() const {
    return p_.colour != kAllColours ? std::vector<int>{p_.colour} : ModelLutColours(s_.model);
}

int FileCommandRunner::ReadTables(const std::vector<int>& colours, LutTables& tables) {
    for (int colour : colours) {
        link_.reset();
        const TransferResult result =
            ReadLutTable(s_.command, s_.platform, colour, tables[static_cast<std::size_t>(colour)]);
        if (result != TransferResult::Done) {
            return TransferFailure(result, Command::FormatQuery(LutTableCommand(colour), false));
        }
    }
    return ExitOk;
}

int FileCommandRunner::SaveLut(AtomicFileWriter& writer) {
    if (p_.colour == kAllColours) {
        if (int status = Identify(); status != ExitOk) {
            return status;
        }
    }
    // A column that is not read stays 0.
    LutTables tables{};
    if (int status = ReadTables(Colours(), tables); status != ExitOk) {
        return status;
    }
    return FileStatus(WriteLutDataFile(writer, tables, s_.platform));
}

void FileCommandRunner::Tell(const LineNote& note) {
    if (note.silentAfterMs > 0 && !firstSilence_) {
        firstSilence_ = note;
    }
    if (!p_.verbose && note.kind != LineNote::Kind::Malformed) {
        return;
    }
    static const char* const kKindWords[] = {"skipped", "not sent", "refused"};
    std::fprintf(stderr, "tx-camctl: line %d %s: %s: %s\n", note.line,
                 QuotedLine(note.text).c_str(), kKindWords[static_cast<int>(note.kind)],
                 note.reason.c_str());
}

int FileCommandRunner::SendStatus(FileResult result, const LineSendSummary& summary) const {
    if (result != FileResult::Done) {
        return FileStatus(result);
    }
    if (summary.refused > 0) {
        if (summary.firstRefusalWasSilence && firstSilence_) {
            std::fprintf(stderr, "%s\n",
                         NoAnswerText(s_.link.DeviceName(), firstSilence_->text,
                                      firstSilence_->silentAfterMs)
                             .c_str());
            return ExitTimeout;
        }
        return ExitCameraError;
    }
    return ExitOk;
}

int FileCommandRunner::Apply(const std::string& text) {
    if (int status = Identify(); status != ExitOk) {
        return status;
    }
    SettingsApplySummary summary;
    const FileResult result =
        ReadSettings(TextSource::Memory(text, InputName()), context_, nullptr, &summary);
    std::fprintf(stderr, "tx-camctl: %d lines applied, %d skipped, %d refused\n", summary.completed,
                 summary.skipped, summary.refused);
    const int status = SendStatus(result, summary);
    if (!summary.otherModel.empty()) {
        std::fprintf(stderr,
                     "tx-camctl: warning: the file names the model %s, the camera is %s; its "
                     "model line was not sent (only --factory writes the model id)\n",
                     summary.otherModel.c_str(), s_.model.modelName.c_str());
        return status == ExitOk ? ExitCameraError : status;
    }
    return status;
}

int FileCommandRunner::LoadSequence(const std::string& text) {
    SequenceSendSummary summary;
    const FileResult result =
        ReadSequence(TextSource::Memory(text, InputName()), context_, nullptr, &summary);
    std::fprintf(stderr, "tx-camctl: %d lines completed, %d refused, %d too long to send\n",
                 summary.completed, summary.refused, summary.skipped);
    const int status = SendStatus(result, summary);
    return status == ExitOk && summary.skipped > 0 ? ExitCameraError : status;
}

int FileCommandRunner::LoadLut(const std::string& text) {
    // The whole file is judged before anything is sent.
    LutTables fromFile{};
    int dataLines = 0;
    const FileResult read =
        ReadLutData(TextSource::Memory(text, InputName()), fromFile, s_.platform, &dataLines);
    if (read != FileResult::Done) {
        return FileStatus(read);
    }
    if (p_.colour == kAllColours) {
        if (int status = Identify(); status != ExitOk) {
            return status;
        }
    }
    const std::vector<int> colours = Colours();
    // Entries a short file does not reach keep the camera's values.
    LutTables tables = fromFile;
    if (dataLines < kLutEntries) {
        if (int status = ReadTables(colours, tables); status != ExitOk) {
            return status;
        }
        for (int colour : colours) {
            const auto c = static_cast<std::size_t>(colour);
            std::copy_n(fromFile[c].begin(), dataLines, tables[c].begin());
        }
    }
    for (int colour : colours) {
        link_.reset();
        const LutTable& levels = tables[static_cast<std::size_t>(colour)];
        int failed = 0;
        const TransferResult result =
            WriteLutTable(s_.command, s_.platform, colour, levels, &failed);
        if (result != TransferResult::Done) {
            return TransferFailure(result,
                                   Command::GetCommandName(LutTableCommand(colour)) + "=" +
                                       std::to_string(levels[static_cast<std::size_t>(failed)]));
        }
    }
    return ExitOk;
}

int FileCommandRunner::Run() {
    // The file first: a save's target is checked, an input read whole, before the link is
    // opened, so that a file that cannot be had costs no exchange and holds no port.
    std::optional<AtomicFileWriter> writer;
    std::string text;
    if (p_.spec->saves) {
        writer.emplace(p_.path);
        if (!OpenForWriting(*writer, s_.platform, Kind())) {
            return ExitLinkFailed;
        }
    } else {
        std::string error;
        if (!ReadInput(p_.path, InputKind::AnyInput, text, error)) {
            ShowCannotOpen(s_.platform, Kind(), InputName(), error);
            return ExitLinkFailed;
        }
    }
    if (!link_.openLink()) {
        return ExitLinkFailed;
    }
    context_.lineNotes = [this](const LineNote& note) { Tell(note); };
    switch (p_.spec->verb) {
        case Verb::SaveAll:
            return SaveSettings(*writer, true);
        case Verb::SaveShipping:
            return SaveSettings(*writer, false);
        case Verb::SeqSave:
            return SaveSequence(*writer);
        case Verb::LutSave:
            return SaveLut(*writer);
        case Verb::Apply:
            return Apply(text);
        case Verb::SeqLoad:
            return LoadSequence(text);
        case Verb::LutLoad:
            return LoadLut(text);
    }
    return ExitUsage;
}

}  // namespace

bool IsFileCommand(const std::string& verb) {
    return FindVerb(verb) != nullptr;
}

bool CheckFileCommand(const std::vector<std::string>& command, std::string& problem) {
    Parsed parsed;
    return Parse(command, parsed, problem);
}

int RunFileCommand(const std::vector<std::string>& command, CoreServices& services, int timeoutMs,
                   const FileCommandLink& link) {
    Parsed parsed;
    std::string problem;
    if (!Parse(command, parsed, problem)) {
        std::fprintf(stderr, "tx-camctl: %s\n", problem.c_str());
        return ExitUsage;
    }
    const InterruptCleanup cleanup;
    FileCommandRunner runner(services, parsed, timeoutMs, link);
    const int status = runner.Run();
    std::fflush(stdout);
    return status;
}

}  // namespace tx
