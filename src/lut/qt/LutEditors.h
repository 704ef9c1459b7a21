#pragma once
// The three LUT editors together: shown and hidden by the model's tables, and filled from the
// camera in one go. A monochrome model has one table, the green one.

#include <array>

#include "lut/core/LutTable.h"

class QWidget;

namespace tx {

class CameraModel;
class CLUTDlg;
class Clock;
class Platform;

using LutEditorArray = std::array<CLUTDlg*, kLutColours>;

// Shows or hides the editors of the model's tables; a monochrome model's green editor is
// titled "LUT Setting for Monochrome".
void ShowLutEditors(const LutEditorArray& editors, const CameraModel& model, bool show);
// Reads the camera's tables into the editors, red, green and blue in turn (green only for a
// monochrome model), stopping at the first that fails; the main dialog is disabled meanwhile.
bool ReadAllLutTables(const LutEditorArray& editors, const CameraModel& model, QWidget* mainDialog);
// "LUT(&L)" > "&Load all LUT table".
void LoadAllLutTables(const LutEditorArray& editors, const CameraModel& model, QWidget* mainDialog,
                      Platform& platform, Clock& clock);

}  // namespace tx
