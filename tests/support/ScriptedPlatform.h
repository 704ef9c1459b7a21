#pragma once
// A platform for tests: records every message box, log line and progress step, and answers
// Yes/No boxes from a script (Yes when the script is empty).

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace txtest {

struct ShownBox {
    std::string text;
    std::string caption;
    tx::MsgIcon icon;
    tx::MsgButtons buttons;
};

class ScriptedPlatform : public tx::Platform {
  public:
    tx::MsgAnswer MessageBox(const std::string& text, const std::string& caption, tx::MsgIcon icon,
                             tx::MsgButtons buttons) override;
    void BeginWaitCursor() override {
        ++waitCursorDepth;
        ++waitCursorShown;
    }
    void EndWaitCursor() override { --waitCursorDepth; }
    void PumpMessages() override { ++pumps; }
    void KeepWindowsAlive() override {
        ++turns;
        if (duringTurn) {
            duringTurn();
        }
    }
    bool Ending() override { return ending; }
    void ShowProgress(const std::string& message) override { progressMessages.push_back(message); }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void SetProgressMessage(const std::string& message) override {
        progressTexts.push_back(message);
    }
    void CloseProgress() override { ++progressClosed; }
    // Asks to stop when `cancel` is set, or once `stopAfterChecks` questions were answered no
    // (never while it is -1).
    bool CancelRequested() override {
        return cancel || (stopAfterChecks >= 0 && stopChecks++ >= stopAfterChecks);
    }
    void AddLog(const std::string& line) override { log.push_back(line); }
    void AddMessage(const std::string& line) override { messages.push_back(line); }

    std::vector<std::string> BoxTexts() const;

    std::deque<tx::MsgAnswer> answers;
    // Runs while a box is up, as the nested event loop of a real box would run timers.
    std::function<void()> duringBox;
    bool cancel = false;
    std::vector<ShownBox> boxes;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::vector<std::string> progressMessages;
    std::vector<int> progress;
    std::vector<std::string> progressTexts;  // messages set while the dialog is open
    int progressClosed = 0;
    int waitCursorDepth = 0;
    int waitCursorShown = 0;
    int pumps = 0;
    // The window system's turns while the exchange waits, and what runs in each (a timer).
    int turns = 0;
    std::function<void()> duringTurn;
    // A termination signal has come.
    bool ending = false;
    int stopAfterChecks = -1;
    int stopChecks = 0;
};

}  // namespace txtest
