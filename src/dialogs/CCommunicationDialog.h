#pragma once
// The communication dialog: link choice, port search, flash areas and the message list of the
// traffic. Until its controls are built the message list is kept in memory.

#include "app/qt/TextSink.h"
#include "dialogs/CompanionDialog.h"

namespace tx {

class CCommunicationDialog : public CompanionDialog, public TextSink {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 102;

    CCommunicationDialog(ToolServices& services, QWidget* parent);

    // The message list: each line sent or received, without prefix.
    void AppendLine(const std::string& line) override { messages_.AppendLine(line); }
    const std::vector<std::string>& Messages() const { return messages_.Lines(); }

    // Shows or hides the controls that only factory mode offers.
    void RefreshFactoryControls();

  private:
    MemoryTextSink messages_;
};

}  // namespace tx
