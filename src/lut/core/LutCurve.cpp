/*
 * Turns the editor's points into a table and a table into points or a drawn path, and applies
 * mouse edits. One spline for x and one for y share the parameter t through the points in order.
 * Their samples are matched against each entry's input level. Mouse edits re-sort the points by x,
 * so t order follows x.
 */
#include "lut/core/LutCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "lut/core/CubicSpline.h"

namespace tx {
namespace {

constexpr double kSampleStep = 0.002;
constexpr std::size_t kMaxSamples = 8000;
constexpr int kMoveReach = 32;
constexpr int kDeleteReach = 16;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

bool Near(PlotPoint a, PlotPoint b, int reach) {
    return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}

}  // namespace

LutTable InputLevels() {
    LutTable levels{};
    for (int i = 0; i < kLutEntries - 1; ++i) {
        levels[At(i)] = 16 * i;
    }
    // 16 * 255 would be 4080; the last entry is pinned to the top level instead.
    levels[At(kLutEntries - 1)] = kLutMaxLevel;
    return levels;
}

void ClearTable(LutEditPoints& edit) {
    // y = 256 is output 0, and y = 0 would be 4096, which the table limits to 4095.
    edit.points[0] = {0, kPlotSize};
    edit.points[1] = {kPlotSize, 0};
    edit.inUse.fill(0);
    edit.inUse[0] = 1;
    edit.inUse[1] = 1;
    edit.count = 2;
}

CurveSamples SampleCurve(const LutEditPoints& edit) {
    std::vector<double> xs;
    std::vector<double> ys;
    for (int i = 0; i < edit.count; ++i) {
        xs.push_back(edit.points[At(i)].x);
        ys.push_back(edit.points[At(i)].y);
    }
    CubicSpline sx;
    CubicSpline sy;
    CurveSamples samples;
    if (!sx.Build(xs) || !sy.Build(ys)) {
        return samples;
    }
    // t runs one unit past the last knot, count - 1, so the final samples come from the last cubic
    // extended. With 16 points that is about 8001 values, past the cap.
    const double end = edit.count;
    for (double t = 0.0; t <= end && samples.x.size() < kMaxSamples; t += kSampleStep) {
        samples.x.push_back(sx.Evaluate(t));
        samples.y.push_back(sy.Evaluate(t));
    }
    return samples;
}

LutTable ComputeTableFromPoints(const LutEditPoints& edit, const LutTable& inputLevels) {
    const CurveSamples samples = SampleCurve(edit);
    LutTable table{};
    if (samples.x.empty()) {
        return table;
    }
    for (int k = 0; k < kLutEntries; ++k) {
        const double input = inputLevels[At(k)];
        // The running best is kept as a whole number, so a later sample less than one level
        // nearer still wins.
        int best = 999999;
        std::size_t chosen = 0;
        for (std::size_t s = 0; s < samples.x.size(); ++s) {
            const double distance = std::fabs(input - 16.0 * samples.x[s]);
            if (distance < best) {
                chosen = s;
                best = static_cast<int>(distance);
            }
        }
        // Example: y = 128 gives (256 - 128) * 16 = 2048; y = 0 gives 4096, kept as 4095.
        const double level = std::trunc((kPlotSize - samples.y[chosen]) * 16.0);
        table[At(k)] = level < 0              ? 0
                       : level > kLutMaxLevel ? kLutMaxLevel
                                              : static_cast<int>(level);
    }
    return table;
}

void ConvertEditable(LutEditPoints& edit, const LutTable& levels, int n) {
    // Any other n leaves the points untouched.
    if (n < 2 || n > kMaxEditPoints) {
        return;
    }
    for (int i = 0; i <= n - 2; ++i) {
        // With n = 5, x is 0, 64, 128 and 192, then the fixed corner at 256. Each y reads table
        // entry x, since entry x belongs to plot x.
        const float share = static_cast<float>(i) / static_cast<float>(n - 1) * 256.0f;
        const int x = static_cast<int>(share);
        const int y = static_cast<int>(256.0 - levels[At(x)] * 0.0625);
        edit.points[At(i)] = {x, y};
        edit.inUse[At(i)] = 1;
    }
    edit.points[At(n - 1)] = {kPlotSize, 0};
    edit.inUse[At(n - 1)] = 1;
    edit.count = n;
}

bool AddOrMovePoint(LutEditPoints& edit, PlotPoint p) {
    bool changed = false;
    for (int i = 0; i < edit.count; ++i) {
        // Near tests each axis separately, giving a 65-pixel square around the click. An end point
        // can be moved too.
        if (Near(edit.points[At(i)], p, kMoveReach)) {
            edit.points[At(i)] = p;
            changed = true;
            break;
        }
    }
    if (!changed && edit.count < kMouseAddLimit) {
        edit.points[At(edit.count)] = p;
        edit.inUse[At(edit.count)] = 1;
        ++edit.count;
        changed = true;
    }
    // Moving a point can change its x order, so sorting follows every call, even one that changed
    // nothing.
    SortPoints(edit);
    return changed;
}

bool DeletePoint(LutEditPoints& edit, PlotPoint p) {
    // Only inner points are candidates, so with two points nothing is deleted.
    for (int i = 1; i <= edit.count - 2; ++i) {
        if (!Near(edit.points[At(i)], p, kDeleteReach)) {
            continue;
        }
        edit.inUse[At(i)] = 0;
        int filled = 0;
        // Compacts the kept points to the front in their order, then clears the flags left behind.
        for (int j = 0; j < edit.count; ++j) {
            if (edit.inUse[At(j)] != 0) {
                edit.points[At(filled)] = edit.points[At(j)];
                edit.inUse[At(filled)] = 1;
                ++filled;
            }
        }
        for (int j = filled; j < edit.count; ++j) {
            edit.inUse[At(j)] = 0;
        }
        edit.count = std::max(edit.count - 1, 2);
        SortPoints(edit);
        return true;
    }
    return false;
}

void SortPoints(LutEditPoints& edit) {
    for (int i = 0; i < edit.count; ++i) {
        // Compares every ordered pair, count squared steps (256 for 16 points), swapping points
        // together with their flags.
        for (int j = 0; j < edit.count; ++j) {
            if (edit.points[At(i)].x < edit.points[At(j)].x) {
                std::swap(edit.points[At(i)], edit.points[At(j)]);
                std::swap(edit.inUse[At(i)], edit.inUse[At(j)]);
            }
        }
    }
}

std::vector<PlotPoint> CurvePath(const LutTable& inputLevels, const LutTable& output,
                                 PlotPoint start) {
    std::vector<PlotPoint> path{start};
    for (int i = 0; i < kLutEntries; ++i) {
        const int level = output[At(i)];
        const int x = inputLevels[At(i)] >> 4;
        // Half a pixel and more rounds up.
        const int y = kPlotSize - (level >> 4) - ((level & 15) >= 8 ? 1 : 0);
        if (x >= 0 && x <= kPlotSize && y >= 0 && y <= kPlotSize) {
            path.push_back({x, y});
        }
    }
    return path;
}

}  // namespace tx
