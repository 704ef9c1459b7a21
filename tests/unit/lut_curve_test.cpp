// The LUT editor's curve: the spline, the table it gives, and the mouse's edits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lut/core/CubicSpline.h"
#include "lut/core/LutCurve.h"

namespace {

using tx::PlotPoint;

// Puts the given points into the edit set in the order given, marking each slot in use and
// counting it. There is no sorting and no check on the count.
tx::LutEditPoints Points(std::initializer_list<PlotPoint> points) {
    tx::LutEditPoints edit;
    for (PlotPoint p : points) {
        edit.points[static_cast<std::size_t>(edit.count)] = p;
        edit.inUse[static_cast<std::size_t>(edit.count)] = 1;
        ++edit.count;
    }
    return edit;
}

// Two knots give a straight line, 10 at 0 and 30 at 1, so 0.5 gives 20 and 2.0 goes on along the
// line to 50. Three knots give a natural spline through each knot. Build refuses a single knot,
// and it refuses 102 knots.
TEST(CubicSpline, TwoKnotsAreAStraightLineAndMoreAreNatural) {
    tx::CubicSpline line;
    ASSERT_TRUE(line.Build({10.0, 30.0}));
    EXPECT_DOUBLE_EQ(line.Evaluate(0.5), 20.0);
    EXPECT_DOUBLE_EQ(line.Evaluate(2.0), 50.0);  // the last segment goes on

    tx::CubicSpline curve;
    ASSERT_TRUE(curve.Build({0.0, 1.0, 0.0}));
    EXPECT_DOUBLE_EQ(curve.Evaluate(0.0), 0.0);
    EXPECT_DOUBLE_EQ(curve.Evaluate(1.0), 1.0);
    EXPECT_DOUBLE_EQ(curve.Evaluate(2.0), 0.0);
    EXPECT_DOUBLE_EQ(curve.Evaluate(0.5), curve.Evaluate(1.5));  // symmetric

    tx::CubicSpline refused;
    EXPECT_FALSE(refused.Build({1.0}));
    EXPECT_FALSE(refused.Build(std::vector<double>(102, 0.0)));
}

// The cleared editor holds a straight line. The input levels step by 16 up to 4064 at index 254,
// and index 255 is 4095. The table from that line ends exactly at 0 and 4095 and stays within 5
// levels of the input everywhere.
TEST(LutCurve, TheStraightLineOfAFreshEditorIsWithin5LevelsOfTheInput) {
    tx::LutEditPoints edit;
    tx::ClearTable(edit);
    const tx::LutTable input = tx::InputLevels();
    EXPECT_EQ(input[1], 16);
    EXPECT_EQ(input[254], 4064);
    EXPECT_EQ(input[255], 4095);
    const tx::LutTable table = tx::ComputeTableFromPoints(edit, input);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[255], 4095);
    for (int k = 0; k < 256; ++k) {
        EXPECT_LE(std::abs(table[static_cast<std::size_t>(k)] - input[static_cast<std::size_t>(k)]),
                  5)
            << k;
    }
}

// The sample count grows by about 500 per point: 1000 for two points, 2001 for four, 8000 for
// sixteen.
TEST(LutCurve, SamplesRunOneParameterUnitPastTheLastPoint) {
    const std::pair<int, std::size_t> cases[] = {
        {2, 1000}, {3, 1501}, {4, 2001}, {10, 5000}, {16, 8000}};
    for (const auto& [n, samples] : cases) {
        tx::LutEditPoints edit;
        tx::ConvertEditable(edit, tx::InputLevels(), n);
        EXPECT_EQ(tx::SampleCurve(edit).x.size(), samples) << n;
    }
}

// Plot y runs downward: y 256 is level 0 and y 0 is level 4095. A middle point at y 320 lies below
// the plot and clamps the table to 0, one at y -60 clamps it to 4095, and the ends keep their
// levels.
TEST(LutCurve, ACurveBelowTheBottomGives0AndAboveTheTopGives4095) {
    const tx::LutTable input = tx::InputLevels();
    const tx::LutTable low =
        tx::ComputeTableFromPoints(Points({{0, 256}, {128, 320}, {256, 0}}), input);
    EXPECT_EQ(low[128], 0);
    EXPECT_EQ(low[255], 4095);
    const tx::LutTable high =
        tx::ComputeTableFromPoints(Points({{0, 256}, {128, -60}, {256, 0}}), input);
    EXPECT_EQ(high[0], 0);
    EXPECT_EQ(high[128], 4095);
}

TEST(LutCurve, ConvertEditableSpacesThePointsAlongTheTable) {
    tx::LutTable levels{};
    levels.fill(1600);  // y = 256 - 100
    tx::LutEditPoints edit;
    // With two points, the first takes its height from the table at x 0, and the last is placed at
    // (256, 0) whatever the table holds.
    tx::ConvertEditable(edit, levels, 2);
    EXPECT_EQ(edit.count, 2);
    EXPECT_EQ(edit.points[0], (PlotPoint{0, 156}));
    EXPECT_EQ(edit.points[1], (PlotPoint{256, 0}));

    // With five points the x step is 64, and input level 1024 at index 64 gives y 256 - 64 = 192.
    tx::ConvertEditable(edit, tx::InputLevels(), 5);
    EXPECT_EQ(edit.count, 5);
    EXPECT_EQ(edit.points[1], (PlotPoint{64, 192}));
    EXPECT_EQ(edit.points[3], (PlotPoint{192, 64}));
    EXPECT_EQ(edit.points[4], (PlotPoint{256, 0}));
}

TEST(LutCurve, TheMouseMovesNearPointsAndAddsFarOnesUpTo15) {
    tx::LutEditPoints edit;
    tx::ClearTable(edit);
    // ClearTable leaves only the two end points, so a click far from both is inserted between them
    // in x order.
    EXPECT_TRUE(tx::AddOrMovePoint(edit, {128, 100}));  // far from both ends: added
    EXPECT_EQ(edit.count, 3);
    EXPECT_EQ(edit.points[1], (PlotPoint{128, 100}));
    EXPECT_TRUE(tx::AddOrMovePoint(edit, {150, 120}));  // within 32 of it: moved
    EXPECT_EQ(edit.count, 3);
    EXPECT_EQ(edit.points[1], (PlotPoint{150, 120}));

    // An end point dragged past its neighbour reorders the points.
    EXPECT_TRUE(tx::AddOrMovePoint(edit, {230, 20}));
    // The click at x 200 lies within reach of the point just added at 230, so that point is moved,
    // not added, and keeps its slot before the right end.
    EXPECT_TRUE(tx::AddOrMovePoint(edit, {200, 10}));
    EXPECT_EQ(edit.points[1], (PlotPoint{150, 120}));
    EXPECT_EQ(edit.points[2], (PlotPoint{200, 10}));

    // Clicks step across the plot by 37 in x and wrap at 256 with a lower y. A click near an
    // existing point moves it instead of adding one, so the loop runs until the count reaches 15.
    for (int x = 20; edit.count < 15; x += 37) {
        tx::AddOrMovePoint(edit, {x % 256, 200 - (x / 256) * 70});
    }
    const tx::LutEditPoints before = edit;
    EXPECT_FALSE(tx::AddOrMovePoint(edit, {100, 250}));  // at 15 points nothing is added
    EXPECT_EQ(edit.count, 15);
    // The refused click moves nothing either: the same points are there, in any order.
    EXPECT_TRUE(std::is_permutation(edit.points.begin(), edit.points.end(), before.points.begin()));

    // ConvertEditable can make 16 points, more than a click may add. A click then adds nothing and
    // the count stays 16.
    tx::ConvertEditable(edit, tx::InputLevels(), 16);
    EXPECT_FALSE(tx::AddOrMovePoint(edit, {8, 8}));
    EXPECT_EQ(edit.count, 16);
}

// Only an interior point within 16 pixels is deleted, and never an end point. (150, 128) is 22
// pixels from (128, 128) and is refused, while (140, 120) is near enough. Later points shift down,
// and the freed slot is marked unused.
TEST(LutCurve, TheRightButtonNeverDeletesAnEndPoint) {
    tx::LutEditPoints edit = Points({{0, 256}, {128, 128}, {256, 0}});
    EXPECT_FALSE(tx::DeletePoint(edit, {0, 256}));
    EXPECT_FALSE(tx::DeletePoint(edit, {250, 5}));
    EXPECT_FALSE(tx::DeletePoint(edit, {150, 128}));  // beyond 16 pixels
    EXPECT_EQ(edit.count, 3);
    EXPECT_TRUE(tx::DeletePoint(edit, {140, 120}));
    EXPECT_EQ(edit.count, 2);
    EXPECT_EQ(edit.points[1], (PlotPoint{256, 0}));
    EXPECT_EQ(edit.inUse[2], 0);
    EXPECT_FALSE(tx::DeletePoint(edit, {256, 0}));
}

// The path starts at the given point, then adds one point per table index. x is the input over 16,
// rounded down, so 4095 gives 255. y is 256 minus the output over 16, with half rounding up, so 8
// gives 255 and 7 gives 256. The index whose y falls outside the plot is skipped, so 1 + 256 - 1 =
// 256 points.
TEST(LutCurve, TheCurvePathRoundsHalfALevelUpAndLeavesOutWhatLiesOutside) {
    const tx::LutTable input = tx::InputLevels();
    tx::LutTable output{};
    output[0] = 8;     // half a pixel: one up
    output[1] = 7;     // less: stays
    output[2] = -100;  // below the plot: left out
    const std::vector<PlotPoint> path = tx::CurvePath(input, output, {0, 256});
    ASSERT_EQ(path.size(), 256u);
    EXPECT_EQ(path[0], (PlotPoint{0, 256}));
    EXPECT_EQ(path[1], (PlotPoint{0, 255}));
    EXPECT_EQ(path[2], (PlotPoint{1, 256}));
    EXPECT_EQ(path[3], (PlotPoint{3, 256}));
    EXPECT_EQ(path.back(), (PlotPoint{255, 256}));
}

}  // namespace
