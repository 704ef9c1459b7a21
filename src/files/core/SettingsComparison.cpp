/*
 * Compares a settings file's text with values already read from the camera, without sending
 * anything. Each line is judged by JudgeSettingsLine. Skipped, malformed, device-version and
 * table-entry lines are only tallied; the model line and parameter lines are kept, and a later
 * line for the same control or for the model replaces an earlier one. Each kept line then becomes
 * a SettingsDifference, recorded only when it disagrees with the camera (or the model name) or the
 * camera value was not read.
 */
#include "files/core/SettingsComparison.h"

#include <map>

#include "camera/CameraModel.h"
#include "files/core/SettingsFile.h"
#include "files/core/TextFile.h"
#include "model/ParamDatabase.h"
#include "protocol/Command.h"

namespace tx {
namespace {

// The model line's key in `heldAt`, next to the control ids of parameter lines.
constexpr int kModelKey = -1;

// A kept line: its line number, set to 0 once a later line replaced it, and its verdict.
struct Compared {
    int line;
    SettingsLine judged;
};

}  // namespace

std::string SettingsDifference::FileValue() const {
    return numeric ? std::to_string(fileNumber) : fileText;
}

std::string SettingsDifference::CameraValue() const {
    if (!cameraRead) {
        return "(not read)";
    }
    return numeric ? std::to_string(cameraNumber) : cameraText;
}

std::string SettingsDifference::FileLine() const {
    return name + "=" + FileValue();
}

std::string SettingsDifference::Text(const std::string& label, const std::string& pageTitle) const {
    std::string text = name + ": file " + FileValue() + ", camera " + CameraValue();
    if (!pageTitle.empty()) {
        // With label "Gain" and page title "Basic" this adds "  (Gain, Basic)"; without a label it
        // adds "  (Basic)"; an empty page title adds nothing.
        text += "  (" + (label.empty() ? pageTitle : label + ", " + pageTitle) + ")";
    }
    return text;
}

SettingsComparison CompareSettings(const std::string& text, const CameraValues& camera,
                                   FileContext& context) {
    SettingsComparison result;
    LineSendSummary summary;
    LineTally tally(context, summary);
    // The line that holds for each row (and for the model), in the order of the file.
    std::vector<Compared> held;
    std::map<int, std::size_t> heldAt;
    LineReader reader(kSettingsLineLimit);
    // The text is read from memory, so there is no open failure to report.
    reader.OpenText(text);
    std::string line;
    while (reader.Next(line)) {
        ++result.lines;
        const int number = reader.LineNumber();
        SettingsLine judged = JudgeSettingsLine(line, reader.Overlong(), context.params,
                                                context.model, context.controlMode);
        switch (judged.kind) {
            case SettingsLine::Kind::Skipped:
                tally.Skipped(number, line, judged.reason);
                continue;
            case SettingsLine::Kind::Malformed:
                tally.Malformed(number, line, judged.reason);
                continue;
            case SettingsLine::Kind::DeviceVersion:
            case SettingsLine::Kind::TableEntry:
                tally.Skipped(number, line,
                              Command::GetCommandName(judged.cmdId) +
                                  " is sent to the camera, not kept: not compared");
                continue;
            case SettingsLine::Kind::ModelLine:
            case SettingsLine::Kind::Parameter:
                break;
        }
        const int key = judged.kind == SettingsLine::Kind::ModelLine ? kModelKey : judged.ctrlId;
        if (auto it = heldAt.find(key); it != heldAt.end()) {
            held[it->second].line = 0;  // a later line holds
        }
        heldAt[key] = held.size();
        held.push_back({number, std::move(judged)});
    }
    for (const Compared& entry : held) {
        if (entry.line == 0) {
            continue;
        }
        ++result.compared;
        const SettingsLine& judged = entry.judged;
        SettingsDifference difference;
        difference.line = entry.line;
        difference.cmdId = judged.cmdId;
        difference.name = Command::GetCommandName(judged.cmdId);
        if (judged.kind == SettingsLine::Kind::ModelLine) {
            difference.numeric = false;
            difference.fileText = judged.text;
            difference.cameraText = context.model.modelName;
            // The model is compared by name, as text.
            if (difference.fileText != difference.cameraText) {
                result.differences.push_back(std::move(difference));
            }
            continue;
        }
        difference.ctrlId = judged.ctrlId;
        difference.page = context.params.PageOf(context.params.CtrlId2TblIndex(judged.ctrlId));
        difference.fileNumber = judged.value;
        const auto value = camera.find(judged.ctrlId);
        // A control the camera values lack is always listed, shown as "(not read)".
        difference.cameraRead = value != camera.end();
        difference.cameraNumber = difference.cameraRead ? value->second : 0;
        if (!difference.cameraRead || difference.cameraNumber != difference.fileNumber) {
            result.differences.push_back(std::move(difference));
        }
    }
    result.skipped = summary.skipped;
    // Only Malformed raises `refused` here, since no line is sent, so it counts the malformed
    // lines.
    result.malformed = summary.refused;
    return result;
}

}  // namespace tx
