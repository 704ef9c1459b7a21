/*
 * Builds a test's world for the Qt tool and reads back what happened in it. The constructor makes
 * a private temporary folder, points the tool's settings there, starts a simulated camera on a
 * pseudo-terminal that logs its traffic into that folder, and seeds the settings so the tool opens
 * that camera's device. Prepare builds the services and dialog once, and Start then initialises
 * the dialog. The camera's received lines are read back from the "RX " lines of the log, and Mark
 * and ReceivedSinceMark narrow them to a window. The free functions work out the query lists a
 * model is expected to send.
 */
#include "ToolHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/qt/CCtrlToolDlg.h"
#include "engine/CameraEngine.h"
#include "engine/PtyServer.h"
#include "model/ParamDatabase.h"
#include "pages/qt/CTabSheetDialog.h"
#include "protocol/Command.h"
#include "settings/qt/QtSettingsStore.h"
#include "support/ScriptedPlatform.h"
#include "ui/qt/ToolServices.h"

namespace txtest {

// Each box is recorded before anything else, and the whileAsking hook sees it while it is up. An
// Ok-only box answers Ok without taking a scripted answer. Any other box takes the next entry of
// `answers`, or Yes once they run out.
tx::MsgAnswer TestPrompter::Ask(QWidget*, const tx::MessageRequest& request) {
    boxes.push_back({request.text, request.caption, request.icon, request.buttons});
    if (whileAsking) {
        whileAsking(boxes.back());
    }
    if (request.buttons == tx::MsgButtons::Ok) {
        return tx::MsgAnswer::Ok;
    }
    if (answers.empty()) {
        return tx::MsgAnswer::Yes;
    }
    const tx::MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

// A notice is recorded as an Ok box. A second notice replaces the first one's text without
// counting a close.
void TestPrompter::Notify(QWidget*, const tx::MessageRequest& request) {
    boxes.push_back({request.text, request.caption, request.icon, tx::MsgButtons::Ok});
    notice = request.text;
}

// Only a notice that is showing is counted, so repeated calls after one notice add one close.
void TestPrompter::CloseNotice() {
    if (!notice.empty()) {
        notice.clear();
        ++noticesClosed;
    }
}

// The request is recorded even when the dialog ends up cancelled, which is the nullopt case when
// no files are queued.
std::optional<std::string> TestPrompter::ChooseFile(QWidget*, const tx::FileRequest& request) {
    fileRequests.push_back(request);
    if (files.empty()) {
        return std::nullopt;
    }
    std::string chosen = files.front();
    files.pop_front();
    return chosen;
}

std::vector<std::string> TestPrompter::Texts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes) {
        texts.push_back(box.text);
    }
    return texts;
}

// mkdtemp fills in the X's of `pattern` in place, and `dir` points into that local array. It is
// therefore copied into settingsDir and logPath_ here.
ToolHarness::ToolHarness(HarnessOptions options) : options_(std::move(options)) {
    char pattern[] = "/tmp/txwidget-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (dir == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    settingsDir = QString::fromLatin1(dir);
    // The tool's saved settings live in this test's own folder, never the user's.
    ::setenv("XDG_CONFIG_HOME", dir, 1);
    // Both the XDG variable and QSettings' user path lead to the temporary folder, so the tool's
    // saved settings land there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);

    logPath_ = std::string(dir) + "/traffic.log";
    // StartCamera reads logPath_ and settingsDir, so both must be set before this call.
    StartCamera();

    store_ = std::make_unique<tx::QtSettingsStore>();
    // The tool is seeded to open the device registered under "SerialDevices/COM1", which
    // DevicePath picks below, at 115200 baud, in the control mode the test asked for.
    store_->Write("Communication Mode", "0");
    store_->Write("Com Port No", "0");
    store_->Write("Baudrate", "115200");
    store_->Write("Control Mode", std::to_string(options_.controlMode));
    store_->Write("SerialDevices/COM1", DevicePath());
}

// An explicit device wins. Otherwise the link in the settings folder is used when linkedDevice is
// set, and the pseudo-terminal's own path when it is not.
std::string ToolHarness::DevicePath() const {
    if (!options_.device.empty()) {
        return options_.device;
    }
    return options_.linkedDevice ? settingsDir.toStdString() + "/camera" : camera_->SlavePath();
}

void ToolHarness::StartCamera() {
    txsim::PortOptions port;
    port.model = options_.model;
    port.logPath = logPath_;
    camera_ = std::make_unique<txsim::PtyServer>(port);
    txsim::Faults faults;
    // The camera's fault settings copy the options. noAnswer is the inverse of cameraAnswers.
    faults.noAnswer = !options_.cameraAnswers;
    faults.hangupMs = options_.hangupMs;
    faults.overlong = options_.overlong;
    camera_->Port().SetFaults(faults);
    // Any old link is removed first because symlink fails when the path exists. This lets a camera
    // restarted by StopCamera/StartCamera take the same path.
    if (options_.linkedDevice) {
        const std::string link = settingsDir.toStdString() + "/camera";
        ::unlink(link.c_str());
        if (::symlink(camera_->SlavePath().c_str(), link.c_str()) != 0) {
            throw std::runtime_error("symlink failed");
        }
    }
}

// The link goes before the camera, so for a moment the tool's device path names nothing.
void ToolHarness::StopCamera() {
    if (options_.linkedDevice) {
        ::unlink((settingsDir.toStdString() + "/camera").c_str());
    }
    camera_.reset();
}

// The condition is checked before every pass, so an already-true `done` returns true at once. The
// deadline is checked only between passes, so a pass of up to 10 ms of events plus 2 ms of sleep
// can run past it.
bool ToolHarness::ProcessEventsUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The dialog is destroyed before the services it was built on. The camera is destroyed before its
// folder, which holds its traffic log, is removed.
ToolHarness::~ToolHarness() {
    dialog_.reset();
    services_.reset();
    camera_.reset();
    QDir(settingsDir).removeRecursively();
}

// The clock and services are chosen only on the first call. Later calls return the same dialog.
// BeginRun is called on the core before the dialog is built on the services.
tx::CCtrlToolDlg& ToolHarness::Prepare() {
    if (dialog_ == nullptr) {
        tx::Clock& clockUsed = options_.fakeClock ? static_cast<tx::Clock&>(fakeClock) : clock;
        services_ = std::make_unique<tx::ToolServices>(prompter, clockUsed, *store_);
        services_->core.BeginRun();
        dialog_ = std::make_unique<tx::CCtrlToolDlg>(*services_);
    }
    return *dialog_;
}

// Prepare does its work only once, but OnInitDialog runs on every call to Start.
tx::CCtrlToolDlg& ToolHarness::Start() {
    Prepare().OnInitDialog();
    return *dialog_;
}

// Only lines that start with "RX " are kept, with that prefix cut off. A log that cannot be opened
// gives no lines.
std::vector<std::string> ReceivedLines(const std::string& trafficLog) {
    std::vector<std::string> lines;
    std::ifstream in(trafficLog);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("RX ", 0) == 0) {
            lines.push_back(line.substr(3));
        }
    }
    return lines;
}

std::vector<std::string> ToolHarness::Received() const {
    return ReceivedLines(logPath_);
}

// The mark is a count of lines, taken by re-reading the whole log.
void ToolHarness::Mark() {
    mark_ = Received().size();
}

// When the log has no more lines than the mark, the result is empty rather than an out-of-range
// slice.
std::vector<std::string> ToolHarness::ReceivedSinceMark() const {
    std::vector<std::string> all = Received();
    if (mark_ >= all.size()) {
        return {};
    }
    return {all.begin() + static_cast<std::ptrdiff_t>(mark_), all.end()};
}

// Checks for up to 500 × 10 ms, about five seconds, and then returns quietly. A shortfall shows up
// only in the caller's later checks.
void ToolHarness::WaitForReceived(std::size_t n) const {
    // The camera runs on its own thread; a line it never answers is logged a moment later.
    for (int i = 0; i < 500 && Received().size() < n; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The engine is reached only inside the port's WithEngine callback, so the value is copied out
// within it.
std::optional<std::int32_t> ToolHarness::CameraValue(const std::string& mnemonic) {
    std::optional<std::int32_t> value;
    camera_->Port().WithEngine([&](txsim::CameraEngine& e) { value = e.Value(mnemonic); });
    return value;
}

// This is null until Prepare has built the dialog.
QWidget* ToolHarness::Widget(int ctrlId) const {
    return dialog_ != nullptr ? dialog_->FindControl(ctrlId) : nullptr;
}

// The kind is judged by substring, so a model name that matches neither "C-NRLX" nor "M-NRLX"
// keeps every readable row.
std::vector<std::string> ExpectedFullRead(const std::string& model, bool factoryMode) {
    // The model's kind from its name: "TX-7340C-..." is colour, "TX-7340M-..." monochrome.
    const bool colour = model.find("C-NRLX") != std::string::npos;
    const bool mono = model.find("M-NRLX") != std::string::npos;
    ScriptedPlatform platform;
    tx::ParamDatabase params(platform);
    std::vector<std::string> queries;
    // A row is skipped when it is not read or not readable, when it is a factory row outside
    // factory mode, when it is HB or VB on a colour model, or when it is a sequence colour gain or
    // ABALL on a monochrome model.
    for (int i = 0; i < params.RowCount(); ++i) {
        const tx::ParamEntry& row = params.Row(i);
        if (!params.ReadProperty(i) || !params.IsReadableParam(i)) {
            continue;
        }
        if (row.access == tx::AccessFactory && !factoryMode) {
            continue;
        }
        const std::string name = tx::Command::GetCommandName(row.cmdId);
        if (colour && (name == "HB" || name == "VB")) {
            continue;
        }
        bool sequenceColourGain = false;
        // This matches the ten names SQPGR1 through SQPGR10 and the ten names SQPGB1 through
        // SQPGB10.
        for (int n = 1; n <= 10; ++n) {
            sequenceColourGain = sequenceColourGain || name == "SQPGR" + std::to_string(n) ||
                                 name == "SQPGB" + std::to_string(n);
        }
        if (mono && (sequenceColourGain || name == "ABALL")) {
            continue;
        }
        queries.push_back(name + "?");
    }
    return queries;
}

// The order is the page's own, with the binning pair after SQNI and the colour gains last.
// Monochrome and colour models get 12 fields, and any other model gets 10.
std::vector<std::string> SequenceEntryFields(const std::string& model) {
    const bool colour = model.find("C-NRLX") != std::string::npos;
    const bool mono = model.find("M-NRLX") != std::string::npos;
    std::vector<std::string> fields = {"SQF", "SQNI"};
    if (mono) {
        fields.insert(fields.end(), {"SQHB", "SQVB"});
    }
    fields.insert(fields.end(), {"SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQLUT", "SQBL"});
    if (colour) {
        fields.insert(fields.end(), {"SQPGR", "SQPGB"});
    }
    return fields;
}

// For example, a monochrome model at entry 5 gives "SQF5?", "SQNI5?", "SQHB5?", and so on through
// "SQBL5?".
std::vector<std::string> ExpectedSequenceEntryRead(const std::string& model, int entry) {
    std::vector<std::string> queries;
    for (const std::string& field : SequenceEntryFields(model)) {
        queries.push_back(field + std::to_string(entry) + "?");
    }
    return queries;
}

}  // namespace txtest
