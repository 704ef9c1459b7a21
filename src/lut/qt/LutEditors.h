#pragma once
// The three LUT editors together: shown and hidden by the model's tables, and filled from the
// camera in one go. A monochrome model has one table, the green one.

#include <array>

#include "lut/core/LutTable.h"

namespace tx {

class CameraModel;
class CLUTDlg;
class Command;
class Platform;

using LutEditorArray = std::array<CLUTDlg*, kLutColours>;

// Shows or hides the editors of the model's tables; a monochrome model's green editor is
// titled "LUT Setting for Monochrome".
void ShowLutEditors(const LutEditorArray& editors, const CameraModel& model, bool show);
// Closes the editors of tables the model does not have and titles the green one for the model;
// an open editor of a table it has stays open.
void LutEditorsFollowModel(const LutEditorArray& editors, const CameraModel& model);
// Reads the camera's tables into the editors, red, green and blue in turn (green only for a
// monochrome model), stopping at the first that fails. Each editor's read disables the tool's
// windows while it runs.
bool ReadAllLutTables(const LutEditorArray& editors, const CameraModel& model);
// "LUT(&L)" > "&Load all LUT table".
void LoadAllLutTables(const LutEditorArray& editors, const CameraModel& model, Platform& platform,
                      Command& command);

}  // namespace tx
