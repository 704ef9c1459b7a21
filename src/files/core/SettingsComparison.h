#pragma once
// A settings file compared with the camera, line by line as the file would be applied: the lines
// that applying it skips in this control mode and for this model are skipped here too, and of
// two lines of one parameter the later one holds, as it would in the camera. tx-camctl's verify
// and the window tool's comparison with a file share it.

#include <string>
#include <vector>

#include "camera/ReadPlan.h"
#include "files/core/FileContext.h"

namespace tx {

struct SettingsDifference {
    int line = 0;  // the file's line that holds, counted from 1
    int cmdId = -1;
    int ctrlId = -1;  // the row; -1 for the model line
    int page = 0;     // the dialog resource of the page that shows the row, 0 for none
    std::string name;
    // A parameter's values are numbers; the model line's are model names.
    bool numeric = true;
    int fileNumber = 0;
    int cameraNumber = 0;
    std::string fileText;
    std::string cameraText;
    bool cameraRead = true;  // false: the reading holds no value of the row

    // The values as a line of the file writes them; "(not read)" for a camera value not read.
    std::string FileValue() const;
    std::string CameraValue() const;
    // The line that gives the camera the file's value ("PE=100").
    std::string FileLine() const;
    // "PE: file 100, camera 5000  (Exposure Time, User A)", with what the window tool calls the
    // parameter and its page where it shows it.
    std::string Text(const std::string& label, const std::string& pageTitle) const;
};

struct SettingsComparison {
    std::vector<SettingsDifference> differences;  // in the order of their lines
    int lines = 0;
    int compared = 0;   // parameters and the model compared, each once
    int skipped = 0;    // lines applying the file would not send, or would send without keeping
    int malformed = 0;  // lines the file got wrong, which applying it refuses

    bool Equal() const { return differences.empty() && malformed == 0; }
};

// Compares the settings file `text` with `camera`, the camera's values of the full-read rows,
// and with the model `context.model`. `context.lineNotes` is told about every line that is not
// compared. A command without a database row shows ToCtrlId's message, as applying it would.
SettingsComparison CompareSettings(const std::string& text, const CameraValues& camera,
                                   FileContext& context);

}  // namespace tx
