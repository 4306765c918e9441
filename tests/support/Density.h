// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Picture.h"
#include "toolkit/Raster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The counting by which "Плотность" shaded a picture before a look's grid took it over. The
// program has it no longer: the tests keep it as a model written apart, whose counts the grid's
// must match, and the benchmarks its shading, beside which they measure the tone.
//
// A picture shaded by density: the same draws make the same points, and each pixel also counts
// how often it was hit. The shading then shows every hit pixel in a mix of the background and
// the point colour, more of the point colour the more hits it had, on a logarithmic scale: the
// most-hit pixels exactly in the point colour, a pixel hit once clearly paler. The set of pixels
// that are not background stays exactly the plain picture's.

// How often each pixel of a bitmap was hit. A pixel outside the bitmap is neither drawn nor
// counted.
struct HitCounts {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Hits; // row by row, as the bitmap's pixels

    // All zero, at this size.
    void Reset(int width, int height);
    // The same for counts far larger than the window's: false, and empty, when their memory
    // cannot be had or would pass `most_bytes`.
    bool TryReset(int width, int height, std::size_t most_bytes);
    // At this size, the counts at the top-left kept as a resized bitmap keeps its pixels and
    // the rest zero.
    void Resize(int width, int height);
    bool Empty() const { return Hits.empty(); }
};

// RenderPoints' points, pixels and state, each point also counted in `counts`, which takes the
// back buffer's size.
void RenderCountedPoints(EngineState& engine, int from, int to, tk::Raster& screen,
                         tk::Raster& back, HitCounts& counts);
// The same for a chunk of a picture that fills its view (engine/Picture.h).
void RenderCountedPoints(EngineState& engine, AreaFill& fill, tk::Raster& screen, tk::Raster& back,
                         HitCounts& counts);

// The colour of a pixel hit `hits` times (at least once) when the most-hit pixel has `most`.
// More hits are never paler; the shade is never the background unless the point colour is.
tk::Pixel DensityShade(std::uint32_t hits, std::uint32_t most, tk::Pixel point,
                       tk::Pixel background);

// Every counted pixel of `raster` in its shade; the pixels nothing hit keep what they show, the
// earlier pictures of a trace among them. `raster` has the counts' size.
void ShadeByDensity(const HitCounts& counts, tk::Color point, tk::Color background,
                    tk::Raster& raster);

// The same in parts, for a bitmap too large to shade at once: the hits of the most-hit pixel
// of rows from .. to-1 (all of them by default), then rows shaded against the most of all.
std::uint32_t MostHits(const HitCounts& counts, int from = 0, int to = 1 << 30);
void ShadeRows(const HitCounts& counts, std::uint32_t most, tk::Color point, tk::Color background,
               tk::Raster& raster, int from, int to);
