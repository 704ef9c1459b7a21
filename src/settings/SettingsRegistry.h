#pragma once
// The settings the tool keeps from one run to the next, addressed by a small value index.
// Every failure is silent: reads give their defaults and the tool runs on.

#include <string>

namespace tx {

class SettingsStore;

enum SettingIndex : int {
    kShutdownStatus = 0,
    kCommunicationMode = 1,
    kBaudrate = 2,
    kComPortNo = 3,
    kCameraLink2000Index = 4,
    kCameraLink2001Index = 5,
    kCameraLinkV11Index = 6,
    kControlMode = 7,
    kCameraFilePath = 8,
    kCommandLogFilePath = 9,
    kSettingCount = 10,
};

class SettingsRegistry {
  public:
    explicit SettingsRegistry(SettingsStore& store) : store_(store) {}

    // The window tool's run: reads the previous shutdown status and marks this run as going on.
    // Tools that only read settings (tx-camctl) leave the marker alone.
    void BeginRun();

    static const char* ValueName(int index);

    bool ReadInt(int index, int defaultValue, int& value);
    bool WriteInt(int index, int value);
    // The stored folder when it still names an existing file or folder, else the current
    // working directory and false.
    bool ReadFolder(int index, std::string& folder);
    bool WriteString(int index, const std::string& text);
    bool PreviousShutdownWasClean() const { return previousShutdownStatus_ == 1; }
    // Written last at the end of a normal run.
    void MarkCleanShutdown() { WriteInt(kShutdownStatus, 1); }

    // The tty device behind a COM name ("COM1".."COM16").
    std::string SerialDevicePath(const std::string& comName);
    bool SetSerialDevicePath(const std::string& comName, const std::string& path);

    // A chosen file's folder: its full name up to, not including, its last '/'.
    static std::string FolderOf(const std::string& fileName);

    // Each write is saved at once, except while a Batch lives: the writes made meanwhile are
    // saved together, once, when it ends (the link settings, the control mode and the
    // clean-shutdown marker at the end of a run).
    class Batch {
      public:
        explicit Batch(SettingsRegistry& settings) : settings_(settings) { ++settings_.batch_; }
        ~Batch() { settings_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SettingsRegistry& settings_;
    };

  private:
    // Sets a value, and saves it unless a batch is open.
    bool Store(const std::string& key, const std::string& value);
    void EndBatch();

    SettingsStore& store_;
    int previousShutdownStatus_ = 0;
    int batch_ = 0;
    bool unsaved_ = false;
};

// The working directory: where a file dialog starts when the tool keeps no folder of its own.
std::string CurrentDirectory();

}  // namespace tx
