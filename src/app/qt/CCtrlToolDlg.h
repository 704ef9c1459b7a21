#pragma once
// The tool's one main dialog: the tab pages of camera settings, the menu, the companion windows,
// user and factory mode, the camera operations that move values between camera, database and
// pages, and the binding of every page control to the camera.

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "files/qt/FileFlowHost.h"
#include "link/OnlineStatus.h"
#include "pages/ControlEvent.h"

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
class ParamDatabase;
class ToolServices;

class CCtrlToolDlg : public QDialog, public COnlineStatusUpdater, public FileFlowHost {
    Q_OBJECT

  public:
    static constexpr int kTemplateId = 103;
    static constexpr int kPageCount = 6;
    static constexpr int kLutEditorCount = 3;
    static constexpr const char* kVersion = "0.23";
    static constexpr std::uint32_t kExchangeTimeoutMs = 2500;

    explicit CCtrlToolDlg(ToolServices& services, QWidget* parent = nullptr);
    ~CCtrlToolDlg() override;

    // The program's main dialog while one exists.
    static CCtrlToolDlg* Instance();

    // Initialises the dialog, runs it modally and destroys its window when the loop ends.
    int DoModal();
    // The dialog initialisation: companion windows, pages, link, full read, mode, page contents.
    void OnInitDialog();
    // What the end of the window takes with it: the link and the companion windows.
    void OnDestroy();

    bool HasStatusStrip() const override { return strip_ != nullptr; }
    void SetStatusStrip(int bitmapId) override;

    // ---- Start-up, tabs, keys, mode, quitting ----
    void HandleControlMessage(const ControlMessage& message);
    enum class KeyResult { Pass, ReplaceByF12, ReplaceByEnter };
    // A key pressed in the dialog or a page; target is the widget the key is for. The result
    // says whether the key goes on as it is or is replaced.
    KeyResult OnKeyDown(QWidget* target, int key, Qt::KeyboardModifiers modifiers);
    void RebuildTabs();
    void ApplyControlMode();
    void ToggleControlMode();
    void OnTabSelChange(int tab);
    void OnMenuCommand(int commandId);
    void CreateCompanionWindows();
    bool OpenLinkAndIdentify();
    void ShowCommunicationDialog();

    // ---- Camera operations ----
    QWidget* FindControl(int ctrlId) const;
    bool ShowParam(int ctrlId, int value);
    void ShowAllParams();
    void ShowChangedParams();
    bool ReadParam(int ctrlId);
    bool IsCommandSupported(int cmdId) const;
    void ReadAllParams();
    void WriteChangedParams(std::uint32_t timeoutMs);
    void ReloadAll();
    void Reload();
    void LoadSettings();
    void StoreSettings();
    // Shows the flash area dialog; the chosen area code, or -1 after Cancel or an invalid choice.
    int ChooseFlashArea(int mode);
    void StoreAll();
    void CameraReset();
    void ReadAlcStatus();
    void FillCameraModelList();

    // ---- Page control binding ----
    ClassifiedEvent ClassifyControlMessage(const ControlMessage& message) const;
    void OnEditCommit(int ctrlId);
    void OnSpinStep(int spinId, int position, int step);
    void OnListChange(int ctrlId);
    void OnCheckToggle(int ctrlId);
    void OnButtonPress(int ctrlId);
    int GetControlValue(int ctrlId) const;
    void SetupListValues();
    void ApplySpinRanges();
    void ApplyModelLayout();
    void ApplyEnableRules();
    void InitPageContents();
    // The spin button an edit field remembers, or -1.
    int SpinIdOf(int editId) const;
    static bool IsDeferredControl(int ctrlId);

    // ---- Page rules: acquisition ----
    void ApplyExposureModeRule();
    void ApplyExposureAutoRule();
    void ApplyGainAutoRule();
    void ReadExposureRange();
    void ReadExposureTime();
    void ShowAutoResult(int resultCode, const std::string& title);
    void OnExposureModeChanging();
    void AfterExposureModeChange();
    void OnWhiteBalanceChanging();
    void SoftTrigger();
    void ReadMinimumLimit(int buttonId);

    // ---- Page rules: image format and video output ----
    void RebuildImageFormatLists();
    void ReadSensorTaps();
    void ReadImageGeometry();
    void RebuildVideoSendModeList();
    void ApplyBypassRule();
    // False refuses the choice: nothing is stored or sent.
    bool CheckImageFormatChange(int ctrlId);
    void AfterImageFormatChange();
    void AfterBypassChange();
    void AfterVideoSendModeChange();
    void ReadVerticalBinning();
    void RoundGeometryText(int ctrlId);
    void ReadTemperature();

    // ---- Page rules: image quality ----
    enum Area { AreaAlc = 0, AreaAwb = 1 };
    void ApplyLutSelectorRule();
    void ApplyAreaSelectAll(int area);
    void ReadTableEntry(int readButtonId);
    void WriteTableEntry(int writeButtonId);
    void RecalibrateShading();
    void RecalibrateWhite();
    void ReadCompensationNumber(int buttonId);
    void OpenLutTable();

    // ---- Page rules: inputs and outputs ----
    void ResetCounter(int buttonId);
    void ReadCounter(int buttonId);

    // ---- Page rules: sequence ----
    void ReadSequenceEntry(int entry);
    void WriteSequenceEntry();
    bool IsSequenceControlSupported(int ctrlId) const;
    void OnSequenceEntryNumberCommit();
    void LimitSequenceGeometry(int ctrlId);
    void AdjustSequenceBinning(int ctrlId);
    void ApplySequencerSwitch();
    void ReadSequenceIndex();
    void ResetSequencer();

    // ---- Page rules: factory ----
    void ShowTerminal();
    void WriteCameraModelId();
    void RecalibrateBlemish(int buttonId);
    void ReadXmlVersion();

    // ---- Menu commands of the files, LUT and identification dialogs ----
    void OpenSettingsFile();
    void SaveAllData();
    void SaveShippingData();
    void OpenLutFile();
    void SaveLutFile();
    void LoadAllLutTables();
    void OpenSequenceFile();
    void SaveSequenceFile();
    void EditUserId();
    void EditCameraId();
    void ShowAbout();

    // ---- LUT editors ----
    // Shows or hides the editors of the model's tables ("Open LUT Table", the LUT selector).
    void ShowLutEditors(bool show);
    bool ReadAllLutTables() override;

    // ---- What the file flows ask of the dialog (FileFlowForwarding.cpp) ----
    QWidget* FileDialogOwner() override { return this; }
    bool ExposureModeShowsOff() const override;
    void AfterExposureModeLine() override;
    void AfterImageFormatLine(int ctrlId, int value) override;
    void ShowDatabaseValues() override;
    void AfterSettingsFileApplied() override;
    void AfterSequenceFileSent(int entry) override;

    // ---- State ----
    int linkGood = 0;
    int portSearchSucceeded = 0;
    int closeWithoutConfirm = 0;
    int keySequenceArmed = 0;
    int keySequencePos = 0;
    int m_SensorDigitizationTap = 0;
    int m_BitAllocation = 0;
    int m_SensClkFreq = 0;
    int m_VideoBypass = 0;
    int seqHBinning = 1;
    int seqVBinning = 1;

    // ---- Parts, for the dialogs and tests that reach into the main dialog ----
    ToolServices& Services() { return services_; }
    CTabSheetDialog* Page(int index) const;
    QTabWidget* TabControl() const;
    QMenuBar* MenuBar() const;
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

  private:
    bool placedCompanions_ = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // While an operation talks to the camera, notifications that its own message boxes and
    // window changes cause (a field losing the focus) are not handled as user input.
    class BusyScope {
      public:
        explicit BusyScope(CCtrlToolDlg& dialog) : dialog_(dialog) { ++dialog_.busy_; }
        ~BusyScope() { --dialog_.busy_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        CCtrlToolDlg& dialog_;
    };
    bool Busy() const { return busy_ > 0; }

    Command& Cmd();
    ParamDatabase& Params();
    const ParamDatabase& Params() const;
    CameraModel& Model();
    const CameraModel& Model() const;
    int ControlMode();

    void BuildDialogTemplate();
    bool IsOwnKeyTarget(QWidget* widget) const;
    void ListChangeGenericSteps(int ctrlId);

    ToolServices& services_;
    std::array<CTabSheetDialog*, kPageCount> pages_{};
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
};

}  // namespace tx
