#pragma once
// The communication dialog: whether the camera answers, how to reach it (category, port, baud
// rate), the search of the ports for a camera, the two settings-file buttons, storing and
// loading the camera's flash areas, and the message list of every line sent and received,
// newest at the top. It stands beside the main dialog for the whole run; closing it hides it.

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "resources/CommunicationControls.h"
#include "ui/qt/CompanionDialog.h"
#include "ui/qt/TextSink.h"

namespace tx {

class CommunicationHost;
class LineListModel;
class SerialDeviceProbe;

class CCommunicationDialog : public CompanionDialog, public TextSink {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = communication::kDialog;
    static constexpr std::size_t kMaxMessages = kMessageListLines;
    static constexpr int kSearchedPorts = 16;

    // After an unclean end of the previous run the next attempt goes to the COM port: the link
    // manager's mode is set to it, without opening anything.
    CCommunicationDialog(ToolServices& services, std::unique_ptr<CommunicationHost> host,
                         QWidget* parent);
    ~CCommunicationDialog() override;

    // The message list: each line sent or received, without prefix.
    void AppendLine(const std::string& line) override { AddMessage(line); }
    // Inserts the text at the top; the oldest line goes beyond 4096.
    void AddMessage(const std::string& text);
    const LineListModel& MessageModel() const { return *messages_; }
    // The message list, oldest first.
    std::vector<std::string> Messages() const;

    // Icon and text of the line status.
    void OnOnlineStatusChanged(bool online) override;
    // Baud rate and Store for the control mode: the baud rate only in factory mode, and Store
    // into the factory area only there.
    void RefreshFactoryControls();

    // Where the dialog learns of the machine's serial devices; tests put in their own.
    void SetDeviceProbe(std::unique_ptr<SerialDeviceProbe> probe);
    // Why the port at `portIndex` of the current mode could not be opened, when more can be
    // said than "failed": whose it is, or what this user lacks; empty otherwise. The main
    // dialog's start-up says the same.
    std::string OpenFailureAdvice(int portIndex);

    // The user's actions.
    void OnCategoryChanged(int position);
    void OnPortChanged(int position);
    void OnBaudRateChanged(int position);
    void OnAuto();
    void OnEditPorts();
    void OnStore();
    void OnLoad();
    void OnFlashAreaChanged();
    void OnWriteSettingsFile();
    void OnReadSettingsFile();
    void OnWriteMessages();
    void OnClearMessages();

    // Lists the ports of the link manager's mode anew, COM names with their devices.
    void FillPortList();

    QComboBox* CategoryList() const { return category_.data(); }
    QComboBox* PortList() const { return ports_.data(); }
    QComboBox* BaudRateList() const { return baud_.data(); }
    QComboBox* FlashAreaList() const { return area_.data(); }
    QPushButton* PortsButton() const { return portsButton_.data(); }
    QPushButton* StoreButton() const { return store_.data(); }
    QLabel* LineStatusText() const { return statusText_.data(); }
    QLabel* LineStatusIcon() const { return statusIcon_.data(); }
    QListView* MessageView() const { return view_.data(); }

  protected:
    BuiltTemplate BuildWindow(const DialogTemplate& t) override;
    void OnInitDialog(const BuiltTemplate& built) override;

  private:
    // Steps after a change of category, port or baud rate: the flags or the failure message,
    // the control mode, and the camera identified and reloaded.
    void LinkChanged(bool opened, const std::string& failure);
    void IdentifyAndReload();
    void ShowLineStatus(bool online);
    void UpdateStoreButton();
    std::string ComDevice(int portIndex);

    std::unique_ptr<CommunicationHost> host_;
    std::unique_ptr<SerialDeviceProbe> probe_;
    LineListModel* messages_;
    QPointer<QLabel> statusText_;
    QPointer<QLabel> statusIcon_;
    QPointer<QComboBox> category_;
    QPointer<QComboBox> ports_;
    QPointer<QComboBox> baud_;
    QPointer<QLabel> baudLabel_;
    QPointer<QComboBox> area_;
    QPointer<QPushButton> portsButton_;
    QPointer<QPushButton> store_;
    QPointer<QListView> view_;
};

}  // namespace tx
