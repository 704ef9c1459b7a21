#pragma once
// The LUT editor's curve: edit points in plot pixels through which a smooth curve runs, the
// table that curve gives, and the edits the mouse makes. The plot is 256 x 256 pixels; a point
// (x, y) stands for input level 16 x and output level 16 (256 - y), so y grows downwards.

#include <array>
#include <vector>

#include "lut/core/LutTable.h"

namespace tx {

inline constexpr int kPlotSize = 256;  // the plot rectangle is (0, 0)-(256, 256)
inline constexpr int kMaxEditPoints = 16;
// The mouse adds points only while fewer than this many exist.
inline constexpr int kMouseAddLimit = 15;

struct PlotPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlotPoint&) const = default;
};

struct LutEditPoints {
    std::array<PlotPoint, kMaxEditPoints> points{};
    std::array<int, kMaxEditPoints> inUse{};
    int count = 0;  // 2 to 16; the points are ordered by x
};

// Input level of each entry: 0, 16, ..., 4080, and 4095 for entry 255.
LutTable InputLevels();

// The two corner points, bottom left and top right: a straight line from level 0 to 4095.
void ClearTable(LutEditPoints& edit);

// The curve sampled along the splines through the points' x and y: t = 0, 0.002, ... as long as
// t <= count (t advanced by repeated addition), at most 8000 samples.
struct CurveSamples {
    std::vector<double> x;
    std::vector<double> y;
};
CurveSamples SampleCurve(const LutEditPoints& edit);

// The table of the curve: for each entry the sample whose x lies nearest the entry's input
// level gives the output level, limited to 0..4095.
LutTable ComputeTableFromPoints(const LutEditPoints& edit, const LutTable& inputLevels);

// Replaces the points by n (2 to 16) points on `levels`, evenly spaced in x, the last at the top
// right corner.
void ConvertEditable(LutEditPoints& edit, const LutTable& levels, int n);

// Left button at `p`: the first point within 32 pixels moves there; otherwise a point is added
// there while fewer than 15 exist. True when a point moved or was added.
bool AddOrMovePoint(LutEditPoints& edit, PlotPoint p);
// Right button at `p`: the first point within 16 pixels is deleted, never an end point.
bool DeletePoint(LutEditPoints& edit, PlotPoint p);
// Orders the points by ascending x, carrying their in-use flags.
void SortPoints(LutEditPoints& edit);

// The polyline that shows `output`: `start` first, then each entry's point that lies inside the
// plot (an entry outside it is left out).
std::vector<PlotPoint> CurvePath(const LutTable& inputLevels, const LutTable& output,
                                 PlotPoint start);

}  // namespace tx
