#pragma once
// Which parameter database rows a full read of the camera queries, in table order. Shared by
// the window tool's full read and tx-camctl's dump.

#include <vector>

namespace tx {

class CameraModel;
class ParamDatabase;

// Colour models have no binning (HB, VB); monochrome models have no sequence colour gains
// (SQPGR1..SQPGB10) and no ABALL. A model that is neither supports everything.
bool IsCommandSupported(const CameraModel& model, int cmdId);

// The sequence entry fields a model has: colour models no binning (5097, 5098), monochrome
// models no colour gains (5102, 5104). A model that is neither has all of them.
bool IsSequenceControlSupported(const CameraModel& model, int ctrlId);

// Rows with the read property that are readable, supported by the model, and not factory-only
// unless `factoryMode` is set.
std::vector<int> FullReadRows(const ParamDatabase& params, const CameraModel& model,
                              bool factoryMode);

}  // namespace tx
