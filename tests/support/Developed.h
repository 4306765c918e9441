// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/Develop.h"
#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "toolkit/Raster.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

// What a route leaves, and the one comparator of it: develop/Develop.h promises that every
// route leaves the same pixels, counts, grid cells and state, and every route's tests hold it
// to that with Differences, whether against another route or against a model written apart.

// A picture as a route leaves it: the engine's state, the screen, the back buffer, and the grid
// of the look it is drawn in.
struct Developed {
    EngineState Engine;
    tk::Raster Screen, Back;
    Look Shown{};
    LookGrid Grid{};

    DrawnOn On() { return {.Screen = Screen, .Back = Back, .Shown = Shown, .Grid = &Grid}; }
};

// `start` on two blank bitmaps of width x height in `look`, with a fresh grid of their size when
// the look needs one.
inline Developed Fresh(const EngineState& start, int width, int height, const Look& look = {}) {
    Developed d{.Engine = start,
                .Screen = tk::Raster(width, height),
                .Back = tk::Raster(width, height),
                .Shown = look};
    if (NeedsGrid(look))
        d.Grid.TryReset(width, height, look.Smoothing, CarriesColour(look), std::size_t(1) << 32);
    return d;
}

// The rest of the picture whose state is `e`, from where it stands to its end, through the front
// door, in chunks of ChunkSize (the whole rest at once when the engine has none yet).
inline void DevelopRest(EngineState& e, const DrawnOn& on, ParallelDevelop* workers = nullptr) {
    if (e.ChunkSize < 1)
        e.ChunkSize = e.PointCount;
    while (!DevelopChunk(e, on, workers).Finished) {
    }
}

namespace developed {

inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Adds "name got / want" to `out` where the two differ.
template <class T>
void Note(std::ostringstream& out, const char* name, const T& got, const T& want) {
    if (!(got == want))
        out << name << ' ' << got << " / " << want << "; ";
}
inline void NoteBits(std::ostringstream& out, const char* name, double got, double want) {
    if (!SameBits(got, want))
        out << name << ' ' << got << " / " << want << " (bits differ); ";
}

inline void NoteRaster(std::ostringstream& out, const char* name, const tk::Raster& got,
                       const tk::Raster& want) {
    if (got.Width() != want.Width() || got.Height() != want.Height()) {
        out << name << ' ' << got.Width() << 'x' << got.Height() << " / " << want.Width() << 'x'
            << want.Height() << "; ";
        return;
    }
    const std::size_t count = std::size_t(got.Width()) * std::size_t(got.Height());
    const auto [g, w] = std::mismatch(got.Bits(), got.Bits() + count, want.Bits());
    if (g != got.Bits() + count) {
        const std::size_t at = std::size_t(g - got.Bits());
        out << name << " pixel (" << at % std::size_t(got.Width()) << ", "
            << at / std::size_t(got.Width()) << ") " << std::hex << *g << " / " << *w << std::dec
            << "; ";
    }
}

} // namespace developed

// What differs between two states that routes left, or nothing: the state a chunk carries on
// (the point, the map in use, the generator, the last pixel, the colour coordinate), the bounds
// and the overflow warning, the counts of points done and iterated, all by their bits; and the
// inputs no route may change (the table, the view and the overflow limit).
inline std::string Differences(const EngineState& got, const EngineState& want) {
    using namespace developed;
    std::ostringstream out;
    out.precision(17);
    NoteBits(out, "x", got.CurX, want.CurX);
    NoteBits(out, "y", got.CurY, want.CurY);
    const Coefficients &gm = got.CurrentTransform, &wm = want.CurrentTransform;
    for (const auto& [name, g, w] :
         {std::tuple{"map a", gm.A, wm.A}, std::tuple{"map b", gm.B, wm.B},
          std::tuple{"map c", gm.C, wm.C}, std::tuple{"map d", gm.D, wm.D},
          std::tuple{"map e", gm.E, wm.E}, std::tuple{"map f", gm.F, wm.F}})
        NoteBits(out, name, g, w);
    Note(out, "generator", got.Generator.State, want.Generator.State);
    Note(out, "last pixel x", got.LastPixelX, want.LastPixelX);
    Note(out, "last pixel y", got.LastPixelY, want.LastPixelY);
    NoteBits(out, "colour coordinate", got.ColourCoordinate, want.ColourCoordinate);
    NoteBits(out, "min x", got.MinX, want.MinX);
    NoteBits(out, "max x", got.MaxX, want.MaxX);
    NoteBits(out, "min y", got.MinY, want.MinY);
    NoteBits(out, "max y", got.MaxY, want.MaxY);
    Note(out, "warning", got.OverflowWarning, want.OverflowWarning);
    Note(out, "points done", got.PointsDone, want.PointsDone);
    Note(out, "points iterated", got.PointsIterated, want.PointsIterated);
    for (std::size_t r = 0; r < got.Table.size(); ++r) {
        const TransformRow &g = got.Table[r], &w = want.Table[r];
        const bool same = SameBits(g.Threshold, w.Threshold) && SameBits(g.Map.A, w.Map.A) &&
                          SameBits(g.Map.B, w.Map.B) && SameBits(g.Map.C, w.Map.C) &&
                          SameBits(g.Map.D, w.Map.D) && SameBits(g.Map.E, w.Map.E) &&
                          SameBits(g.Map.F, w.Map.F);
        if (!same)
            out << "table row " << r + 1 << "; ";
    }
    NoteBits(out, "scale", got.Scale, want.Scale);
    NoteBits(out, "offset x", got.OffsetX, want.OffsetX);
    NoteBits(out, "offset y", got.OffsetY, want.OffsetY);
    NoteBits(out, "overflow limit", got.OverflowLimit, want.OverflowLimit);
    return out.str();
}

// The same for whole pictures: besides the state, the pixels of the screen and the back buffer,
// and the grid's size, points and cells (hits and colour sums).
inline std::string Differences(const Developed& got, const Developed& want) {
    using namespace developed;
    std::ostringstream out;
    out << Differences(got.Engine, want.Engine);
    NoteRaster(out, "screen", got.Screen, want.Screen);
    NoteRaster(out, "back buffer", got.Back, want.Back);
    const LookGrid &g = got.Grid, &w = want.Grid;
    Note(out, "grid width", g.GridWidth(), w.GridWidth());
    Note(out, "grid height", g.GridHeight(), w.GridHeight());
    Note(out, "grid points", g.Points, w.Points);
    if (!g.SameCells(w))
        out << "grid cells differ; ";
    return out.str();
}
