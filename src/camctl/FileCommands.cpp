/*
 * Runs the commands that move a file between the camera and disk: settings save, apply and verify,
 * sequencer save and load, and look-up table save and load. Parse checks a command's words against
 * the kVerbs table, and RunFileCommand hands the result to a FileCommandRunner. Run opens the
 * output or reads the whole input before it opens the link, then dispatches by verb; most paths
 * first identify the model, then read the camera or send lines through the core file functions.
 * Each outcome is mapped to an ExitStatus through FileStatus, SendStatus or TransferFailure, and a
 * query that got no answer is handed to the link's report function.
 */
#include "FileCommands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "CamCtl.h"
#include "InterruptCleanup.h"
#include "Json.h"
#include "camera/CoreServices.h"
#include "camera/ReadPlan.h"
#include "files/core/LutDataFile.h"
#include "files/core/SequenceFile.h"
#include "files/core/SettingsComparison.h"
#include "files/core/SettingsFile.h"
#include "files/core/TextFile.h"
#include "lut/core/LutTransfer.h"
#include "model/UserAControls.h"
#include "resources/DialogTemplate.h"

namespace tx {
namespace {

enum class Verb { SaveAll, SaveShipping, Apply, Verify, SeqSave, SeqLoad, LutSave, LutLoad };

// One row of kVerbs per command: which file direction it has and which of --factory, --verbose and
// a colour word it accepts.
struct VerbSpec {
    const char* word;
    Verb verb;
    bool saves;         // writes FILE; otherwise reads it
    bool takesFactory;  // the control mode decides what the command does
    bool takesVerbose;  // tells each line that was skipped, refused or not compared
    // The command's first word is R, G, B or ALL and the file is its second word.
    bool takesColour;
};
constexpr VerbSpec kVerbs[] = {
    {"save-all", Verb::SaveAll, true, true, false, false},
    {"save-shipping", Verb::SaveShipping, true, true, false, false},
    {"apply", Verb::Apply, false, true, true, false},
    {"verify", Verb::Verify, false, true, true, false},
    {"seq-save", Verb::SeqSave, true, false, false, false},
    {"seq-load", Verb::SeqLoad, false, false, true, false},
    {"lut-save", Verb::LutSave, true, false, false, true},
    {"lut-load", Verb::LutLoad, false, false, false, true},
};

// A linear scan of kVerbs; null for any other word, which is how IsFileCommand and Parse tell a
// file command apart.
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
// Case-sensitive, so "r" is refused. The loop indexes kNames up to kLutColours, so kNames needs a
// name for each colour index checked.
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

// colour keeps ALL for commands that take no colour word.
struct Parsed {
    const VerbSpec* spec = nullptr;
    bool factory = false;
    bool verbose = false;
    int colour = kAllColours;
    std::string path;
};

// Builds the tail of the usage message, e.g. verify gives " takes a file and only --factory and
// --verbose".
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
    // An option the verb does not accept is counted as an ordinary word, so "seq-save --factory f"
    // has two words and fails with "seq-save takes a file"; giving the same accepted option twice
    // is harmless.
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
    // The file is always the last word; "-" is kept as given and means standard input or output.
    parsed.path = words.back();
    if (parsed.path.empty()) {
        problem = verb + " needs a file name";
        return false;
    }
    return true;
}

class FileCommandRunner {
  public:
    // Keeps references to the parsed words and to the link functions, so both must outlive the
    // runner, as they do in RunFileCommand; the context gets the control mode as 1 with --factory
    // and 0 without.
    FileCommandRunner(CoreServices& services, const Parsed& parsed, int timeoutMs, bool json,
                      const FileCommandLink& link)
        : s_(services),
          p_(parsed),
          timeoutMs_(timeoutMs),
          json_(json),
          link_(link),
          context_{services.command, services.link,     services.status, services.params,
                   services.model,   services.platform, services.clock,  parsed.factory ? 1 : 0} {}

    int Run();

  private:
    // A -1 time-out, the command line's default, picks the caller's standard wait; a given 0 stays
    // 0.
    std::uint32_t Timeout(std::uint32_t standard) const {
        return timeoutMs_ >= 0 ? static_cast<std::uint32_t>(timeoutMs_) : standard;
    }
    // Chooses how file errors are worded and how the output file is opened: LUT data for the
    // colour commands, a camera file otherwise.
    FileKind Kind() const {
        return p_.spec->takesColour ? FileKind::LutData : FileKind::CameraFile;
    }
    // What messages call the file: its path, or standard input for "-".
    std::string InputName() const { return p_.path == "-" ? "(standard input)" : p_.path; }
    int Identify();
    int ReadCamera(CameraReading& reading);
    int FullRead();
    int SaveSettings(AtomicFileWriter& writer, bool allData);
    int SaveSequence(AtomicFileWriter& writer);
    // The colours a command works on: ALL is the model's tables (green only for monochrome).
    std::vector<int> Colours() const;
    int ReadTables(const std::vector<int>& colours, LutTables& tables);
    int SaveLut(AtomicFileWriter& writer);
    int Apply(const std::string& text);
    int Verify(const std::string& text);
    void PrintDifferences(const SettingsComparison& comparison) const;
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
    bool json_;
    const FileCommandLink& link_;
    FileContext context_;
    std::optional<LineNote> firstSilence_;
};

// Done gives 0 and a file the core could not understand gives 1. A missing answer gives 2 only
// while the device is still there; every other result, including silence after the device
// vanished, gives 3.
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

// A failed exchange is reported as the entry command `sent` going unanswered within
// kLutEntryTimeoutMs; any other result gives 3.
int FileCommandRunner::TransferFailure(TransferResult result, const std::string& sent) {
    if (result == TransferResult::Failed) {
        return link_.report(sent, kLutEntryTimeoutMs);
    }
    return ExitLinkFailed;
}

// The link is reset before the model query; on failure the report names the model query with the
// wait that was used.
int FileCommandRunner::Identify() {
    link_.reset();
    const std::uint32_t timeout = Timeout(CameraModel::kQueryTimeoutMs);
    return s_.model.Identify(timeout) ? ExitOk
                                      : link_.report(Command::FormatQuery(cmd::MD, false), timeout);
}

// As dump reads, but the first parameter that fails ends the read: a file of the tool's
// defaults, or a comparison with them, would pass for the camera's settings.
int FileCommandRunner::ReadCamera(CameraReading& reading) {
    // Reads through the same ReadCameraValues as dump, with --factory choosing the parameter set;
    // a non-negative unansweredCmdId names the query that got no answer, and a stopped read
    // without one gives 3.
    link_.reset();
    const std::uint32_t timeout = Timeout(Command::kDefaultTimeoutMs);
    reading =
        ReadCameraValues(s_.command, s_.params, s_.model, s_.platform, p_.factory, timeout, {});
    if (reading.unansweredCmdId >= 0) {
        return link_.report(Command::FormatQuery(reading.unansweredCmdId, false), timeout);
    }
    return reading.stopped ? ExitLinkFailed : ExitOk;
}

// The values read go into the database, from which the file is written.
int FileCommandRunner::FullRead() {
    // ReadCamera returns before any value is stored, so the database is changed only by a whole
    // read, and CommitDataValues runs once after every value is set.
    CameraReading reading;
    if (int status = ReadCamera(reading); status != ExitOk) {
        return status;
    }
    for (const auto& [ctrlId, value] : reading.values) {
        s_.params.SetDataValue(ctrlId, value);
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
    // True when the exposure-mode value just read from the camera is 0; only the All Data file
    // takes this flag.
    const bool exposureModeOff = s_.params.GetDataValue(userA::kExposureMode) == 0;
    return FileStatus(allData ? WriteAllDataFile(writer, context_, exposureModeOff)
                              : WriteShippingDataFile(writer, context_));
}

int FileCommandRunner::SaveSequence(AtomicFileWriter& writer) {
    if (int status = Identify(); status != ExitOk) {
        return status;
    }
    std::string unanswered;
    link_.reset();
    // On NoAnswer the core fills `unanswered` with the query that went silent, reported with the
    // sequencer query wait; --timeout does not change this wait.
    const FileResult result = WriteSequenceFile(writer, context_, &unanswered);
    if (result == FileResult::NoAnswer) {
        return link_.report(unanswered, kSequenceQueryTimeoutMs);
    }
    return FileStatus(result);
}

std::vector<int> FileCommandRunner::Colours() const {
    // ALL depends on the identified model, which is why SaveLut and LoadLut identify the camera
    // only when ALL was asked for.
    return p_.colour != kAllColours ? std::vector<int>{p_.colour} : ModelLutColours(s_.model);
}

// Each table goes into the slot of its colour index; the link is reset before every table and the
// first failure ends the read.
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
    // The first line that went silent is kept whatever --verbose says, for SendStatus to report.
    if (note.silentAfterMs > 0 && !firstSilence_) {
        firstSilence_ = note;
    }
    // Without --verbose only malformed lines are told.
    if (!p_.verbose && note.kind != LineNote::Kind::Malformed) {
        return;
    }
    // Indexed by the kind's numeric value, so the words must follow the order of LineNote::Kind.
    static const char* const kSentWords[] = {"skipped", "not sent", "refused"};
    // verify reads the file without sending it, so every kind is told as not compared.
    const char* what =
        p_.spec->verb == Verb::Verify ? "not compared" : kSentWords[static_cast<int>(note.kind)];
    link_.say("line " + std::to_string(note.line) + " " + QuotedLine(note.text) + ": " + what +
              ": " + note.reason);
}

// When every line was handled but one was refused: if the first refusal was a silence, the
// no-answer message for the first silent line is printed and the status is 2; otherwise it is 1.
int FileCommandRunner::SendStatus(FileResult result, const LineSendSummary& summary) const {
    if (result != FileResult::Done) {
        return FileStatus(result);
    }
    if (summary.refused > 0) {
        if (summary.firstRefusalWasSilence && firstSilence_) {
            link_.say(NoAnswerText(firstSilence_->text, firstSilence_->silentAfterMs));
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
    // The counts are said even when the apply failed part way.
    link_.say(std::to_string(summary.completed) + " lines applied, " +
              std::to_string(summary.skipped) + " skipped, " + std::to_string(summary.refused) +
              " refused");
    const int status = SendStatus(result, summary);
    if (!summary.otherModel.empty()) {
        link_.say("warning: the file names the model " + summary.otherModel + ", the camera is " +
                  s_.model.modelName +
                  "; its model line was not sent (only --factory writes the model id)");
        // A file for another model turns an otherwise successful apply into 1; a failure status is
        // kept as it is.
        return status == ExitOk ? ExitCameraError : status;
    }
    return status;
}

int FileCommandRunner::Verify(const std::string& text) {
    if (int status = Identify(); status != ExitOk) {
        return status;
    }
    CameraReading reading;
    // Unlike FullRead, the values read stay in `reading` and never reach the database.
    if (int status = ReadCamera(reading); status != ExitOk) {
        return status;
    }
    const SettingsComparison comparison = CompareSettings(text, reading.values, context_);
    PrintDifferences(comparison);
    link_.say(std::to_string(comparison.compared) + " values compared, " +
              std::to_string(comparison.differences.size()) + " different, " +
              std::to_string(comparison.skipped + comparison.malformed) + " lines not compared");
    return comparison.Equal() ? ExitOk : ExitCameraError;
}

void FileCommandRunner::PrintDifferences(const SettingsComparison& comparison) const {
    QJsonArray differences;
    for (const SettingsDifference& d : comparison.differences) {
        const ControlLabel label = LabelOfControl(d.page, d.ctrlId);
        if (json_) {
            // The camera side is null when the camera did not read that parameter; otherwise both
            // sides are numbers or both are text, as the difference says.
            auto value = [&d](bool file) -> QJsonValue {
                if (!file && !d.cameraRead) {
                    return QJsonValue::Null;
                }
                if (d.numeric) {
                    return file ? d.fileNumber : d.cameraNumber;
                }
                return JsonText(file ? d.fileText : d.cameraText);
            };
            differences.append(QJsonObject{{"line", d.line},
                                           {"name", JsonText(d.name)},
                                           {"label", JsonTextOrNull(label.label)},
                                           {"page", JsonTextOrNull(label.dialog)},
                                           {"file", value(true)},
                                           {"camera", value(false)}});
            continue;
        }
        std::printf("%s\n", d.Text(label.label, label.dialog).c_str());
    }
    // With --json one document is printed after all differences, even when there are none.
    if (json_) {
        PrintJson(QJsonObject{{"port", JsonText(link_.portLabel())},
                              {"model", JsonText(s_.model.modelName)},
                              {"file", JsonText(InputName())},
                              {"equal", comparison.Equal()},
                              {"compared", comparison.compared},
                              {"skipped", comparison.skipped},
                              {"malformed", comparison.malformed},
                              {"differences", differences}});
    }
}

int FileCommandRunner::LoadSequence(const std::string& text) {
    SequenceSendSummary summary;
    const FileResult result =
        ReadSequence(TextSource::Memory(text, InputName()), context_, nullptr, &summary);
    link_.say(std::to_string(summary.completed) + " lines completed, " +
              std::to_string(summary.refused) + " refused, " + std::to_string(summary.skipped) +
              " too long to send");
    const int status = SendStatus(result, summary);
    // Lines too long to send turn an otherwise successful load into 1.
    return status == ExitOk && summary.skipped > 0 ? ExitCameraError : status;
}

int FileCommandRunner::LoadLut(const std::string& text) {
    // The whole file is judged before anything is sent.
    LutTables fromFile{};
    int dataLines = 0;
    // dataLines is the number of table rows the file held; nothing is sent if the file cannot be
    // read whole.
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
    // A short file is merged into the camera's tables: with 100 rows, entries 0 to 99 come from
    // the file and the rest are read back from the camera for each colour. A file with kLutEntries
    // rows or more needs no read.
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
        // Set by WriteLutTable to the entry that failed, so the report can show that entry's
        // command and level.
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
        // The writer is emplaced only for saving commands; every verb that dereferences it below
        // has `saves` set in kVerbs.
        writer.emplace(p_.path);
        if (!OpenForWriting(*writer, s_.platform, Kind())) {
            return ExitLinkFailed;
        }
    } else {
        std::string error;
        // The whole input, standard input included, is read into `text` here; a failure is shown
        // in the file kind's wording and gives 3.
        if (!ReadInput(p_.path, InputKind::AnyInput, text, error)) {
            ShowCannotOpen(s_.platform, Kind(), InputName(), error);
            return ExitLinkFailed;
        }
    }
    if (!link_.openLink()) {
        return ExitLinkFailed;
    }
    // Set only once the link is open, and captures the runner, which outlives every core call made
    // through the context.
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
        case Verb::Verify:
            return Verify(text);
        case Verb::SeqLoad:
            return LoadSequence(text);
        case Verb::LutLoad:
            return LoadLut(text);
    }
    // Reached only by a Verb the switch does not handle.
    return ExitUsage;
}

}  // namespace

bool IsFileCommand(const std::string& verb) {
    return FindVerb(verb) != nullptr;
}

// Checks the words without running anything; the parsed result is thrown away.
bool CheckFileCommand(const std::vector<std::string>& command, std::string& problem) {
    Parsed parsed;
    return Parse(command, parsed, problem);
}

int RunFileCommand(const std::vector<std::string>& command, CoreServices& services, int timeoutMs,
                   bool json, const FileCommandLink& link) {
    Parsed parsed;
    std::string problem;
    if (!Parse(command, parsed, problem)) {
        // Unlike UsageError, this message carries no --help hint.
        std::fprintf(stderr, "tx-camctl: %s\n", problem.c_str());
        return ExitUsage;
    }
    // Held for the whole run and destroyed after the runner's work returns.
    const InterruptCleanup cleanup;
    FileCommandRunner runner(services, parsed, timeoutMs, json, link);
    const int status = runner.Run();
    // Standard output is flushed before the status is handed back.
    std::fflush(stdout);
    return status;
}

}  // namespace tx
