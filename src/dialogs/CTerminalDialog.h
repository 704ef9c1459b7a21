#pragma once
// The raw command terminal and its log of the traffic ("Tx: ", "Rx: "). Until its controls are
// built the log is kept in memory.

#include "app/qt/TextSink.h"
#include "dialogs/CompanionDialog.h"

namespace tx {

class CTerminalDialog : public CompanionDialog, public TextSink {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 117;

    CTerminalDialog(ToolServices& services, QWidget* parent);

    void AppendLine(const std::string& line) override { log_.AppendLine(line); }
    const std::vector<std::string>& Log() const { return log_.Lines(); }

  private:
    MemoryTextSink log_;
};

}  // namespace tx
