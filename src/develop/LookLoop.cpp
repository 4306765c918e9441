// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/LookSinks.h"

#include <algorithm>

std::array<tk::Pixel, 256> PalettePixels(const Palette& palette) {
    std::array<tk::Pixel, 256> pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = tk::ToPixel(palette.Entries[i]);
    return pixels;
}

void LookMarks::Reset(int bands, unsigned shift) {
    Bands.resize(std::size_t(std::max(bands, 0)));
    for (Band& band : Bands) {
        band.Places.clear();
        band.Entries.clear();
    }
    BandShift = shift;
}

std::size_t LookMarks::Count() const {
    std::size_t count = 0;
    for (const Band& band : Bands)
        count += band.Places.size();
    return count;
}

namespace {

template <bool Coloured, bool Fine, class Run>
void RenderIntoGrid(const EngineState& engine, const Look& look, LookGrid& grid, Run run) {
    const GridSink<Coloured, Fine> sink{.Rule = ColourRuleOf(look.Colours, engine.RowCount),
                                        .Place = {.Width = unsigned(grid.GridWidth()),
                                                  .Height = unsigned(grid.GridHeight()),
                                                  .Cells = grid.Cells},
                                        .Adder = GridAdder<Coloured>(grid, PaletteOf(look))};
    run(sink);
    sink.Flush();
}

// The look's points, however the loop is run: `run(sink)` runs it into the sink given, and
// `counted` tells afterwards how many points the grid took.
template <class Run, class Counted>
void DrawInLook(const EngineState& engine, const Look& look, LookGrid& grid, tk::Raster& screen,
                tk::Raster& back, Run run, Counted counted) {
    if (!NeedsGrid(look)) {
        const std::array<tk::Pixel, 256> pixels = PalettePixels(PaletteOf(look));
        const ColourRule rule = ColourRuleOf(look.Colours, engine.RowCount);
        IntoBitmaps(screen, back, [&]<class Draw>(const Draw& draw) {
            run(PaletteSink<Draw>{draw, rule, pixels.data()});
        });
        return;
    }
    // A resize while the picture develops keeps its counts at the top-left, as its pixels. A
    // grid whose memory was refused stays empty and takes nothing, as does one made for another
    // look; the points go on.
    if (!grid.Empty() && (grid.Width != back.Width() || grid.Height != back.Height()))
        grid.Resize(back.Width(), back.Height());
    const bool coloured = CarriesColour(look), fine = look.Smoothing > 1;
    LookGrid none;
    LookGrid& into = GridFits(grid, look) ? grid : none;
    if (coloured)
        fine ? RenderIntoGrid<true, true>(engine, look, into, run)
             : RenderIntoGrid<true, false>(engine, look, into, run);
    else
        fine ? RenderIntoGrid<false, true>(engine, look, into, run)
             : RenderIntoGrid<false, false>(engine, look, into, run);
    grid.Points += counted();
}

} // namespace

void RenderInLook(EngineState& engine, int from, int to, const DrawnOn& on) {
    LookGrid none;
    DrawInLook(
        engine, on.Shown, on.Grid ? *on.Grid : none, on.Screen, on.Back,
        [&](const auto& sink) { RenderWith(engine, from, to, sink); },
        [&] { return from < to ? to - from : 0; });
}

void RenderInLook(EngineState& engine, AreaFill& fill, const DrawnOn& on) {
    LookGrid none;
    DrawInLook(
        engine, on.Shown, on.Grid ? *on.Grid : none, on.Screen, on.Back,
        [&](const auto& sink) { FillWith(engine, fill, sink); }, [&] { return fill.Landed; });
}
