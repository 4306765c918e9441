// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"

#include "engine/LookSinks.h"
#include "engine/RenderLoop.h"

#include <algorithm>
#include <cassert>

// Draws a range of a picture's points by the route its look calls for: the plain loop, palette
// pixels straight into the two bitmaps, or counts added to a grid. RenderLookPoints picks the
// route once a call, and template arguments fix the grid's kind of cell and fineness before its
// loop starts. The grid route leaves the bitmaps unwritten, so its counts show only once they are
// toned.
std::array<tk::Pixel, 256> PalettePixels(const Palette& palette) {
    std::array<tk::Pixel, 256> pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = tk::ToPixel(palette.Entries[i]);
    return pixels;
}

void LookMarks::Reset(std::size_t points, bool coloured) {
    Count = 0;
    // Only growing touches the memory: a stretch writes every mark it keeps.
    if (Places.size() < points)
        Places.resize(points);
    // Sized apart from Places, so marks last used without colour still get their entries when a
    // coloured stretch comes.
    if (coloured && Entries.size() < points)
        Entries.resize(points);
}

namespace {

template <bool Coloured, bool Fine>
void RenderIntoGrid(EngineState& engine, int from, int to, const Look& look, LookGrid& grid) {
    // The sizes are copied from the grid here, so a resize must come before this call.
    const GridSink<Coloured, Fine> sink{.Rule = ColourRuleOf(look.Colours, engine.RowCount),
                                        .Place = {.Width = unsigned(grid.GridWidth()),
                                                  .Height = unsigned(grid.GridHeight()),
                                                  .Cells = grid.Cells},
                                        .Adder = GridAdder<Coloured>(grid, PaletteOf(look))};
    RenderWith(engine, from, to, sink);
}

} // namespace

void RenderLookPoints(EngineState& engine, int from, int to, const Look& look, LookGrid& grid,
                      tk::Raster& screen, tk::Raster& back) {
    if (DrawnPlain(look))
        return RenderPoints(engine, from, to, screen, back);
    // Coloured, but neither toned nor smoothed: the palette is turned into 256 pixels once, ahead
    // of the points.
    if (!NeedsGrid(look)) {
        const std::array<tk::Pixel, 256> pixels = PalettePixels(PaletteOf(look));
        const ColourRule rule = ColourRuleOf(look.Colours, engine.RowCount);
        if (screen.Width() == back.Width() && screen.Height() == back.Height())
            RenderWith(engine, from, to,
                       PaletteSink<SameSizeSink>{SameSizeSink(screen, back), rule, pixels.data()});
        else
            RenderWith(engine, from, to,
                       PaletteSink<TwoSizeSink>{TwoSizeSink(screen, back), rule, pixels.data()});
        return;
    }
    // A resize while the picture develops keeps its counts at the top-left, as its pixels.
    if (grid.Width != back.Width() || grid.Height != back.Height())
        grid.Resize(back.Width(), back.Height());
    // Resize changes only the area and keeps Cells and Coloured, so the caller must bring a grid
    // already made for this look.
    assert(grid.Cells == std::clamp(look.Smoothing, 1, MostSmoothing));
    assert(grid.Coloured == CarriesColour(look));
    // A reversed range must not take points away: from 10 to 4 would add -6 and falsify the
    // expected density.
    if (from < to)
        grid.Points += to - from;
    if (grid.Coloured)
        grid.Cells > 1 ? RenderIntoGrid<true, true>(engine, from, to, look, grid)
                       : RenderIntoGrid<true, false>(engine, from, to, look, grid);
    else
        grid.Cells > 1 ? RenderIntoGrid<false, true>(engine, from, to, look, grid)
                       : RenderIntoGrid<false, false>(engine, from, to, look, grid);
}
