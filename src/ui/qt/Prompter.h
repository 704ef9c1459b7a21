#pragma once
// Every question the tool puts to the user in a standard dialog: message boxes and the file
// choice. The window tool answers them with QMessageBox and QFileDialog; tests replace the
// prompter to answer from a script.

#include <QPointer>
#include <optional>
#include <string>

#include "platform/Platform.h"

class QMessageBox;
class QWidget;

namespace tx {

struct MessageRequest {
    std::string text;
    std::string caption;  // never empty here: the platform fills in the application's title
    MsgIcon icon = MsgIcon::Exclamation;
    MsgButtons buttons = MsgButtons::Ok;
};

struct FileRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string caption;
    std::string folder;    // where the dialog starts
    std::string fileName;  // proposed name (save)
    std::string filter;    // Qt form: "Camera setting data (*.cam)"
    std::string defaultSuffix;
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    // parent may be nullptr: the box then belongs to the application.
    virtual MsgAnswer Ask(QWidget* parent, const MessageRequest& request) = 0;
    // A box with an OK button that does not wait: it stays until the user closes it or
    // CloseNotice takes it away. A new one replaces the one shown.
    virtual void Notify(QWidget* parent, const MessageRequest& request) = 0;
    virtual void CloseNotice() = 0;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(QWidget* parent, const FileRequest& request) = 0;
};

class QtPrompter final : public Prompter {
  public:
    ~QtPrompter() override;
    MsgAnswer Ask(QWidget* parent, const MessageRequest& request) override;
    void Notify(QWidget* parent, const MessageRequest& request) override;
    void CloseNotice() override;
    std::optional<std::string> ChooseFile(QWidget* parent, const FileRequest& request) override;

  private:
    QPointer<QMessageBox> notice_;
};

}  // namespace tx
