// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/DeepView.h"
#include "engine/EngineState.h"
#include "engine/Iteration.h"
#include "engine/RowSelection.h"
#include "engine/ViewWords.h"
#include "engine/WordSampler.h"
#include "engine/Zoom.h"
#include "toolkit/Raster.h"

#include <cstdint>

// A deep view developed from its words one sample after another: the scalar reference that
// the point loop's and the lanes' sampling must match. `e` holds the picture's table, view,
// overflow limit and the state to start from; `visit(x, y, colour)` is told each sample that
// lands on the width x height area, by its pixel and its colour coordinate (nought unless
// Coloured). Leaves in `e` the chaos game's point, its map, the generator, the colour
// coordinate of its path (when Coloured), the overflow warning and the last pixel landed on,
// and the bounds widened by each point of the chaos game. Returns the samples that landed.
template <bool Coloured, class Selector, class Visit>
std::int64_t DevelopByWordsWith(EngineState& e, const ViewWords& words, const ColourRule& rule,
                                const Selector& selector, int width, int height,
                                std::int64_t samples, Visit visit) {
    const WordPicker picker = PickerOf(words);
    WordPath path{.X = e.CurX, .Y = e.CurY, .Generator = e.Generator, .Colour = e.ColourCoordinate};
    std::int64_t landed = 0;
    for (std::int64_t k = 0; k < samples; ++k) {
        const WordSample s =
            SampleByWord<Coloured>(path, e.Table, selector, rule, e.OverflowLimit, picker);
        // A bound moves only for a point strictly beyond it.
        e.MinX = path.X < e.MinX ? path.X : e.MinX;
        e.MaxX = path.X > e.MaxX ? path.X : e.MaxX;
        e.MinY = path.Y < e.MinY ? path.Y : e.MinY;
        e.MaxY = path.Y > e.MaxY ? path.Y : e.MaxY;
        const double mapped_x = (s.X + e.OffsetX) * e.Scale, mapped_y = (e.OffsetY - s.Y) * e.Scale;
        if (int(OnArea(mapped_x, width)) & int(OnArea(mapped_y, height))) {
            e.LastPixelX = int(mapped_x);
            e.LastPixelY = int(mapped_y);
            visit(e.LastPixelX, e.LastPixelY, s.Colour);
            ++landed;
        }
    }
    if (samples > 0)
        e.CurrentTransform = e.Table[std::size_t(path.Row)].Map;
    e.CurX = path.X;
    e.CurY = path.Y;
    e.Generator = path.Generator;
    if constexpr (Coloured)
        e.ColourCoordinate = path.Colour;
    e.OverflowWarning = e.OverflowWarning || path.Clamped;
    return landed;
}

// With the look-up selector where the table allows it, as the point loop would choose.
template <bool Coloured, class Visit>
std::int64_t DevelopByWords(EngineState& e, const ViewWords& words, const ColourRule& rule,
                            int width, int height, std::int64_t samples, Visit visit) {
    const DrawBounds bounds(e.Table);
    BlockSelector blocks;
    if (blocks.Build(bounds))
        return DevelopByWordsWith<Coloured>(e, words, rule, blocks, width, height, samples, visit);
    return DevelopByWordsWith<Coloured>(e, words, rule, ComparingSelector(bounds), width, height,
                                        samples, visit);
}

inline WordSearch SearchOf(const EngineState& e, int width, int height,
                           const ColourRule& rule = {}) {
    return {.Table = e.Table,
            .View = {.Scale = e.Scale, .OffsetX = e.OffsetX, .OffsetY = e.OffsetY},
            .Width = width,
            .Height = height,
            .Rule = rule};
}

// What a deep picture must be in the plain look, written the plain way: from `e` at its first
// point, the words of its view found, the chaos game settled by DeepSettlingSteps ordinary steps
// (draw, row, step, the bounds widened) unless the picture is full from its start, then one
// sample after another until PointCount - 1
// besides the first have landed or 1000 times PointCount have been iterated, each that lands
// set in the point colour. Leaves `e` after its last sample, with PointsDone and PointsIterated
// counted so.
inline tk::Raster FillByWordsPlainly(EngineState& e, int width, int height) {
    tk::Raster picture(width, height);
    picture.Fill(tk::SystemColor::ButtonFace);
    const ViewWords words = FindViewWords(SearchOf(e, width, height));
    // A picture of one point is full from the start: it draws nothing, and takes no draw.
    const int steps = e.PointCount > 1 ? DeepSettlingSteps(words, {e.CurX, e.CurY}) : 0;
    for (int k = 0; k < steps; ++k) {
        SelectRow(e, UniformDraw(e.Generator));
        StepPoint(e, e.CurX, e.CurY);
        e.MinX = e.CurX < e.MinX ? e.CurX : e.MinX;
        e.MaxX = e.CurX > e.MaxX ? e.CurX : e.MaxX;
        e.MinY = e.CurY < e.MinY ? e.CurY : e.MinY;
        e.MaxY = e.CurY > e.MaxY ? e.CurY : e.MaxY;
    }
    const ComparingSelector selector{DrawBounds(e.Table)};
    std::int64_t made = 1, landed = 1;
    const std::int64_t limit = std::int64_t(1000) * e.PointCount;
    while (made < limit && landed < e.PointCount) {
        ++made;
        landed += DevelopByWordsWith<false>(
            e, words, {}, selector, width, height, 1,
            [&](int x, int y, double) { picture.SetPixel(x, y, e.PointColor); });
    }
    e.PointsDone = int(landed);
    e.PointsIterated = made;
    return picture;
}
