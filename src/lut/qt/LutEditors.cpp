/*
 * Shows, hides and fills the three editors according to the camera model, with index 1 standing
 * for the green editor, which a monochrome model uses alone.
 */
#include "lut/qt/LutEditors.h"

#include <QWidget>

#include "camera/CameraModel.h"
#include "lut/core/LutTransfer.h"
#include "lut/qt/CLUTDlg.h"
#include "platform/Platform.h"
#include "protocol/Command.h"

namespace tx {
namespace {

constexpr int kMonochromeTable = 1;
constexpr std::uint32_t kAfterLoadPauseMs = 20;
constexpr const char* kGreenCaption = "LUT Setting for Green";
constexpr const char* kMonochromeCaption = "LUT Setting for Monochrome";

// Tolerates a null slot, and raises a shown editor to the front.
void Show(CLUTDlg* editor, bool show) {
    if (editor == nullptr) {
        return;
    }
    if (show) {
        editor->show();
        editor->raise();
    } else {
        editor->hide();
    }
}

}  // namespace

// The green title is set only when showing, so it is in place before the window appears.
void ShowLutEditors(const LutEditorArray& editors, const CameraModel& model, bool show) {
    CLUTDlg* green = editors[kMonochromeTable];
    if (model.IsMonochromeModel()) {
        if (show && green != nullptr) {
            green->setWindowTitle(QString::fromLatin1(kMonochromeCaption));
        }
        Show(green, show);
        return;
    }
    if (show && green != nullptr) {
        // The camera may have been a monochrome one earlier in the run.
        green->setWindowTitle(QString::fromLatin1(kGreenCaption));
    }
    for (CLUTDlg* editor : editors) {
        Show(editor, show);
    }
}

// Only hides editors. An editor hidden here for a monochrome model is not reshown when the model
// changes back.
void LutEditorsFollowModel(const LutEditorArray& editors, const CameraModel& model) {
    CLUTDlg* green = editors[kMonochromeTable];
    if (green != nullptr) {
        green->setWindowTitle(
            QString::fromLatin1(model.IsMonochromeModel() ? kMonochromeCaption : kGreenCaption));
    }
    if (!model.IsMonochromeModel()) {
        return;
    }
    // A monochrome camera has no red or blue table: their editors could only write lines the
    // camera refuses.
    for (std::size_t colour = 0; colour < editors.size(); ++colour) {
        if (static_cast<int>(colour) != kMonochromeTable) {
            Show(editors[colour], false);
        }
    }
}

// A null editor counts as a failed read. The loop stops at the first failure, so later colours are
// left untouched.
bool ReadAllLutTables(const LutEditorArray& editors, const CameraModel& model) {
    bool all = true;
    for (int colour : ModelLutColours(model)) {
        CLUTDlg* editor = editors[static_cast<std::size_t>(colour)];
        if (editor == nullptr || !editor->ReadTable()) {
            all = false;
            break;
        }
    }
    return all;
}

void LoadAllLutTables(const LutEditorArray& editors, const CameraModel& model, Platform& platform,
                      Command& command) {
    platform.BeginWaitCursor();
    ReadAllLutTables(editors, model);
    platform.EndWaitCursor();
    // Runs after the reads whatever their result, which is not passed on.
    command.Pause(kAfterLoadPauseMs);
}

}  // namespace tx
