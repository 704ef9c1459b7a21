#pragma once
// The menu's file commands: choosing the file, then reading or writing it with the core's file
// code. Settings files start in the folder last used for one ("Camera File Path"); sequence and
// LUT files start in the working directory and remember nothing.

#include <optional>
#include <string>

#include "files/core/FileContext.h"

namespace tx {

class FileFlowHost;
struct FileRequest;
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

    ToolServices& services_;
    FileFlowHost& host_;
};

}  // namespace tx
