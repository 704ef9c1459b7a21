#pragma once
// The window tool as a test drives it: its own settings folder, the simulated camera on a
// pseudo-terminal with a traffic log, a prompter that records message boxes and answers from a
// script, and a clock whose sleeps do not wait.

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "ui/qt/Prompter.h"

namespace txsim {
class PtyServer;
}

namespace tx {
class CCtrlToolDlg;
class QtSettingsStore;
class ToolServices;
class CTabSheetDialog;
}  // namespace tx

namespace txtest {

class TestPrompter final : public tx::Prompter {
  public:
    struct Box {
        std::string text;
        std::string caption;
        tx::MsgIcon icon;
        tx::MsgButtons buttons;
    };
    tx::MsgAnswer Ask(QWidget* parent, const tx::MessageRequest& request) override;
    // A notice is recorded among the boxes and stays up until the tool takes it away.
    void Notify(QWidget* parent, const tx::MessageRequest& request) override;
    void CloseNotice() override;
    std::optional<std::string> ChooseFile(QWidget* parent, const tx::FileRequest& request) override;

    std::vector<std::string> Texts() const;

    std::vector<Box> boxes;
    // The text of the notice shown now; empty when none is.
    std::string notice;
    int noticesClosed = 0;
    std::deque<tx::MsgAnswer> answers;  // for Yes/No boxes; Yes when empty
    // Runs while a box is up, as a user acting in the meantime would.
    std::function<void(const Box&)> whileAsking;
    // The file dialogs asked for, and the files chosen in them, in order; cancelled when empty.
    std::vector<tx::FileRequest> fileRequests;
    std::deque<std::string> files;
};

// Real time where the camera is involved, none where the tool only pauses.
class SleeplessClock final : public tx::Clock {
  public:
    std::uint32_t TickMs() override { return real_.TickMs() + offset_; }
    void SleepMs(std::uint32_t ms) override {
        offset_ += ms;
        sleeps.push_back(ms);
    }
    void WaitForArrival(tx::ArrivalSignal* signal, std::uint64_t seen, std::uint32_t ms) override {
        if (instantWaits) {
            offset_ += ms;
            return;
        }
        real_.WaitForArrival(signal, seen, ms);
    }

    std::vector<std::uint32_t> sleeps;
    // Waits for the camera end at once, as if their time had passed: for a camera that has
    // fallen silent, whose time-outs then cost no real time.
    bool instantWaits = false;

  private:
    tx::SteadyClock real_;
    std::uint32_t offset_ = 0;
};

struct HarnessOptions {
    std::string model = "TX-7340C-NRLX";
    int controlMode = 0;
    bool cameraAnswers = true;  // false: the camera takes every line and never answers
    bool fakeClock = false;     // time-outs run at once; only for a camera that never answers
    std::string device;         // the serial device; empty: the simulated camera's
    // The serial device is a symbolic link to the simulated camera's, as tx-camsim --link
    // makes it, so that a camera stopped and started again is found at the same path.
    bool linkedDevice = false;
    std::uint32_t hangupMs = 0;  // the camera's line hangs up this long after the first byte
    bool overlong = false;       // replies are preceded by 1100 bytes without a line feed
};

class ToolHarness {
  public:
    explicit ToolHarness(HarnessOptions options = {});
    ~ToolHarness();

    // Builds the services and the main dialog without initialising it.
    tx::CCtrlToolDlg& Prepare();
    // Prepares when that has not been done, then runs the dialog's initialisation.
    tx::CCtrlToolDlg& Start();
    tx::CCtrlToolDlg& Dialog() { return *dialog_; }
    tx::ToolServices& Services() { return *services_; }
    txsim::PtyServer& Camera() { return *camera_; }
    tx::QtSettingsStore& Store() { return *store_; }

    // Lines the camera received, in order.
    std::vector<std::string> Received() const;
    // From now on ReceivedSinceMark() starts here.
    void Mark();
    std::vector<std::string> ReceivedSinceMark() const;
    // Waits (up to a few seconds) until the camera has received at least n lines.
    void WaitForReceived(std::size_t n) const;

    std::optional<std::int32_t> CameraValue(const std::string& mnemonic);

    // The camera goes away (its line hangs up) and comes back at the same device path.
    void StopCamera();
    void StartCamera();
    // The device path the tool opens.
    std::string DevicePath() const;
    // Runs the event loop until `done` holds or `ms` have passed; whether it holds.
    static bool ProcessEventsUntil(const std::function<bool()>& done, int ms);

    // The page's control, cast.
    template <typename T>
    T* Control(int ctrlId) const;
    QWidget* Widget(int ctrlId) const;

    TestPrompter prompter;
    SleeplessClock clock;
    tx::FakeClock fakeClock;
    QString settingsDir;

  private:
    HarnessOptions options_;
    std::string logPath_;
    std::unique_ptr<txsim::PtyServer> camera_;
    std::unique_ptr<tx::QtSettingsStore> store_;
    std::unique_ptr<tx::ToolServices> services_;
    std::unique_ptr<tx::CCtrlToolDlg> dialog_;
    std::size_t mark_ = 0;
};

template <typename T>
T* ToolHarness::Control(int ctrlId) const {
    return qobject_cast<T*>(Widget(ctrlId));
}

// The lines a simulated camera received, in order, from its traffic log.
std::vector<std::string> ReceivedLines(const std::string& trafficLog);

// The mnemonic queries of a full read of `model`, in table order, computed from the database's
// rows and the model's exclusions.
std::vector<std::string> ExpectedFullRead(const std::string& model, bool factoryMode);

// The mnemonics of one sequence entry's fields that `model` reads and writes, in their order
// ("SQF", "SQNI", ...), and the queries of reading entry `entry` ("SQF5?", ...).
std::vector<std::string> SequenceEntryFields(const std::string& model);
std::vector<std::string> ExpectedSequenceEntryRead(const std::string& model, int entry);

}  // namespace txtest
