// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Random.h"
#include "toolkit/Color.h"

#include <array>
#include <cstdint>
#include <memory>

// The six coefficients of one affine map, kept together so that a row is copied as one block:
// (x, y) -> (A*x + B*y + E, C*x + D*y + F).
struct Coefficients {
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
    bool operator==(const Coefficients&) const = default;
};

struct TransformRow {
    double Threshold = 1.0; // cumulative probability
    Coefficients Map;
    bool operator==(const TransformRow&) const = default;
};

constexpr int MaxRows = 10;
using TransformTable = std::array<TransformRow, MaxRows>; // index 0 is row 1

TransformTable DefaultTable();

struct DeepWords;

// All numeric state of the engine. One instance lives in the App for the process's life; the
// modes of the window (a continuous run, the trace) are the window's, not the engine's.
struct EngineState {
    TransformTable Table = DefaultTable();
    int RowCount = 4;
    int PointCount = 70000;
    tk::Color PointColor = tk::Green;
    double Scale = 25.0;
    double OffsetX = 0.0, OffsetY = 0.0;
    double MinX = 0.0, MaxX = 1e-11, MinY = 0.0, MaxY = 1e-11; // bounds of the current render
    double OverflowLimit = 0.0;
    Coefficients CurrentTransform;
    double CurX = 0.0, CurY = 0.0;
    int PointsDone = 0;
    int ChunkSize = 0;
    bool ChunkSizePending = true;
    std::int64_t StartupClock = 0;
    std::int64_t RenderStartClock = 0;
    int LastPixelX = 0, LastPixelY = 0;
    // Where the last point stands in the palette of a coloured picture, 0 .. 1; a picture drawn
    // in one colour leaves it as it was.
    double ColourCoordinate = 0.0;
    Random Generator; // the one random generator
    // Whether the overflow warning should be on screen: set by every clamp, cleared by every
    // view fit and render start. The window shows it as Label_EROR.
    bool OverflowWarning = false;
    // A picture in a view of the user's fills that view (engine/Picture.h): PointsDone then counts
    // the points that landed in it, the first point among them, and PointsIterated every point
    // produced, the first too.
    bool FillsView = false;
    std::int64_t PointsIterated = 0;
    // The scale of the view the program's fit gave the table in this area, which the window
    // sets with a view of the user's: a view that fills, from DeepZoom times it, is drawn from
    // its words (engine/DeepView.h). Nought, as in a state made by hand, knows no fit, and keeps
    // every view to the chaos game's own points. A picture's record carries it, so a copy and a
    // picture developed again from the record draw by the same rule.
    double FittedScale = 0.0;
    // The words of a deep picture, found at its first chunk for its table, view, area and colour
    // rule, or found to be of no use there; none for any other picture. Shared by the copies of
    // the state that develop it (the workers' among them) and let go with the last of them.
    std::shared_ptr<const DeepWords> Words;
};

// Rows are numbered 1..10 as on screen.
inline TransformRow& Row(EngineState& s, int row) {
    return s.Table[row - 1];
}
inline const TransformRow& Row(const EngineState& s, int row) {
    return s.Table[row - 1];
}
