// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/DrawnOn.h"
#include "develop/PointLoop.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/Palettes.h"
#include "toolkit/Raster.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the point loop draws a look into (the first of a look's three steps, accumulation):
// the screen in each point's palette colour, a grid of counts, or, on a worker, the list of
// the places a stretch's points landed on, for the picture to take in later. Each is told its
// palette, grid and colour rule once a chunk.

// The loop's points in a look other than the plain one, for RenderPoints (RenderLoop.h).
void RenderInLook(EngineState& engine, int from, int to, const DrawnOn& on);
void RenderInLook(EngineState& engine, AreaFill& fill, const DrawnOn& on);

// The palette's colours as the screen's pixels, converted once a chunk.
std::array<tk::Pixel, 256> PalettePixels(const Palette& palette);

// Where a point lands in a grid of Width x Height cells, Cells along each side of a pixel, or
// in the pixels themselves when the grid is no finer.
template <bool Fine> struct GridPlace {
    unsigned Width, Height;
    int Cells;

    bool Find(const LookPoint& p, unsigned& x, unsigned& y) const {
        if constexpr (Fine) {
            x = unsigned(CellOnAxis(p.MappedX, p.PixelX, Cells));
            y = unsigned(CellOnAxis(p.MappedY, p.PixelY, Cells));
        } else {
            x = unsigned(p.PixelX);
            y = unsigned(p.PixelY);
        }
        return x < Width && y < Height;
    }
};

// Adds a hit to a cell of a grid, and its palette colour to the cell's sums when coloured: a
// coloured cell keeps its count and sums in one 32-byte cell, one cache line. Every add marks
// the cell's block, so that showing and clearing can pass over the blocks no point reached.
template <bool Coloured> struct GridAdder {
    std::uint32_t* Counts;
    LookCell* Cells;
    GridMarks Marks;
    const tk::Color* Entries;

    explicit GridAdder(LookGrid& grid, const Palette& palette)
        : Counts(grid.Counts()), Cells(grid.ColouredCells()), Marks(grid.Marks()),
          Entries(palette.Entries.data()) {}

    // Asks for a cell's memory ahead of adding to it.
    void Ask(std::size_t cell) const {
        if constexpr (Coloured)
            __builtin_prefetch(Cells + cell, 1);
        else
            __builtin_prefetch(Counts + cell, 1);
    }

    // Shared: other threads add to the grid's other blocks at once (GridMarks::MarkShared).
    template <bool Shared = false> void Add(std::size_t cell, int entry) const {
        if constexpr (Shared)
            Marks.MarkShared(cell);
        else
            Marks.Mark(cell);
        if constexpr (Coloured) {
            const tk::Color c = Entries[entry];
            LookCell& into = Cells[cell];
            ++into.Hits;
            into.Sums.Red += c & 0xffu;
            into.Sums.Green += (c >> 8) & 0xffu;
            into.Sums.Blue += (c >> 16) & 0xffu;
        } else {
            ++Counts[cell];
        }
    }
};

// Each point in its palette colour, straight into the screen and the back buffer: a pixel
// shows the colour of the last point that landed on it.
template <class Draw> struct PaletteSink {
    static constexpr bool DrawsLook = true, MovesColour = true;
    Draw Into;
    ColourRule Rule;
    const tk::Pixel* Pixels; // 256

    void Put(const LookPoint& p) const {
        Into.Put(p.PixelX, p.PixelY, Pixels[PaletteIndex(p.Colour)]);
    }
};

// Each point counted in its cell of the grid. A grid is larger than the processor's caches,
// and adding to a cell waits for its memory: so a cell is asked for when its point is found
// and added to only some points later, when its memory has come, and the loop goes on in the
// meantime. Sums of whole numbers come out the same in any order. Flush adds the cells still
// waiting, after the loop.
template <bool Coloured, bool Fine> struct GridSink {
    static constexpr bool DrawsLook = true, MovesColour = Coloured;
    static constexpr unsigned Delay = 16;
    ColourRule Rule;
    GridPlace<Fine> Place;
    GridAdder<Coloured> Adder;

    struct Waiting {
        std::size_t Cell;
        int Entry;
    };
    mutable std::array<Waiting, Delay> Ring{};
    mutable unsigned Next = 0, Filled = 0;

    void Put(const LookPoint& p) const {
        unsigned x, y;
        if (!Place.Find(p, x, y))
            return;
        const std::size_t cell = std::size_t(y) * Place.Width + x;
        Adder.Ask(cell);
        Waiting& slot = Ring[Next];
        if (Filled == Delay)
            Adder.Add(slot.Cell, slot.Entry);
        else
            ++Filled;
        slot = {cell, PaletteIndex(p.Colour)};
        Next = (Next + 1) % Delay;
    }

    void Flush() const {
        for (unsigned i = 0; i < Filled; ++i) {
            const Waiting& w = Ring[(Next + Delay - Filled + i) % Delay];
            Adder.Add(w.Cell, w.Entry);
        }
        Filled = 0;
    }
};

// The places of a look's points that landed, in order within each band of their places: the
// cell of the grid (its number, row by row), or without a grid the pixel (x | y << 16, both below
// 32767), and the palette entry of each when coloured. A band is the cells whose numbers, or the
// rows whose y, are the same after a shift by BandShift. A stretch on a worker keeps them so; the
// picture takes them in band by band, each band on a thread of its own (Stretch.h).
struct LookMarks {
    struct Band {
        std::vector<std::uint32_t> Places;
        std::vector<std::uint8_t> Entries;
        bool operator==(const Band&) const = default;
    };
    std::vector<Band> Bands;
    unsigned BandShift = 0;

    // `bands` bands, each empty; their memory is kept for the next stretch.
    void Reset(int bands, unsigned shift);
    std::size_t Count() const;
    bool operator==(const LookMarks&) const = default;
};

template <bool Coloured, bool Fine, bool Grid> struct MarkSink {
    static constexpr bool DrawsLook = true, MovesColour = Coloured;
    ColourRule Rule;
    GridPlace<Fine> Place;
    LookMarks::Band* Bands;
    unsigned Shift;

    void Put(const LookPoint& p) const {
        unsigned x, y;
        if (!Place.Find(p, x, y))
            return;
        const auto place = std::uint32_t(Grid ? std::size_t(y) * Place.Width + x : x | y << 16);
        LookMarks::Band& band = Bands[(Grid ? place : y) >> Shift];
        band.Places.push_back(place);
        if constexpr (Coloured)
            band.Entries.push_back(std::uint8_t(PaletteIndex(p.Colour)));
    }
};
