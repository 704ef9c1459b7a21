#pragma once
// The tool's one main dialog: the tab pages of camera settings, the menu, the companion windows,
// user and factory mode, and the camera operations that move values between camera, database
// and pages. It hosts the pages' binding and rules and is their page context.

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "TxVersion.h"
#include "camera/CameraOperations.h"
#include "files/qt/FileFlowHost.h"
#include "link/OnlineStatus.h"
#include "lut/qt/LutEditors.h"
#include "pages/ControlEvent.h"
#include "pages/PageContext.h"

class QAction;
class QMenuBar;
class QTabWidget;

namespace tx {

class CCommunicationDialog;
class CLUTDlg;
class CTabSheetDialog;
class CTerminalDialog;
class CameraModel;
class Command;
class CommandWindow;
class FileFlows;
class LinkManager;
class PageBinding;
class ParamDatabase;
class ToolServices;
class WidgetControls;

class CCtrlToolDlg : public QDialog,
                     public COnlineStatusUpdater,
                     public ControlMessageSink,
                     public PageContext,
                     public FileFlowHost {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 103;
    static constexpr int kPageCount = 6;
    static constexpr int kLutEditorCount = 3;
    static constexpr const char* kVersion = kProgramVersion;
    // How soon a close asked during another window's exchange is asked again.
    static constexpr int kCloseRetryMs = 50;

    explicit CCtrlToolDlg(ToolServices& services, QWidget* parent = nullptr);
    ~CCtrlToolDlg() override;

    // Initialises the dialog, runs it modally and destroys its window when the loop ends.
    int DoModal();
    // The dialog initialisation: companion windows, pages, link, full read, mode, page contents.
    void OnInitDialog();
    // What the end of the window takes with it: the link and the companion windows.
    void OnDestroy();

    bool HasStatusStrip() const override { return strip_ != nullptr; }
    void SetStatusStrip(int bitmapId) override;

    // ---- Start-up, tabs, keys, mode, quitting ----
    void HandleControlMessage(const ControlMessage& message) override;
    enum class KeyResult { Pass, ReplaceByF12, ReplaceByEnter };
    // A key pressed in the dialog or a page; target is the widget the key is for. The result
    // says whether the key goes on as it is or is replaced.
    KeyResult OnKeyDown(QWidget* target, int key, Qt::KeyboardModifiers modifiers);
    void RebuildTabs();
    int ControlMode();
    void ApplyControlMode();
    void ToggleControlMode();
    void OnTabSelChange(int tab);
    void OnMenuCommand(int commandId);
    void CreateCompanionWindows();
    bool OpenLinkAndIdentify();
    void ShowCommunicationDialog();

    // ---- Camera operations ----
    QWidget* FindControl(int ctrlId) const;
    CameraOperations& Operations() { return *operations_; }
    bool ShowParam(int ctrlId, int value) override;
    void ShowAllParams() override;
    void ShowChangedParams() override;
    bool ReadParam(int ctrlId) override;
    void WriteChangedParams(std::uint32_t timeoutMs) override;
    void StoreAll() override;
    void CameraReset() override;
    void ReadAlcStatus() override;

    // ---- Page binding and rules ----
    PageBinding& Binding() { return *binding_; }
    void ApplySpinRanges();
    void ApplyModelLayout();
    // Every page shows what the database, the model and the control mode say.
    void DerivePages();
    void InitPageContents();
    int GetControlValue(int ctrlId) const;
    // The spin button an edit field remembers, or -1.
    int SpinIdOf(int editId) const;

    // ---- Page context ----
    ParamDatabase& Params() override;
    Command& Exchange() override;
    LinkManager& Link() override;
    bool LinkGood() override { return linkGood != 0; }
    Platform& Ui() override;
    Clock& Time() override;
    CameraModel& Model() override;
    PageControls& Controls() override;
    // The editors of the model's tables ("Open LUT Table", the LUT selector).
    void ShowLutEditors() override;
    void HideLutEditors() override;
    void LutEditorsFollowModel() override;
    void ShowTerminal() override;

    // ---- Menu commands of the files, LUT and identification dialogs ----
    void OpenSettingsFile();
    void SaveAllData();
    void SaveShippingData();
    void CompareWithFile();
    void OpenLutFile();
    void SaveLutFile();
    void LoadAllLutTables();
    void OpenSequenceFile();
    void SaveSequenceFile();
    void EditUserId();
    void EditCameraId();
    void ShowAbout();

    // ---- What the file flows ask of the dialog (FileFlowForwarding.cpp) ----
    bool ReadAllLutTables() override;
    QWidget* FileDialogOwner() override { return this; }
    bool ExposureModeShowsOff() const override;
    void AfterExposureModeLine() override;
    void AfterImageFormatLine(int ctrlId, int value) override;
    void ShowDatabaseValues() override;
    void AfterSettingsFileApplied(bool cameraTookLines) override;
    void AfterSequenceFileSent(int entry) override;

    // ---- State ----
    int linkGood = 0;
    int portSearchSucceeded = 0;
    int closeWithoutConfirm = 0;
    int keySequenceArmed = 0;
    int keySequencePos = 0;

    // ---- Parts, for the dialogs and tests that reach into the main dialog ----
    ToolServices& Services() { return services_; }
    CTabSheetDialog* Page(int index) const;
    QTabWidget* TabControl() const;
    QAction* MenuCommand(int commandId) const;
    // The "Utility(&U)" popup, enabled only in factory mode.
    QAction* UtilityMenu() const;
    QWidget* StatusStrip() const { return strip_.data(); }
    CCommunicationDialog* CommunicationDialog() const;
    CTerminalDialog* TerminalDialog() const;
    CLUTDlg* LutEditor(int colour) const override;
    CommandWindow* GetCommandWindow() const;
    const std::string& AccessCode() const { return accessCode_; }

  public slots:
    void accept() override;
    void reject() override;

    // While an operation talks to the camera, notifications that its own message boxes and
    // window changes cause (a field losing the focus) are not handled as user input.
    void BeginBusy() { ++busy_; }
    void EndBusy();
    // Ends the tool without the quit question (the camera restarts).
    void CloseWithoutQuestion();

  private:
    bool placedCompanions_ = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    class BusyScope {
      public:
        explicit BusyScope(CCtrlToolDlg& dialog) : dialog_(dialog) { dialog_.BeginBusy(); }
        ~BusyScope() { dialog_.EndBusy(); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        CCtrlToolDlg& dialog_;
    };
    bool Busy() const { return busy_ > 0; }
    // A value typed into the focused page field and not yet committed is committed now, before
    // whatever the user asked for next could show the camera's value over it.
    void CommitTypedValue();
    // The spin's step starts from what the user typed into its own field, when that is a value
    // the field takes.
    void TakeTypedPosition(ControlMessage& message) const;

    const ParamDatabase& Params() const;
    const CameraModel& Model() const;
    LutEditorArray LutEditors() const { return {LutEditor(0), LutEditor(1), LutEditor(2)}; }

    void BuildDialogTemplate();
    bool IsOwnKeyTarget(QWidget* widget) const;

    ToolServices& services_;
    std::array<CTabSheetDialog*, kPageCount> pages_{};
    std::unique_ptr<WidgetControls> controls_;
    std::unique_ptr<PageBinding> binding_;
    std::unique_ptr<CameraOperationsHost> operationsHost_;
    std::unique_ptr<CameraOperations> operations_;
    QPointer<CCommunicationDialog> communication_;
    QPointer<CTerminalDialog> terminal_;
    std::array<QPointer<CLUTDlg>, kLutEditorCount> lutEditors_;
    std::unique_ptr<FileFlows> fileFlows_;
    QPointer<CommandWindow> commandWindow_;
    QPointer<QTabWidget> tabs_;
    QPointer<QWidget> strip_;
    QPointer<QMenuBar> menuBar_;
    std::map<int, QAction*> commands_;
    std::map<int, QPointer<QWidget>> ownControls_;
    std::string accessCode_;
    bool initialised_ = false;
    bool destroyed_ = false;
    bool registered_ = false;
    int busy_ = 0;
    // The user asked to close while an operation talked to the camera.
    bool closePending_ = false;
};

}  // namespace tx
