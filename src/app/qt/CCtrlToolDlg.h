#pragma once
// The tool's one main dialog, which only assembles. It builds its widgets from its template (the
// tab control, the menu, the status strip), the tab pages of camera settings and the companion
// windows; it creates the objects that do the work and wires them to each other and to the
// widgets: the camera operations, the pages' input, binding and context, the file flows, the menu
// commands, the key filter, the control modes, the start-up sequence, the quit guard and the tabs
// of the mode. The rest of the tool and the tests reach those objects and widgets through it.

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "TxVersion.h"
#include "camera/CameraOperations.h"
#include "lut/qt/LutEditors.h"
#include "pages/PageContext.h"
#include "pages/qt/WidgetControls.h"
#include "resources/MainDialogControls.h"

class QAction;
class QMenuBar;
class QTabWidget;

namespace tx {

class CCommunicationDialog;
class CLUTDlg;
class CTabSheetDialog;
class CTerminalDialog;
class CommandWindow;
class ControlModes;
class FileFlowHost;
class FileFlows;
class KeyFilter;
class MenuCommands;
class ModeTabs;
class PageBinding;
class PageInput;
class QuitGuard;
class StartUpSequence;
class StatusStripUpdater;
class ToolServices;

class CCtrlToolDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = mainDialog::kDialog;
    static constexpr int kPageCount = 6;
    static constexpr int kLutEditorCount = 3;
    static constexpr const char* kVersion = kProgramVersion;

    explicit CCtrlToolDlg(ToolServices& services, QWidget* parent = nullptr);
    ~CCtrlToolDlg() override;

    // Initialises the dialog, runs it modally and destroys its window when the loop ends.
    int DoModal();
    // The dialog initialisation: companion windows and pages, then the start-up sequence.
    void OnInitDialog();

    // ---- Tabs and mode ----
    // The tabs of the control mode.
    ModeTabs& Tabs() { return *modeTabs_; }
    // User and factory mode: the tabs and menu of each, and the switch.
    ControlModes& Modes() { return *modes_; }

    // ---- Camera operations, page binding and rules ----
    QWidget* FindControl(int ctrlId) const;
    CameraOperations& Operations() { return *operations_; }
    PageBinding& Binding() { return *binding_; }
    WidgetControls& Controls() { return *controls_; }
    const WidgetControls& Controls() const { return *controls_; }
    // The pages' view of the tool.
    PageContext& Context() { return *context_; }
    PageInput& Input() { return *input_; }
    FileFlows& Files() { return *fileFlows_; }
    // The start-up sequence and what it knows of the link.
    StartUpSequence& StartUp() { return *startUp_; }
    // The quit question, and whether an operation talks to the camera.
    QuitGuard& Quit() { return *quit_; }

    // ---- Parts, for the dialogs and tests that reach into the main dialog ----
    ToolServices& Services() { return services_; }
    CTabSheetDialog* Page(int index) const;
    QTabWidget* TabControl() const;
    QAction* MenuCommand(int commandId) const;
    // The "Utility(&U)" popup, enabled only in factory mode.
    QAction* UtilityMenu() const;
    QMenuBar* MenuBar() const;
    QWidget* StatusStrip() const { return strip_.data(); }
    CCommunicationDialog* CommunicationDialog() const;
    CTerminalDialog* TerminalDialog() const;
    CLUTDlg* LutEditor(int colour) const;
    LutEditorArray LutEditors() const { return {LutEditor(0), LutEditor(1), LutEditor(2)}; }
    CommandWindow* GetCommandWindow() const;
    const std::string& AccessCode() const;

  public slots:
    void accept() override;
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildDialogTemplate();
    void CreateCompanionWindows();
    // What the end of the window takes with it: the link and the companion windows.
    void OnDestroy();

    ToolServices& services_;
    std::array<CTabSheetDialog*, kPageCount> pages_{};
    std::unique_ptr<PageInput> input_;
    std::unique_ptr<QuitGuard> quit_;
    std::unique_ptr<WidgetControls> controls_;
    std::unique_ptr<PageContext> context_;
    std::unique_ptr<PageBinding> binding_;
    std::unique_ptr<CameraOperationsHost> operationsHost_;
    std::unique_ptr<CameraOperations> operations_;
    QPointer<CCommunicationDialog> communication_;
    QPointer<CTerminalDialog> terminal_;
    std::array<QPointer<CLUTDlg>, kLutEditorCount> lutEditors_;
    std::unique_ptr<FileFlowHost> fileFlowHost_;
    std::unique_ptr<FileFlows> fileFlows_;
    std::unique_ptr<StatusStripUpdater> stripUpdater_;
    QPointer<CommandWindow> commandWindow_;
    QPointer<QTabWidget> tabs_;
    QPointer<QWidget> strip_;
    QPointer<QMenuBar> menuBar_;
    std::map<int, QAction*> commands_;
    std::map<int, QPointer<QWidget>> ownControls_;
    std::unique_ptr<KeyFilter> keys_;
    std::unique_ptr<MenuCommands> menu_;
    std::unique_ptr<ControlModes> modes_;
    std::unique_ptr<StartUpSequence> startUp_;
    std::unique_ptr<ModeTabs> modeTabs_;
    bool initialised_ = false;
    bool destroyed_ = false;
    bool registered_ = false;
    bool placedCompanions_ = false;
};

}  // namespace tx
