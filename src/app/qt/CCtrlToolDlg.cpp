#include "app/qt/CCtrlToolDlg.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "app/qt/AccessCode.h"
#include "app/qt/CommandWindow.h"
#include "app/qt/CommunicationHostAdapter.h"
#include "app/qt/LinkWatcher.h"
#include "camera/ParamOperations.h"
#include "dialogs/CCommunicationDialog.h"
#include "dialogs/CTerminalDialog.h"
#include "files/qt/FileFlows.h"
#include "lut/qt/CLUTDlg.h"
#include "lut/qt/LutEditors.h"
#include "model/FactoryAControls.h"
#include "model/UserAControls.h"
#include "model/UserBControls.h"
#include "model/UserCControls.h"
#include "model/UserDControls.h"
#include "model/UserEControls.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"
#include "pages/qt/CTabSheetDialog.h"
#include "pages/qt/ControlAccess.h"
#include "pages/qt/WidgetControls.h"
#include "resources/DialogTemplate.h"
#include "resources/MainDialogControls.h"
#include "resources/qt/TemplateBuilder.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/ScreenFit.h"
#include "ui/qt/StatusStrip.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

constexpr int kLensPageIndex = 4;
constexpr int kUtilityMenuPosition = 2;
constexpr std::uint32_t kModeQueryTimeoutMs = 2500;

struct PageDef {
    int templateId;
    const char* title;
    int factoryOnly;
};

constexpr PageDef kPages[CCtrlToolDlg::kPageCount] = {
    {userA::kPage, "User A", 0}, {userB::kPage, "User B", 0}, {userC::kPage, "User C", 0},
    {userD::kPage, "User D", 0}, {userE::kPage, "User E", 0}, {factoryA::kPage, "Factory A", 1},
};

}  // namespace

CCtrlToolDlg::CCtrlToolDlg(ToolServices& services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      controls_(std::make_unique<WidgetControls>([this](int id) { return FindControl(id); })),
      binding_(std::make_unique<PageBinding>(*this)),
      paramOps_(std::make_unique<ParamOperations>(
          services.core.params, services.core.command,
          [this](int ctrlId, int value) { return ShowParam(ctrlId, value); })) {
    for (int i = 0; i < kPageCount; ++i) {
        pages_[static_cast<std::size_t>(i)] =
            new CTabSheetDialog(kPages[i].templateId, QString::fromLatin1(kPages[i].title),
                                kPages[i].factoryOnly, this);
    }
    communication_ = new CCommunicationDialog(services_, MakeCommunicationHost(*this), this);
    terminal_ = new CTerminalDialog(services_, this);
    for (int colour = 0; colour < kLutEditorCount; ++colour) {
        lutEditors_[static_cast<std::size_t>(colour)] = new CLUTDlg(colour, services_, this);
    }
    fileFlows_ = std::make_unique<FileFlows>(services_, *this);

    setWindowIcon(AppIcon());
    keySequenceArmed = 0;
    keySequencePos = 0;
    closeWithoutConfirm = 0;
    accessCode_ = ReadAccessCode(services_.store);

    Params().CommitDataValues();
}

CCtrlToolDlg::~CCtrlToolDlg() {
    qApp->removeEventFilter(this);
    OnDestroy();
    if (registered_) {
        services_.core.status.Unregister(this);
        services_.windows.Unregister(this);
    }
    for (CTabSheetDialog* page : pages_) {
        page->DetachOwner();
        if (page->parent() == nullptr) {
            delete page;
        }
    }
}

int CCtrlToolDlg::DoModal() {
    OnInitDialog();
    const int result = exec();
    OnDestroy();
    return result;
}

void CCtrlToolDlg::BuildDialogTemplate() {
    if (const DialogTemplate* t = FindDialogTemplate(kTemplateId)) {
        BuiltTemplate built = TemplateBuilder::Build(*t, this);
        tabs_ = qobject_cast<QTabWidget*>(built.Control(mainDialog::kTabs));
        strip_ = built.Control(mainDialog::kStatusStrip);
        menuBar_ = built.menuBar;
        commands_ = built.commands;
        for (const auto& [id, widget] : built.controls) {
            ownControls_.emplace(id, widget);
        }
    }
    for (const auto& [id, action] : commands_) {
        const int commandId = id;
        connect(action, &QAction::triggered, this, [this, commandId] { OnMenuCommand(commandId); });
    }
    if (tabs_ != nullptr) {
        connect(tabs_.data(), &QTabWidget::currentChanged, this, &CCtrlToolDlg::OnTabSelChange);
    }
}

void CCtrlToolDlg::OnInitDialog() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    BusyScope busy(*this);
    BuildDialogTemplate();
    qApp->installEventFilter(this);

    binding_->pages.userAFormat.ResetFormatState();

    services_.core.status.Register(this);
    services_.windows.Register(this);
    registered_ = true;
    services_.platform.SetProgressOwner(this);

    setWindowTitle(QStringLiteral("%1  Ver %2")
                       .arg(QString::fromLatin1(kAppTitle), QString::fromLatin1(kVersion)));

    CreateCompanionWindows();

    for (CTabSheetDialog* page : pages_) {
        page->Create(tabs_ != nullptr ? static_cast<QWidget*>(tabs_.data()) : this);
        page->hide();
    }

    ApplySpinRanges();
    // The user pages are in their tabs before the window first shows, so that it opens as large
    // as they are (no link yet: nothing is asked of a camera); the camera's mode may change the
    // tabs after the read.
    RebuildTabs();
    // The window is there at once; the link and the start-up read follow under its eyes, with
    // the progress dialog over it.
    show();
    portSearchSucceeded = 0;
    linkGood = OpenLinkAndIdentify() ? 1 : 0;
    if (linkGood != 0) {
        ReloadAll();
        // Answered, then fell silent: the camera is not reached after all.
        linkGood = readFellSilent_ ? 0 : 1;
    }
    if (portSearchSucceeded != 0) {
        linkGood = 1;
    }
    ApplyControlMode();
    if (linkGood != 0) {
        InitPageContents();
    }
}

void CCtrlToolDlg::CreateCompanionWindows() {
    commandWindow_ = new CommandWindow(Exchange(), services_.core.link, this);
    commandWindow_->Start();
    // A device that goes away is opened again when it comes back, and the pages reloaded.
    new LinkWatcher(services_.core, services_.platform, this, [this] { Reload(); });
    terminal_->Create();
    communication_->Create();
    for (const QPointer<CLUTDlg>& editor : lutEditors_) {
        editor->Create();
    }
    services_.platform.SetLogSink(terminal_.data());
    services_.platform.SetMessageSink(communication_.data());
    communication_->showNormal();
}

void CCtrlToolDlg::showEvent(QShowEvent* event) {
    if (!placedCompanions_) {
        FitToScreen(*this);  // as large as the pages, as far as the screen has room
    }
    QDialog::showEvent(event);
    if (placedCompanions_ || communication_ == nullptr) {
        return;
    }
    placedCompanions_ = true;
    // The communication dialog stands beside the main dialog, not on top of its pages.
    const QRect main = frameGeometry();
    QPoint place(main.right() + 8, main.top());
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::min(place.x(), area.right() - communication_->width()));
        place.setX(std::max(place.x(), area.left()));
    }
    communication_->move(place);
}

void CCtrlToolDlg::OnDestroy() {
    if (destroyed_ || !initialised_) {
        return;
    }
    destroyed_ = true;
    if (commandWindow_ != nullptr) {
        commandWindow_->Stop();
    }
    services_.core.link.Close();
    // The traffic of the rest of the run is kept in memory again.
    services_.platform.SetLogSink(nullptr);
    services_.platform.SetMessageSink(nullptr);
    delete terminal_.data();
    for (QPointer<CLUTDlg>& editor : lutEditors_) {
        delete editor.data();
    }
}

bool CCtrlToolDlg::OpenLinkAndIdentify() {
    LinkManager& link = services_.core.link;
    if (!link.Reopen()) {
        // The same advice as the communication dialog gives: whose the port is, or what this
        // user lacks to open it.
        std::string text = "Failed to initialize!";
        const std::string advice = communication_ != nullptr
                                       ? communication_->OpenFailureAdvice(link.GetPortIndex())
                                       : std::string();
        if (!advice.empty()) {
            text += "\n\n" + advice;
        }
        services_.platform.MessageBox(text, {}, MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    return Model().Identify();
}

void CCtrlToolDlg::SetStatusStrip(int bitmapId) {
    ShowStatusStrip(strip_.data(), bitmapId);
}

void CCtrlToolDlg::RebuildTabs() {
    if (tabs_ == nullptr) {
        return;
    }
    {
        const QSignalBlocker quiet(tabs_.data());
        tabs_->clear();
        for (CTabSheetDialog* page : pages_) {
            page->hide();
        }
        const bool userMode = ControlMode() == 0;
        for (int i = 0; i < kPageCount; ++i) {
            CTabSheetDialog* page = pages_[static_cast<std::size_t>(i)];
            if (page->factoryOnly != 0 && userMode) {
                continue;
            }
            // Asked whether the lens page is to be shown; the camera's answer never shows it.
            if (linkGood != 0) {
                Model().Identify();
            }
            if (i == kLensPageIndex) {
                continue;
            }
            const int tab = tabs_->addTab(page->TabWidget(), page->title);
            tabs_->tabBar()->setTabData(tab, i);
        }
        tabs_->setCurrentIndex(0);
    }
    OnTabSelChange(tabs_->currentIndex());
}

void CCtrlToolDlg::OnTabSelChange(int tab) {
    if (tabs_ == nullptr || tab < 0 || tab >= kPageCount) {
        return;
    }
    const int index = tabs_->tabBar()->tabData(tab).toInt();
    for (int i = 0; i < kPageCount; ++i) {
        pages_[static_cast<std::size_t>(i)]->setVisible(i == index);
    }
}

void CCtrlToolDlg::ApplyControlMode() {
    RebuildTabs();
    if (QAction* utility = UtilityMenu()) {
        utility->setEnabled(ControlMode() == 1);
        // The popup's own state: enabling the window again (after a reload) would otherwise
        // enable the popup and with it its entry in the menu bar.
        if (QMenu* popup = utility->menu()) {
            popup->setEnabled(ControlMode() == 1);
        }
    }
    if (menuBar_ != nullptr) {
        menuBar_->update();
    }
    WriteChangedParams(kExchangeTimeoutMs);
    Params().CommitDataValues();
    if (communication_ != nullptr) {
        communication_->RefreshFactoryControls();
    }
}

void CCtrlToolDlg::ToggleControlMode() {
    BusyScope busy(*this);
    services_.core.SetControlMode(ControlMode() == 0 ? 1 : 0);
    ApplyControlMode();
    int area = 0;
    if (Exchange().QueryValue(cmd::EA, area, kModeQueryTimeoutMs)) {
        ReloadAll();
    }
}

void CCtrlToolDlg::ShowCommunicationDialog() {
    if (communication_ != nullptr) {
        communication_->showNormal();
        communication_->raise();
    }
}

void CCtrlToolDlg::accept() {
    // Enter never ends the tool.
}

void CCtrlToolDlg::reject() {
    if (closeWithoutConfirm != 0) {
        QDialog::reject();
        return;
    }
    if (Busy()) {
        closePending_ = true;
        return;
    }
    if (Exchange().Busy()) {
        // Another window's exchange (the terminal's, a LUT editor's) waits for the camera, and
        // the window system has its turn meanwhile: the question comes once it is over.
        QTimer::singleShot(kCloseRetryMs, this, &CCtrlToolDlg::close);
        return;
    }
    CommitTypedValue();
    if (services_.platform.MessageBox("Are you sure to terminate the Camera Control Tool ?",
                                      "Confirm", MsgIcon::Question,
                                      MsgButtons::YesNo) == MsgAnswer::Yes) {
        QDialog::reject();
    }
}

CTabSheetDialog* CCtrlToolDlg::Page(int index) const {
    return index >= 0 && index < kPageCount ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

QAction* CCtrlToolDlg::MenuCommand(int commandId) const {
    auto it = commands_.find(commandId);
    return it != commands_.end() ? it->second : nullptr;
}

QAction* CCtrlToolDlg::UtilityMenu() const {
    if (menuBar_ == nullptr) {
        return nullptr;
    }
    const QList<QAction*> popups = menuBar_->actions();
    return popups.size() > kUtilityMenuPosition ? popups.at(kUtilityMenuPosition) : nullptr;
}

QTabWidget* CCtrlToolDlg::TabControl() const {
    return tabs_.data();
}

CCommunicationDialog* CCtrlToolDlg::CommunicationDialog() const {
    return communication_.data();
}

CTerminalDialog* CCtrlToolDlg::TerminalDialog() const {
    return terminal_.data();
}

CommandWindow* CCtrlToolDlg::GetCommandWindow() const {
    return commandWindow_.data();
}

CLUTDlg* CCtrlToolDlg::LutEditor(int colour) const {
    return colour >= 0 && colour < kLutEditorCount
               ? lutEditors_[static_cast<std::size_t>(colour)].data()
               : nullptr;
}

ParamDatabase& CCtrlToolDlg::Params() {
    return services_.core.params;
}

Command& CCtrlToolDlg::Exchange() {
    return services_.core.command;
}

LinkManager& CCtrlToolDlg::Link() {
    return services_.core.link;
}

Platform& CCtrlToolDlg::Ui() {
    return services_.platform;
}

Clock& CCtrlToolDlg::Time() {
    return services_.clock;
}

PageControls& CCtrlToolDlg::Controls() {
    return *controls_;
}

void CCtrlToolDlg::ShowLutEditors() {
    tx::ShowLutEditors(LutEditors(), Model(), true);
}

void CCtrlToolDlg::HideLutEditors() {
    tx::ShowLutEditors(LutEditors(), Model(), false);
}

void CCtrlToolDlg::LutEditorsFollowModel() {
    tx::LutEditorsFollowModel(LutEditors(), Model());
}

void CCtrlToolDlg::ShowTerminal() {
    if (terminal_ != nullptr) {
        terminal_->ShowTerminal();
    }
}

const ParamDatabase& CCtrlToolDlg::Params() const {
    return services_.core.params;
}

CameraModel& CCtrlToolDlg::Model() {
    return services_.core.model;
}

const CameraModel& CCtrlToolDlg::Model() const {
    return services_.core.model;
}

int CCtrlToolDlg::ControlMode() {
    return services_.core.ControlMode();
}

}  // namespace tx

namespace tx {

// ---- The pages' binding and rules, hosted here ----

void CCtrlToolDlg::HandleControlMessage(const ControlMessage& message) {
    if (Busy()) {
        return;
    }
    ControlMessage taken = message;
    if (message.code == NotifyCode::SpinDelta) {
        TakeTypedPosition(taken);
        if (controls_->EditOf(message.ctrlId) != CtrlIdOf(focusWidget())) {
            CommitTypedValue();
        }
    }
    BusyScope busy(*this);
    binding_->HandleControlMessage(taken);
}

void CCtrlToolDlg::CommitTypedValue() {
    QWidget* focus = focusWidget();
    if (Busy() || focus == nullptr || focus->window() != this ||
        ClassOf(focus) != ControlClass::Edit) {
        return;
    }
    const int ctrlId = CtrlIdOf(focus);
    // Only a page's own field is bound; the commit sends nothing when the value is unchanged.
    if (ctrlId < 0 || FindControl(ctrlId) != focus) {
        return;
    }
    BusyScope busy(*this);
    binding_->OnEditCommit(ctrlId);
}

void CCtrlToolDlg::TakeTypedPosition(ControlMessage& message) const {
    const int editId = controls_->EditOf(message.ctrlId);
    QWidget* focus = focusWidget();
    if (editId < 0 || focus == nullptr || CtrlIdOf(focus) != editId ||
        FindControl(editId) != focus) {
        return;
    }
    int typed = 0;
    int min = 0;
    int max = 0;
    if (ParseWholeInt(controls_->Text(editId), typed) &&
        controls_->SpinRange(message.ctrlId, min, max) && typed >= min && typed <= max) {
        message.spinPosition = typed;
    }
}

void CCtrlToolDlg::EndBusy() {
    if (--busy_ > 0 || !closePending_) {
        return;
    }
    closePending_ = false;
    // The close that came while the camera was talked to is offered now.
    QMetaObject::invokeMethod(this, &CCtrlToolDlg::close, Qt::QueuedConnection);
}

void CCtrlToolDlg::ApplySpinRanges() {
    binding_->ApplySpinRanges();
}

void CCtrlToolDlg::ApplyModelLayout() {
    binding_->ApplyModelLayout();
}

void CCtrlToolDlg::DerivePages() {
    binding_->DerivePages();
}

void CCtrlToolDlg::InitPageContents() {
    if (readFellSilent_) {
        return;
    }
    binding_->InitPageContents();
}

int CCtrlToolDlg::GetControlValue(int ctrlId) const {
    return binding_->GetControlValue(ctrlId);
}

int CCtrlToolDlg::SpinIdOf(int editId) const {
    return controls_->SpinOf(editId);
}

}  // namespace tx
