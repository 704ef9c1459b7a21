/*
 * Builds and tears down the main dialog. The constructor creates the working objects in dependency
 * order. OnInitDialog builds the widgets from the template, registers with the status and window
 * services, creates the companion windows and pages, shows the window and runs the start-up
 * sequence. OnDestroy runs once and closes the link and companion windows. The destructor removes
 * the key filter, unregisters, and deletes the pages that no widget owns. The remaining methods
 * hand out the parts, returning null for indices out of range or widgets that do not exist.
 */
#include "app/qt/CCtrlToolDlg.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <algorithm>

#include "app/qt/AccessCode.h"
#include "app/qt/CameraOperationsHostAdapter.h"
#include "app/qt/CommandWindow.h"
#include "app/qt/CommunicationHostAdapter.h"
#include "app/qt/ControlModes.h"
#include "app/qt/FileFlowHostAdapter.h"
#include "app/qt/KeyFilter.h"
#include "app/qt/LinkWatcher.h"
#include "app/qt/MenuCommands.h"
#include "app/qt/ModeTabs.h"
#include "app/qt/PageContextAdapter.h"
#include "app/qt/PageInput.h"
#include "app/qt/QuitGuard.h"
#include "app/qt/StartUpSequence.h"
#include "app/qt/StatusStripUpdater.h"
#include "camera/CameraOperations.h"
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
#include "pages/qt/CTabSheetDialog.h"
#include "pages/qt/ControlAccess.h"
#include "pages/qt/WidgetControls.h"
#include "resources/DialogTemplate.h"
#include "resources/qt/TemplateBuilder.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/ScreenFit.h"
#include "ui/qt/ToolServices.h"

namespace tx {
namespace {

// The fourth top-level action of the menu bar; with fewer than three actions, UtilityMenu gives
// null.
constexpr int kUtilityMenuPosition = 2;

struct PageDef {
    int templateId;
    const char* title;
    int factoryOnly;
};

// Six pages in tab order; only the last has factoryOnly set.
constexpr PageDef kPages[CCtrlToolDlg::kPageCount] = {
    {userA::kPage, "User A", 0}, {userB::kPage, "User B", 0}, {userC::kPage, "User C", 0},
    {userD::kPage, "User D", 0}, {userE::kPage, "User E", 0}, {factoryA::kPage, "Factory A", 1},
};

}  // namespace

// Members are initialised in the header's declaration order, so each initialiser may use the ones
// above it. The FindControl lambda runs only when a control is looked up, after the pages exist.
// The ControlMode lambda asks the core on each call.
CCtrlToolDlg::CCtrlToolDlg(ToolServices& services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      input_(std::make_unique<PageInput>(*this)),
      quit_(std::make_unique<QuitGuard>(*this, services.core.command, services.platform, *input_)),
      controls_(std::make_unique<WidgetControls>([this](int id) { return FindControl(id); })),
      context_(MakePageContext(*this)),
      binding_(std::make_unique<PageBinding>(*context_)),
      operationsHost_(MakeCameraOperationsHost(*this, services, *controls_, *binding_)),
      operations_(std::make_unique<CameraOperations>(
          CameraParts{services.core.command, services.core.link, services.core.status,
                      services.core.params, services.core.model, services.platform,
                      [&core = services.core] { return core.ControlMode(); }},
          *operationsHost_)) {
    // The pages start without a parent; Create in OnInitDialog places them in the tab widget.
    for (int i = 0; i < kPageCount; ++i) {
        pages_[static_cast<std::size_t>(i)] =
            new CTabSheetDialog(kPages[i].templateId, QString::fromLatin1(kPages[i].title),
                                kPages[i].factoryOnly, input_.get());
    }
    // These windows are children of the dialog, and the QPointers become null once Qt deletes
    // them.
    communication_ = new CCommunicationDialog(services_, MakeCommunicationHost(*this), this);
    terminal_ = new CTerminalDialog(services_, this);
    for (int colour = 0; colour < kLutEditorCount; ++colour) {
        lutEditors_[static_cast<std::size_t>(colour)] = new CLUTDlg(colour, services_, this);
    }
    // Each object here needs the ones made before it: the file flows need their host, the menu
    // needs the file flows, the start-up sequence needs the operations, binding, modes and
    // communication dialog, and the mode tabs need the start-up sequence.
    fileFlowHost_ = MakeFileFlowHost(*this);
    fileFlows_ = std::make_unique<FileFlows>(services_, *fileFlowHost_);
    menu_ = std::make_unique<MenuCommands>(*this, *fileFlows_);
    modes_ = std::make_unique<ControlModes>(*this);
    // The access code is read once, so a changed setting takes effect at the next run.
    keys_ = std::make_unique<KeyFilter>(*this, ReadAccessCode(services_.store));
    startUp_ = std::make_unique<StartUpSequence>(services_, *operations_, *binding_, *modes_,
                                                 communication_.data());
    modeTabs_ = std::make_unique<ModeTabs>(pages_, services_.core, *startUp_);

    setWindowIcon(AppIcon());

    services_.core.params.CommitDataValues();
}

CCtrlToolDlg::~CCtrlToolDlg() {
    // The filter is removed before teardown, so no key event reaches a half-destroyed dialog.
    qApp->removeEventFilter(keys_.get());
    // OnDestroy covers a dialog destroyed without DoModal; its destroyed_ flag makes a second call
    // a no-op.
    OnDestroy();
    // registered_ is set only once OnInitDialog has registered, so an uninitialised dialog
    // unregisters nothing.
    if (registered_) {
        services_.core.status.Unregister(stripUpdater_.get());
        services_.windows.Unregister(this);
    }
    for (CTabSheetDialog* page : pages_) {
        page->DetachOwner();
        // A page that is still in the tab widget is deleted by Qt together with that widget.
        if (page->parent() == nullptr) {
            delete page;
        }
    }
}

int CCtrlToolDlg::DoModal() {
    // OnInitDialog shows the window and runs the start-up read before exec enters the event loop.
    OnInitDialog();
    const int result = exec();
    OnDestroy();
    return result;
}

void CCtrlToolDlg::BuildDialogTemplate() {
    // Without a template, tabs_, strip_ and menuBar_ stay null, no command is connected, and the
    // mode tabs are attached to null.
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
        // Each lambda captures its own command id, so each action runs its own command.
        const int commandId = id;
        connect(action, &QAction::triggered, this, [this, commandId] { menu_->Run(commandId); });
    }
    modeTabs_->Attach(tabs_.data());
}

void CCtrlToolDlg::OnInitDialog() {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    // The busy scope lasts for the whole initialisation, including the start-up run, so the quit
    // guard sees an operation in progress.
    const QuitGuard::BusyScope busy(*quit_);
    BuildDialogTemplate();
    qApp->installEventFilter(keys_.get());

    // The format state is reset before the pages are created and any value is read.
    binding_->pages.userAFormat.ResetFormatState();

    stripUpdater_ = std::make_unique<StatusStripUpdater>(strip_.data());
    services_.core.status.Register(stripUpdater_.get());
    services_.windows.Register(this);
    registered_ = true;
    services_.platform.SetProgressOwner(this);

    setWindowTitle(QStringLiteral("%1  Ver %2")
                       .arg(QString::fromLatin1(kAppTitle), QString::fromLatin1(kVersion)));

    CreateCompanionWindows();

    for (CTabSheetDialog* page : pages_) {
        // Without a tab widget, the pages become children of the dialog itself.
        page->Create(tabs_ != nullptr ? static_cast<QWidget*>(tabs_.data()) : this);
        page->hide();
    }

    binding_->ApplySpinRanges();
    // The user pages are in their tabs before the window first shows, so that it opens as large
    // as they are (no link yet: nothing is asked of a camera); the camera's mode may change the
    // tabs after the read.
    modeTabs_->Rebuild();
    // The window is there at once; the link and the start-up read follow under its eyes, with
    // the progress dialog over it.
    show();
    startUp_->Run();
}

void CCtrlToolDlg::CreateCompanionWindows() {
    commandWindow_ = new CommandWindow(services_.core.command, services_.core.link, this);
    // The command window must be started before the start-up run talks to the camera.
    commandWindow_->Start();
    // A device that goes away is opened again when it comes back, and the pages reloaded.
    new LinkWatcher(services_.core, services_.platform, this, [this] { operations_->Reload(); });
    terminal_->Create();
    communication_->Create();
    for (const QPointer<CLUTDlg>& editor : lutEditors_) {
        editor->Create();
    }
    // The sinks are set only after the terminal and communication windows exist.
    services_.platform.SetLogSink(terminal_.data());
    services_.platform.SetMessageSink(communication_.data());
    communication_->showNormal();
}

void CCtrlToolDlg::showEvent(QShowEvent* event) {
    // The dialog is fitted to the screen only until the companions are placed, so later shows keep
    // the size the user gave it.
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
    // The dialog is placed 8 pixels right of the main frame and clamped so its right edge stays on
    // the screen, but never left of the screen. For example, with an area of 0..1919, a main right
    // edge of 1500 and a width of 600, 1508 becomes min(1508, 1319) = 1319.
    QPoint place(main.right() + 8, main.top());
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::min(place.x(), area.right() - communication_->width()));
        place.setX(std::max(place.x(), area.left()));
    }
    communication_->move(place);
}

void CCtrlToolDlg::OnDestroy() {
    // This runs only once, and only after OnInitDialog.
    if (destroyed_ || !initialised_) {
        return;
    }
    destroyed_ = true;
    // The command window stops before the link closes, so it sends nothing over a closed link.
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

void CCtrlToolDlg::accept() {
    // Enter never ends the tool.
}

// Escape and the close button come here; the dialog closes only if the quit guard allows it.
void CCtrlToolDlg::reject() {
    if (quit_->MayClose()) {
        QDialog::reject();
    }
}

QWidget* CCtrlToolDlg::FindControl(int ctrlId) const {
    // Pages are searched in tab order before the dialog's own controls, and the first match wins.
    for (CTabSheetDialog* page : pages_) {
        if (QWidget* control = page->Control(ctrlId)) {
            return control;
        }
    }
    auto own = ownControls_.find(ctrlId);
    return own != ownControls_.end() ? own->second.data() : nullptr;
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

QMenuBar* CCtrlToolDlg::MenuBar() const {
    return menuBar_.data();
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

const std::string& CCtrlToolDlg::AccessCode() const {
    return keys_->AccessCode();
}

CommandWindow* CCtrlToolDlg::GetCommandWindow() const {
    return commandWindow_.data();
}

CLUTDlg* CCtrlToolDlg::LutEditor(int colour) const {
    return colour >= 0 && colour < kLutEditorCount
               ? lutEditors_[static_cast<std::size_t>(colour)].data()
               : nullptr;
}

}  // namespace tx
