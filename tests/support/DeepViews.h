// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Collage.h"
#include "engine/EngineState.h"
#include "engine/Iteration.h"
#include "engine/ViewFit.h"

#include <cmath>
#include <string>
#include <vector>

// The tables and points of the deep views that the tests and the benchmarks zoom into: the
// default leaf at its tip, Heighway's dragon and the two-armed spiral of the examples' menu
// (src/editing/Examples.cpp, thresholds as its shares give them), each at a fixed point of one
// of its maps, which lies on the attractor.

struct DeepTable {
    std::string Name;
    TransformTable Table;
    int RowCount = 0;
    int FixedRow = 0; // 1-based: the row whose fixed point the view is centred on
    std::string PointName;
};

// The point that the map sends to itself.
inline PlanePoint FixedPointOf(const Coefficients& m) {
    const double det = (1 - m.A) * (1 - m.D) - m.B * m.C;
    return {.X = ((1 - m.D) * m.E + m.B * m.F) / det, .Y = (m.C * m.E + (1 - m.A) * m.F) / det};
}

inline std::vector<DeepTable> DeepTables() {
    const TransformTable leaf = DefaultTable();
    TransformTable dragon = leaf, spiral = leaf;
    dragon[0] = {.Threshold = 0.5,
                 .Map = {.A = 0.5, .B = -0.5, .C = 0.5, .D = 0.5, .E = 0, .F = 0}};
    dragon[1] = {.Threshold = 1,
                 .Map = {.A = -0.5, .B = -0.5, .C = 0.5, .D = -0.5, .E = 8, .F = 0}};
    spiral[0] = {.Threshold = 0.88,
                 .Map = {.A = 0.909677, .B = -0.193358, .C = 0.193358, .D = 0.909677}};
    spiral[1] = {.Threshold = 0.94,
                 .Map = {.A = 0.259808, .B = 0.15, .C = -0.15, .D = 0.259808, .E = 4, .F = 0}};
    spiral[2] = {.Threshold = 1,
                 .Map = {.A = -0.259808, .B = -0.15, .C = 0.15, .D = -0.259808, .E = -4, .F = 0}};
    return {
        {.Name = "leaf", .Table = leaf, .RowCount = 4, .FixedRow = 2, .PointName = "its tip"},
        {.Name = "dragon",
         .Table = dragon,
         .RowCount = 2,
         .FixedRow = 2,
         .PointName = "(4,8; 1,6), where map 2 holds still"},
        {.Name = "spiral",
         .Table = spiral,
         .RowCount = 3,
         .FixedRow = 1,
         .PointName = "its centre (0; 0), where map 1 holds still"},
    };
}

inline PlanePoint PointOf(const DeepTable& t) {
    return FixedPointOf(t.Table[std::size_t(t.FixedRow - 1)].Map);
}

// The table's picture fitted to a width x height area by the fit before a first picture, with
// the generator where the fit leaves it.
inline EngineState FittedPicture(const DeepTable& t, int width, int height) {
    EngineState e;
    e.Table = t.Table;
    e.RowCount = t.RowCount;
    e.Scale = FitView(e, width, height);
    return e;
}

// A view `factor` times the scale of `fitted`, with `at` in the middle of the area.
inline PictureView DeepView(const PictureView& fitted, PlanePoint at, double factor, int width,
                            int height) {
    const double scale = fitted.Scale * factor;
    return {.Scale = scale,
            .OffsetX = width / (2 * scale) - at.X,
            .OffsetY = at.Y + height / (2 * scale)};
}

// The table's fitted picture zoomed `factor` times into its point, with that view's overflow
// limit.
inline EngineState DeepPicture(const DeepTable& t, double factor, int width, int height) {
    EngineState e = FittedPicture(t, width, height);
    const PictureView view = DeepView(ViewOf(e), PointOf(t), factor, width, height);
    e.Scale = view.Scale;
    e.OffsetX = view.OffsetX;
    e.OffsetY = view.OffsetY;
    ComputeOverflowLimit(e);
    return e;
}

// Ten maps over one another, each turning by its row's number of radians and shrinking to 0,9:
// the words that meet a view grow some eight times a row, and a search of a view 3000 pixels to
// the unit about the origin ends at its cap on words.
inline TransformTable TenMapsOverOneAnother() {
    TransformTable table;
    for (int r = 0; r < MaxRows; ++r)
        table[std::size_t(r)] = {.Threshold = (r + 1) / 10.0,
                                 .Map = {.A = 0.9 * std::cos(r),
                                         .B = -0.9 * std::sin(r),
                                         .C = 0.9 * std::sin(r),
                                         .D = 0.9 * std::cos(r),
                                         .E = 0.1 * r,
                                         .F = 0.05 * r}};
    return table;
}
