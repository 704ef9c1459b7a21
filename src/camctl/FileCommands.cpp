#include "FileCommands.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "CamCtl.h"
#include "camera/CoreServices.h"
#include "camera/ReadPlan.h"
#include "camera/SilenceRule.h"
#include "files/core/LutDataFile.h"
#include "files/core/SequenceFile.h"
#include "files/core/SettingsFile.h"
#include "lut/core/LutTransfer.h"

namespace tx {
namespace {

constexpr int kCtrlExposureMode = 1942;

enum class Verb { SaveAll, SaveShipping, Apply, SeqSave, SeqLoad, LutSave, LutLoad };

struct VerbSpec {
    const char* word;
    Verb verb;
    bool takesFactory;  // the control mode decides what the command does
    bool takesColour;
};
constexpr VerbSpec kVerbs[] = {
    {"save-all", Verb::SaveAll, true, false},  {"save-shipping", Verb::SaveShipping, true, false},
    {"apply", Verb::Apply, true, false},       {"seq-save", Verb::SeqSave, false, false},
    {"seq-load", Verb::SeqLoad, false, false}, {"lut-save", Verb::LutSave, false, true},
    {"lut-load", Verb::LutLoad, false, true},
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
    int colour = kAllColours;
    std::string path;
};

bool Parse(const std::vector<std::string>& command, Parsed& parsed, std::string& problem) {
    parsed.spec = FindVerb(command.empty() ? std::string() : command[0]);
    if (parsed.spec == nullptr) {
        problem = "not a file command";
        return false;
    }
    const std::string verb = parsed.spec->word;
    std::vector<std::string> words;
    for (std::size_t i = 1; i < command.size(); ++i) {
        if (command[i] == "--factory" && parsed.spec->takesFactory) {
            parsed.factory = true;
        } else {
            words.push_back(command[i]);
        }
    }
    const std::size_t wanted = parsed.spec->takesColour ? 2 : 1;
    if (words.size() != wanted) {
        problem = verb + (parsed.spec->takesColour    ? " takes R, G, B or ALL and a file"
                          : parsed.spec->takesFactory ? " takes a file and only --factory"
                                                      : " takes a file");
        return false;
    }
    if (parsed.spec->takesColour && !ParseColour(words[0], parsed.colour)) {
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
                      const ExchangeFailure& failure)
        : s_(services),
          p_(parsed),
          timeoutMs_(timeoutMs),
          failure_(failure),
          context_{services.command, services.link,     services.status, services.params,
                   services.model,   services.platform, services.clock,  parsed.factory ? 1 : 0} {}

    int Run();

  private:
    std::uint32_t Timeout(std::uint32_t standard) const {
        return timeoutMs_ >= 0 ? static_cast<std::uint32_t>(timeoutMs_) : standard;
    }
    int Identify();
    int FullRead();
    int SaveSettings(bool allData);
    int Apply();
    int SaveSequence();
    int LoadSequence();
    // The colours a command works on: ALL is the model's tables (green only for monochrome).
    std::vector<int> Colours() const;
    int ReadTables(const std::vector<int>& colours, LutTables& tables);
    int SaveLut();
    int LoadLut();
    static int FileStatus(FileResult result);
    int TransferStatus(TransferResult result) const;

    CoreServices& s_;
    const Parsed& p_;
    int timeoutMs_;
    const ExchangeFailure& failure_;
    FileContext context_;
};

int FileCommandRunner::FileStatus(FileResult result) {
    switch (result) {
        case FileResult::Done:
            return ExitOk;
        case FileResult::FormatError:
            return ExitCameraError;
        case FileResult::NoAnswer:
            return ExitTimeout;
        case FileResult::CannotOpen:
        case FileResult::WriteFailed:
        case FileResult::Stopped:
            break;
    }
    return ExitLinkFailed;
}

int FileCommandRunner::TransferStatus(TransferResult result) const {
    switch (result) {
        case TransferResult::Done:
            return ExitOk;
        case TransferResult::Failed:
            return failure_.status();
        case TransferResult::Stopped:
            break;
    }
    return ExitLinkFailed;
}

int FileCommandRunner::Identify() {
    failure_.reset();
    return s_.model.Identify(Timeout(CameraModel::kQueryTimeoutMs)) ? ExitOk : failure_.status();
}

// As dump reads, but the values go into the database, and the first parameter that fails ends
// the read: a file of the tool's defaults would pass for the camera's settings.
int FileCommandRunner::FullRead() {
    // Its first time-out ends it, and says so.
    SilenceRule silence(s_.command, s_.link, s_.status, s_.platform, 1);
    for (int row : FullReadRows(s_.params, s_.model, p_.factory)) {
        const ParamEntry& entry = s_.params.Row(row);
        failure_.reset();
        int value = 0;
        if (!s_.command.QueryValue(entry.cmdId, value, Timeout(Command::kDefaultTimeoutMs))) {
            silence.Stopped();
            return failure_.status();
        }
        s_.params.SetDataValue(entry.ctrlId, value);
        if (s_.command.TransferStopped()) {
            return ExitLinkFailed;
        }
    }
    s_.params.CommitDataValues();
    return ExitOk;
}

int FileCommandRunner::SaveSettings(bool allData) {
    if (int status = Identify(); status != ExitOk) {
        return status;
    }
    if (int status = FullRead(); status != ExitOk) {
        return status;
    }
    const bool exposureModeOff = s_.params.GetDataValue(kCtrlExposureMode) == 0;
    return FileStatus(allData ? WriteAllDataFile(p_.path, context_, exposureModeOff)
                              : WriteShippingDataFile(p_.path, context_));
}

int FileCommandRunner::Apply() {
    if (int status = Identify(); status != ExitOk) {
        return status;
    }
    SettingsApplySummary summary;
    const FileResult result = ReadSettingsFile(p_.path, context_, nullptr, &summary);
    if (result == FileResult::CannotOpen) {
        return FileStatus(result);
    }
    std::fprintf(stderr, "tx-camctl: %d lines applied, %d skipped, %d refused\n", summary.completed,
                 summary.skipped, summary.refused);
    if (result != FileResult::Done) {
        return FileStatus(result);
    }
    if (summary.refused > 0) {
        return summary.firstRefusalWasSilence ? ExitTimeout : ExitCameraError;
    }
    return ExitOk;
}

int FileCommandRunner::SaveSequence() {
    if (int status = Identify(); status != ExitOk) {
        return status;
    }
    return FileStatus(WriteSequenceFile(p_.path, context_));
}

int FileCommandRunner::LoadSequence() {
    SequenceSendSummary summary;
    const FileResult result = ReadSequenceFile(p_.path, context_, nullptr, &summary);
    if (result == FileResult::CannotOpen) {
        return FileStatus(result);
    }
    std::fprintf(stderr, "tx-camctl: %d lines completed, %d refused, %d too long to send\n",
                 summary.completed, summary.refused, summary.skipped);
    if (result != FileResult::Done) {
        return FileStatus(result);
    }
    if (summary.refused > 0) {
        return summary.firstRefusalWasSilence ? ExitTimeout : ExitCameraError;
    }
    return summary.skipped > 0 ? ExitCameraError : ExitOk;
}

std::vector<int> FileCommandRunner::Colours() const {
    return p_.colour != kAllColours ? std::vector<int>{p_.colour} : ModelLutColours(s_.model);
}

int FileCommandRunner::ReadTables(const std::vector<int>& colours, LutTables& tables) {
    for (int colour : colours) {
        failure_.reset();
        const TransferResult result =
            ReadLutTable(s_.command, s_.platform, colour, tables[static_cast<std::size_t>(colour)]);
        if (result != TransferResult::Done) {
            return TransferStatus(result);
        }
    }
    return ExitOk;
}

int FileCommandRunner::SaveLut() {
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
    return FileStatus(WriteLutDataFile(p_.path, tables, s_.platform));
}

int FileCommandRunner::LoadLut() {
    // The whole file is judged before anything is sent.
    LutTables fromFile{};
    int dataLines = 0;
    const FileResult read = ReadLutDataFile(p_.path, fromFile, s_.platform, &dataLines);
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
        failure_.reset();
        const TransferResult result = WriteLutTable(s_.command, s_.platform, colour,
                                                    tables[static_cast<std::size_t>(colour)]);
        if (result != TransferResult::Done) {
            return TransferStatus(result);
        }
    }
    return ExitOk;
}

int FileCommandRunner::Run() {
    switch (p_.spec->verb) {
        case Verb::SaveAll:
            return SaveSettings(true);
        case Verb::SaveShipping:
            return SaveSettings(false);
        case Verb::Apply:
            return Apply();
        case Verb::SeqSave:
            return SaveSequence();
        case Verb::SeqLoad:
            return LoadSequence();
        case Verb::LutSave:
            return SaveLut();
        case Verb::LutLoad:
            return LoadLut();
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
                   const ExchangeFailure& failure) {
    Parsed parsed;
    std::string problem;
    if (!Parse(command, parsed, problem)) {
        std::fprintf(stderr, "tx-camctl: %s\n", problem.c_str());
        return ExitUsage;
    }
    FileCommandRunner runner(services, parsed, timeoutMs, failure);
    const int status = runner.Run();
    std::fflush(stdout);
    return status;
}

}  // namespace tx
