#pragma once
// What the communication dialog asks of the main dialog after it changed the link or loaded a
// flash area, and for its two file buttons. An adapter of the window tool provides it over the
// main dialog's parts; the dialog never sees the main dialog itself.

namespace tx {

class CommunicationHost {
  public:
    virtual ~CommunicationHost() = default;

    // The link was opened, or the port search found the camera: the camera counts as reached
    // (the start-up sequence's link and port-search flags).
    virtual void MarkLinkEstablished() = 0;
    // Tabs, menu and factory controls for the control mode; writes what is pending.
    virtual void ApplyControlMode() = 0;
    // Reads every parameter from the camera again and shows it.
    virtual void ReloadAll() = 0;
    // The page-side initialisation after a connection.
    virtual void InitPageContents() = 0;
    // The settings-file flows: save with all data, and open.
    virtual void SaveAllData() = 0;
    virtual void OpenSettingsFile() = 0;
};

}  // namespace tx
