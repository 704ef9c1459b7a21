#pragma once
// The menu's file commands: choosing the file, then reading or writing it with the core's file
// code. Settings files start in the folder last used for one ("Camera File Path"); sequence and
// LUT files start in the working directory and remember nothing.

#include <optional>
#include <string>

#include "files/core/FileContext.h"
#include "files/qt/CSettingsCompareDialog.h"

namespace tx {

class FileFlowHost;
class FilePageHooks;
struct FileRequest;
struct TextSource;
class ToolServices;

class FileFlows {
  public:
    FileFlows(ToolServices& services, FileFlowHost& host) : services_(services), host_(host) {}

    // "File(&F)" > "&Open", and the communication dialog's "Read To FIle....".
    void OpenSettingsFile();
    // "&Save as" > "All Data", and the communication dialog's "Write To File...".
    void SaveAllData();
    // "&Save as" > "Shipping Data".
    void SaveShippingData();
    // "Compare with file…": reads the camera and shows where it differs from a settings file,
    // whose values can then be applied row by row.
    void CompareWithFile();
    // "Sequence(&Q)" > "&Open Sequence File" and "&Save Sequence File".
    void OpenSequenceFile();
    void SaveSequenceFile();
    // "LUT(&L)" > "&Open LUT file" and "&Save LUT file".
    void OpenLutFile();
    void SaveLutFile();

  private:
    FileContext Context();
    std::optional<std::string> Choose(const FileRequest& request);
    // The settings-file dialogs: they start in the folder of the last settings file, and the
    // folder of the file chosen is kept, whatever came of reading or writing it.
    void SettingsFileFlow(bool open, FileResult (*action)(const std::string&, FileFlows&));
    // Applies a settings file's text as "&Open" does, and tells what the file got wrong.
    // The pages follow through `hooks`.
    FileResult ApplySettings(const TextSource& source, const std::string& path,
                             FilePageHooks& hooks);
    FileResult Compare(const std::string& path);
    // Sends the file lines of `chosen` as a settings file is applied, and reads their rows
    // back.
    CSettingsCompareDialog::AfterApply ApplyDifferences(
        const std::vector<SettingsDifference>& chosen, const std::string& path);

    ToolServices& services_;
    FileFlowHost& host_;
};

}  // namespace tx
