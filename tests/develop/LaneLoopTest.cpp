// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/LaneLoop.h"
#include "engine/Collage.h"
#include "engine/Iteration.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"
#include "support/LaneCheck.h"
#include "support/RandomRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Width = 321, Height = 321;
constexpr int Iterations = 4000;

struct Case {
    std::string Name;
    EngineState Picture;
};

EngineState Fitted(EngineState e) {
    e.Scale = FitView(e, Width, Height);
    return e;
}

// The fitted view zoomed `factor` times about the canvas point (x, y).
EngineState Zoomed(const EngineState& fitted, double factor, double x, double y) {
    return InView(fitted, ZoomAt(ViewOf(fitted), {x, y}, factor));
}

// Contracting tables of one to ten rows, so that every count of bounds a draw is compared
// with, and every size of the table the lanes fetch rows from, is among them.
std::vector<EngineState> RandomTables() {
    std::mt19937 numbers(20270102);
    std::vector<EngineState> tables;
    for (int rows = 1; rows <= MaxRows; ++rows) {
        EngineState e;
        DrawContractingRows(e, rows, numbers);
        tables.push_back(Fitted(e));
    }
    return tables;
}

std::vector<Case> Cases() {
    const EngineState leaf = Fitted(EngineState{});
    // The leaf's tip moved to the middle and zoomed 100 times about it: about one point in
    // 2000 lands.
    const PictureView fitted = ViewOf(leaf);
    const PlanePoint tip = ToCanvas(fitted, PlanePoint{2.6556, 9.9585});
    const PictureView panned = PanBy(fitted, 160 - tip.X, 160 - tip.Y);
    std::vector<Case> cases = {
        {"the leaf fitted, every point landing", leaf},
        {"the leaf's tip at 100x", InView(leaf, ZoomAt(panned, {160, 160}, 100))},
        {"beside the leaf, where nothing lands", InView(leaf, PanBy(fitted, 4000, 0))},
        // Some of its points map beyond the pixels' range, above 32767 or below nought.
        {"the leaf at 150x about its middle", Zoomed(leaf, 150, 160, 160)},
    };
    int t = 0;
    for (const EngineState& table : RandomTables()) {
        const std::string name = "random table of " + std::to_string(table.RowCount) + " rows";
        cases.push_back({name + " fitted", table});
        cases.push_back({name + " at 20x", Zoomed(table, 20, 100 + 10 * t, 200 - 7 * t)});
        ++t;
    }

    // Ten thresholds that stop short of 1, one table in order, one as a spin click leaves
    // it: some draws select no row and the map in use is applied again.
    EngineState short_rows = RandomTables().back();
    EngineState spun = short_rows;
    for (int r = 1; r <= MaxRows; ++r) {
        Row(short_rows, r).Threshold = 0.07 * r;
        Row(spun, r).Threshold = r % 3 == 0 ? 0.9 : 0.1 * (r % 4);
    }
    cases.push_back({"thresholds that stop at 0.7", Fitted(short_rows)});
    cases.push_back({"thresholds out of order below 0.9", Fitted(spun)});

    // Clamps: the leaf under a limit its points go beyond, and a table that overflows to
    // infinity and NaN.
    EngineState tight = leaf;
    tight.OverflowLimit = 6;
    cases.push_back({"the leaf under a limit of 6", tight});
    EngineState blowing = leaf;
    Row(blowing, 1).Threshold = 0.3;
    Row(blowing, 1).Map = {.A = 1e200, .B = -1e200, .C = 3, .D = 1e150, .E = 1, .F = -1};
    Row(blowing, 2).Map = {.A = -1e-200, .B = 0, .C = 0, .D = 1e-300, .E = 0, .F = 0};
    ComputeOverflowLimit(blowing);
    cases.push_back({"a table that overflows", blowing});

    // Zeros of both signs: a point at -0.0 after one at 0.0 leaves a bound at 0.0, and the
    // other way round, so each bound is the first zero that reached it.
    EngineState zeros;
    zeros.RowCount = 2;
    Row(zeros, 1) = {.Threshold = 0.5,
                     .Map = {.A = -0.0, .B = 0, .C = 0, .D = 0, .E = -0.0, .F = -0.3}};
    Row(zeros, 2) = {.Threshold = 1,
                     .Map = {.A = 0.5, .B = 0, .C = 0, .D = 0.5, .E = 0.25, .F = -0.3}};
    cases.push_back({"zeros of both signs", Fitted(zeros)});
    return cases;
}

TEST(LaneLoop, EachLaneIsRunPointsOnItsOwnStart) {
    // On a processor without AVX2 the lanes are RunPoints itself; this one should have it.
    EXPECT_TRUE(LanesInVectors());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        ExpectLanesAsRunPoints(c.Picture, Width, Height, Iterations);
    }
}

// With no view to fill every point is drawn: a point off the area or beyond the pixels'
// range, as in the zoomed views, keeps the previous pixel's row or column, and is clipped.
TEST(LaneLoop, EachLaneDrawsWhatRunPointsDrawsFromItsStart) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        ExpectDrawnLanesAsRunPoints(c.Picture, Width, Height, Iterations);
    }
}

// In a look every point with a pixel of its own on both axes is handed on, in order, with its
// place on the screen and its colour coordinate; one beyond the pixels' range, as in the zoomed
// views, is not, though the last pixel moves by the plain rule all the same.
TEST(LaneLoop, EachLaneMarksWhatRunPointsHandsALookFromItsStart) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        ExpectMarkedLanesAsRunPoints(c.Picture, Iterations);
    }
}

// Masks of different sizes, one of them empty, each get what RunPoints draws into it.
TEST(LaneLoop, LanesDrawIntoMasksOfTheirOwnSizes) {
    const EngineState leaf = Fitted(EngineState{});
    auto lanes = LaneStarts<4>(leaf, Iterations);
    const auto starts = lanes;
    const int sizes[4][2] = {{Width, Height}, {100, 200}, {0, 0}, {Width, Height}};
    std::array<HitMask, 4> got, want;
    std::array<HitMask::Sink, 4> writers;
    for (std::size_t j = 0; j < 4; ++j) {
        got[j].Reset(sizes[j][0], sizes[j][1]);
        want[j].Reset(sizes[j][0], sizes[j][1]);
        writers[j] = got[j].Writer();
    }
    DrawLanes(leaf, writers, lanes);
    for (std::size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE("lane " + std::to_string(j));
        const HitMask::Sink alone = want[j].Writer();
        ExpectSameLane(lanes[j], RunPointsAlone(leaf, {}, starts[j], &alone));
        EXPECT_TRUE(Painted(got[j], sizes[j][0], sizes[j][1])
                        .SamePixels(Painted(want[j], sizes[j][0], sizes[j][1])));
    }
}

// The cases above land points, clamp and select no row; without these the comparison
// could pass by having nothing to compare.
TEST(LaneLoop, TheCasesLandAndClamp) {
    const std::vector<Case> cases = Cases();
    const auto alone = [&](std::string_view name) {
        const Case& c = *std::find_if(cases.begin(), cases.end(),
                                      [&](const Case& each) { return each.Name == name; });
        return RunPointsAlone(c.Picture,
                              {.Width = Width, .Height = Height, .Coloured = false, .Rule = {}},
                              LaneStarts<4>(c.Picture, Iterations)[0]);
    };
    EXPECT_EQ(alone("the leaf fitted, every point landing").Landed.size(), std::size_t(Iterations));
    EXPECT_LT(alone("the leaf's tip at 100x").Landed.size(), std::size_t(Iterations / 100));
    EXPECT_TRUE(alone("beside the leaf, where nothing lands").Landed.empty());
    // At 150x many points have no pixel of their own, and a look is handed only the others.
    const Case& wide = *std::find_if(cases.begin(), cases.end(), [](const Case& each) {
        return each.Name == "the leaf at 150x about its middle";
    });
    const std::size_t marked =
        RunPointsMarking(wide.Picture, {}, LaneStarts<4>(wide.Picture, Iterations)[0])
            .Landed.size();
    EXPECT_GT(marked, std::size_t(Iterations / 10));
    EXPECT_LT(marked, std::size_t(Iterations * 9 / 10));
    EXPECT_TRUE(alone("the leaf under a limit of 6").Clamped);
    EXPECT_TRUE(alone("a table that overflows").Clamped);
}

} // namespace
