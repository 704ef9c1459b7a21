/*
 * Runs the communication companion window. It shows the line status, lets the user change
 * category, port and baud rate through the link manager, searches the first sixteen ports for a
 * camera, and stores or loads flash areas through the command channel. Every manual link change
 * goes through LinkChanged, which reports a failure with advice from the serial device probe and
 * then asks the host to apply the control mode. A successful identification then makes the host
 * reload all data and set up its pages again. Widgets are looked up once in OnInitDialog and held
 * as guarded pointers, so each use checks them for null.
 */
#include "dialogs/CCommunicationDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <cerrno>

#include "camera/FlashArea.h"
#include "dialogs/ButtonActions.h"
#include "dialogs/CPortMappingDialog.h"
#include "dialogs/CommunicationHost.h"
#include "dialogs/core/PortText.h"
#include "link/qt/SerialDevices.h"
#include "resources/CommunicationControls.h"
#include "resources/DialogTemplate.h"
#include "resources/qt/TemplateBuilder.h"
#include "ui/qt/CProgressBarDialog.h"
#include "ui/qt/LineListModel.h"
#include "ui/qt/LogFileSaver.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

// These values are stored in the status label's iconId property to record which picture it shows,
// so the label is redrawn only on a change.
constexpr int kIconOffline = 502;
constexpr int kIconOnline = 503;
// Index of the flash area list selected when the window opens.
constexpr int kUserArea1 = 1;

constexpr const char* kNoAnswer =
    "No answer from Camera! (Timeout error)\nCheck power on Camera or serial cable connection.";

// Draws the line status as a 16 by 16 grey-outlined circle on a transparent background, filled
// green when online and grey when offline.
QPixmap StatusIcon(bool online) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(online ? QColor(0x3c, 0x9a, 0x3c) : QColor(0x9a, 0x9a, 0x9a));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pixmap;
}

// Only these two errors count as the user not being allowed to open the device during the port
// search.
bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM;
}

}  // namespace

CCommunicationDialog::CCommunicationDialog(ToolServices& services,
                                           std::unique_ptr<CommunicationHost> host, QWidget* parent)
    : CompanionDialog(kTemplateId, services, parent),
      host_(std::move(host)),
      probe_(std::make_unique<SystemSerialDevices>()),
      messages_(new LineListModel(kMaxMessages, this)) {
    if (!services_.core.settings.PreviousShutdownWasClean()) {
        services_.core.link.SetModeOnly(ModeComPort);
    }
}

CCommunicationDialog::~CCommunicationDialog() = default;

void CCommunicationDialog::SetDeviceProbe(std::unique_ptr<SerialDeviceProbe> probe) {
    probe_ = std::move(probe);
}

BuiltTemplate CCommunicationDialog::BuildWindow(const DialogTemplate& t) {
    return TemplateBuilder::Build(t, this);
}

void CCommunicationDialog::OnInitDialog(const BuiltTemplate& built) {
    statusText_ = qobject_cast<QLabel*>(built.Control(communication::kStatusText));
    statusIcon_ = qobject_cast<QLabel*>(built.Control(communication::kStatusIcon));
    category_ = qobject_cast<QComboBox*>(built.Control(communication::kCategory));
    ports_ = qobject_cast<QComboBox*>(built.Control(communication::kPort));
    baud_ = qobject_cast<QComboBox*>(built.Control(communication::kBaud));
    baudLabel_ = qobject_cast<QLabel*>(built.Control(communication::kBaudLabel));
    area_ = qobject_cast<QComboBox*>(built.Control(communication::kArea));
    portsButton_ = qobject_cast<QPushButton*>(built.Control(communication::kPorts));
    store_ = qobject_cast<QPushButton*>(built.Control(communication::kStore));
    // The control placed for messages is swapped for a view of the dialog's own message model.
    view_ = ReplaceWithLineView(built.Control(communication::kMessages), messages_);

    // Only what the user chooses starts an action; the dialog's own selections do not.
    const struct {
        QComboBox* list;
        void (CCommunicationDialog::*handler)(int);
    } lists[] = {{category_, &CCommunicationDialog::OnCategoryChanged},
                 {ports_, &CCommunicationDialog::OnPortChanged},
                 {baud_, &CCommunicationDialog::OnBaudRateChanged}};
    for (const auto& l : lists) {
        if (l.list != nullptr) {
            // activated fires only for the user's picks, so the current indexes set later during
            // initialisation start no link change.
            connect(l.list, &QComboBox::activated, this, l.handler);
        }
    }
    if (area_ != nullptr) {
        // The area list uses currentIndexChanged instead, because its only effect is the Store
        // button's state, which must also follow the index set at the end of initialisation.
        connect(area_, &QComboBox::currentIndexChanged, this,
                &CCommunicationDialog::OnFlashAreaChanged);
    }
    using C = CCommunicationDialog;
    ConnectButtons<C>(this, [&built](int id) { return built.Control(id); },
                      {{communication::kAuto, &C::OnAuto},
                       {communication::kPorts, &C::OnEditPorts},
                       {communication::kStore, &C::OnStore},
                       {communication::kLoad, &C::OnLoad},
                       {communication::kWriteSettings, &C::OnWriteSettingsFile},
                       {communication::kReadSettings, &C::OnReadSettingsFile},
                       {communication::kWriteMessages, &C::OnWriteMessages},
                       {communication::kClearMessages, &C::OnClearMessages}});

    ShowLineStatus(services_.core.status.IsOnline());
    LinkManager& link = services_.core.link;
    if (category_ != nullptr) {
        const int mode = link.GetMode();
        // A mode outside the category list leaves the list with no selection (-1) rather than
        // showing a wrong entry.
        category_->setCurrentIndex(mode >= 0 && mode < category_->count() ? mode : -1);
    }
    FillPortList();
    if (baud_ != nullptr) {
        baud_->setCurrentIndex(link.GetBaudRateIndex());
    }
    // Runs before the area index is set; the area signal then updates the Store button once more.
    RefreshFactoryControls();
    if (area_ != nullptr) {
        area_->setCurrentIndex(kUserArea1);
    }
}

void CCommunicationDialog::AddMessage(const std::string& text) {
    messages_->AddLine(text);
}

std::vector<std::string> CCommunicationDialog::Messages() const {
    return messages_->OldestFirst();
}

void CCommunicationDialog::OnOnlineStatusChanged(bool online) {
    ShowLineStatus(online);
}

void CCommunicationDialog::ShowLineStatus(bool online) {
    // Told after every exchange; the picture is drawn only when it changes.
    const int iconId = online ? kIconOnline : kIconOffline;
    // A label that was never drawn has no iconId property, which reads as 0 and never matches 502
    // or 503, so the first call always draws.
    if (statusIcon_ != nullptr && statusIcon_->property("iconId").toInt() == iconId) {
        return;
    }
    if (statusIcon_ != nullptr) {
        statusIcon_->setPixmap(StatusIcon(online));
        statusIcon_->setProperty("iconId", online ? kIconOnline : kIconOffline);
    }
    if (statusText_ != nullptr) {
        statusText_->setText(online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    }
}

void CCommunicationDialog::RefreshFactoryControls() {
    // Control mode 1 is treated as factory mode throughout this dialog.
    const bool factory = services_.core.ControlMode() == 1;
    for (QWidget* w :
         {static_cast<QWidget*>(baudLabel_.data()), static_cast<QWidget*>(baud_.data())}) {
        if (w != nullptr) {
            w->setVisible(factory);
            w->setEnabled(factory);
        }
    }
    UpdateStoreButton();
}

void CCommunicationDialog::UpdateStoreButton() {
    if (store_ == nullptr) {
        return;
    }
    const int area = area_ != nullptr ? area_->currentIndex() : -1;
    // Store stays enabled for every other area, and for the factory area only in factory mode.
    // OnStore checks the same rule again.
    store_->setEnabled(area != kFactoryArea || services_.core.ControlMode() == 1);
}

void CCommunicationDialog::OnFlashAreaChanged() {
    UpdateStoreButton();
}

std::string CCommunicationDialog::ComDevice(int portIndex) {
    // The device path that the settings map this port's name to.
    return services_.core.settings.SerialDevicePath(services_.core.link.GetPortName(portIndex));
}

void CCommunicationDialog::FillPortList() {
    LinkManager& link = services_.core.link;
    const bool com = link.GetMode() == ModeComPort;
    const int count = link.GetPortCount();
    if (ports_ != nullptr) {
        ports_->clear();
        for (int i = 0; i < count; ++i) {
            const std::string name = link.GetPortName(i);
            // COM entries show the name together with its mapped device; other modes list bare
            // names.
            ports_->addItem(QString::fromStdString(com ? ComEntryText(name, ComDevice(i)) : name));
        }
    }
    int index = link.GetPortIndex();
    // A saved index outside the new list is reset to the first port in the link manager too, so
    // the list and the link agree.
    if (index < 0 || index >= count) {
        link.SelectPort(0);
        index = 0;
    }
    if (ports_ != nullptr) {
        // With no ports listed, index 0 is beyond the list and nothing is selected.
        ports_->setCurrentIndex(index < ports_->count() ? index : -1);
    }
    if (portsButton_ != nullptr) {
        // Mapping ports to devices only applies to COM ports.
        portsButton_->setEnabled(com);
    }
}

std::string CCommunicationDialog::OpenFailureAdvice(int portIndex) {
    // A port held by another program is reported with the link's last error text.
    if (services_.core.link.PortInUse()) {
        // Whose it is, where that can be learnt.
        return services_.core.link.LastError();
    }
    if (services_.core.link.GetMode() != ModeComPort) {
        return {};
    }
    const std::string device = ComDevice(portIndex);
    const int error = probe_->AccessError(device);
    // An access error of 0 means the device opens for this user, so there is nothing more to say.
    if (error == 0) {
        return {};
    }
    return PortOpenAdvice(services_.core.link.GetPortName(portIndex), device, error,
                          probe_->GroupOf(device));
}

void CCommunicationDialog::LinkChanged(bool opened, const std::string& failure) {
    if (opened) {
        host_->MarkLinkEstablished();
    } else {
        std::string text = failure;
        const std::string advice = OpenFailureAdvice(services_.core.link.GetPortIndex());
        if (!advice.empty()) {
            // The failure text comes first and the advice follows after a blank line, e.g. "Failed
            // to Com Port!" followed by why the device was refused.
            text += "\n\n" + advice;
        }
        services_.platform.MessageBox(text, {}, MsgIcon::Exclamation, MsgButtons::Ok);
    }
    // The control mode is applied whether or not the link opened.
    host_->ApplyControlMode();
}

void CCommunicationDialog::IdentifyAndReload() {
    // Data is reloaded only when a camera answered the identification; otherwise nothing is
    // reloaded.
    if (services_.core.model.Identify()) {
        host_->ReloadAll();
        host_->InitPageContents();
    }
}

void CCommunicationDialog::OnCategoryChanged(int position) {
    LinkChanged(services_.core.link.ChangeMode(position), "Failed to initialize!");
    // The port list is rebuilt because the ports listed depend on the link manager's mode.
    FillPortList();
    IdentifyAndReload();
}

void CCommunicationDialog::OnPortChanged(int position) {
    LinkChanged(services_.core.link.SelectPort(position), "Failed to Com Port!");
    IdentifyAndReload();
}

void CCommunicationDialog::OnBaudRateChanged(int position) {
    LinkChanged(services_.core.link.ChangeBaudRate(LinkManager::BaudRateFromIndex(position)),
                "Failed to initialize!");
    IdentifyAndReload();
}

void CCommunicationDialog::OnAuto() {
    LinkManager& link = services_.core.link;
    int found = -1;
    std::string refused;
    int refusedCount = 0;
    std::string refusedGroup;
    // Ports are tried from 0 upward, and the loop stops at the first one where a camera identifies
    // itself, leaving the link on that port.
    for (int index = 0; index < kSearchedPorts && found < 0; ++index) {
        if (link.SelectPort(index)) {
            if (services_.core.model.Identify()) {
                found = index;
            }
            // A port that opened but gave no identification is not a permission case, so the
            // search moves on.
            continue;
        }
        if (link.GetMode() != ModeComPort) {
            continue;
        }
        // A search that fails only because this user may not open the ports says so.
        const std::string device = ComDevice(index);
        if (IsPermissionError(probe_->AccessError(device))) {
            // Refused ports are listed as "name (device)" separated by commas. Two refused ports
            // give "A (d1), B (d2)" with refusedCount 2, which makes the advice plural. The group
            // comes from the first refused device.
            refused +=
                (refusedCount++ > 0 ? ", " : "") + link.GetPortName(index) + " (" + device + ")";
            if (refusedGroup.empty()) {
                refusedGroup = probe_->GroupOf(device);
            }
        }
    }
    if (found < 0) {
        std::string text = kNoAnswer;
        // Permission advice is added only when at least one port was refused; otherwise the plain
        // timeout message stands.
        if (refusedCount > 0) {
            text += "\n\n" + PermissionAdvice(refused, refusedCount > 1, refusedGroup);
        }
        services_.platform.MessageBox(text, "Communication Error", MsgIcon::Exclamation,
                                      MsgButtons::Ok);
        services_.core.status.SetOffline();
        return;
    }
    services_.core.status.SetOnline();
    if (ports_ != nullptr) {
        // The list shows the port that answered; the search already left the link on it.
        ports_->setCurrentIndex(found < ports_->count() ? found : -1);
    }
    // A found camera is already identified, so the host steps follow directly, without
    // IdentifyAndReload.
    host_->MarkLinkEstablished();
    host_->ApplyControlMode();
    host_->ReloadAll();
    host_->InitPageContents();
}

void CCommunicationDialog::OnEditPorts() {
    LinkManager& link = services_.core.link;
    const int current = link.GetPortIndex();
    // The current port's device path is remembered so a change under it can be detected after
    // editing.
    const std::string before = ComDevice(current);
    CPortMappingDialog dialog(services_, *probe_, this);
    if (dialog.DoModal() != QDialog::Accepted) {
        return;
    }
    FillPortList();
    // The port in use now stands for another device: open that one.
    if (link.GetMode() == ModeComPort && ComDevice(current) != before) {
        OnPortChanged(current);
    }
}

void CCommunicationDialog::OnStore() {
    const int area = area_ != nullptr ? area_->currentIndex() : -1;
    // Areas outside the range from Factory to the last user area are ignored, and so is the
    // factory area outside factory mode, matching the Store button's state.
    if (area < kFactoryArea || area > kLastUserArea ||
        (area == kFactoryArea && services_.core.ControlMode() != 1)) {
        return;
    }
    CProgressBarDialog& progress = services_.platform.Progress();
    progress.Open(this, QStringLiteral("Now, Storing camera data."));
    // The progress window stays up while the store runs and closes whether or not it succeeded.
    // Only success is announced here.
    if (StoreFlashArea(services_.core.command, area, kFlashStoreTimeoutMs)) {
        services_.platform.MessageBox("Completed to store current setting data!", {},
                                      MsgIcon::Information, MsgButtons::Ok);
    }
    progress.Close();
}

void CCommunicationDialog::OnLoad() {
    const int area = area_ != nullptr ? area_->currentIndex() : -1;
    // Loading has no factory-mode check, so any area in range can be read.
    if (area < kFactoryArea || area > kLastUserArea) {
        return;
    }
    if (LoadFlashArea(services_.core.command, area, kFlashLoadTimeoutMs)) {
        // Pages are reloaded only after a successful load, so they show the loaded area's values.
        host_->ReloadAll();
    }
}

void CCommunicationDialog::OnWriteMessages() {
    const LogFileChoice choice{"txt file (*.txt)", "txt"};
    // The file gets the lines oldest first. The confirmation goes into the list only when a file
    // was written.
    if (SaveLinesToChosenFile(services_, this, choice, messages_->OldestFirst()).has_value()) {
        AddMessage("Writing file has been done!");
    }
}

void CCommunicationDialog::OnWriteSettingsFile() {
    host_->SaveAllData();
}

void CCommunicationDialog::OnReadSettingsFile() {
    host_->OpenSettingsFile();
}

void CCommunicationDialog::OnClearMessages() {
    messages_->Clear();
}

}  // namespace tx
