// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The first of a look's three steps, accumulation: a grid of counts and colour sums per cell,
// which the tone (Tone.h) brings to the screen.

struct Look;

// The sums of the palette colours of a cell's hits, channel by channel.
struct LookSums {
    std::uint64_t Red, Green, Blue;
    bool operator==(const LookSums&) const = default;
};

// A cell of a coloured grid: its count and its sums together in one 32-byte cell, so that adding
// a point touches one cache line. No member initialisers: a new grid's cells are the zeroed
// memory the system gives (Raster.h), untouched until points land in them.
struct LookCell {
    std::uint32_t Hits;
    std::uint32_t Spare; // keeps the sums aligned, and the cell at 32 bytes
    LookSums Sums;
    bool operator==(const LookCell&) const = default;
};
static_assert(sizeof(LookCell) == 32);

// Which blocks of a grid's cells have been written, a byte a block of 2^BlockBits cells, the
// cells numbered row by row. Marking costs a point one store into a table that must stay in the
// processor's nearest cache, since the point's own cell is already a wait on memory: a table of
// 8 KB made a point at 4x a quarter dearer, and a bit a block, a load and a store, a coloured
// point 7 % dearer (bench/LookBench.cpp). So the blocks grow with the grid, to keep the table
// within MostBytes: at 1920 x 1080 a block is 1024 cells, 4096 at 2x, and 16384 at 4x, about
// two rows of cells.
struct GridMarks {
    static constexpr unsigned LeastBlockBits = 8;
    static constexpr std::size_t MostBytes = 2048;
    unsigned BlockBits;
    std::uint8_t* Table;

    void Mark(std::size_t cell) const { Table[cell >> BlockBits] = 1; }
    // The same where other threads mark the table's other blocks at once: a store, even of the
    // byte's own value, takes its cache line from them, and several blocks share a line. Stored
    // only when unmarked, a block's byte is read from then on, which they can share.
    void MarkShared(std::size_t cell) const {
        std::uint8_t& mark = Table[cell >> BlockBits];
        if (mark == 0)
            mark = 1;
    }
    // Every block of cells first .. last-1.
    void MarkRun(std::size_t first, std::size_t last) const {
        for (std::size_t cell = first; cell < last; cell = ((cell >> BlockBits) + 1) << BlockBits)
            Mark(cell);
    }
};

// The accumulated hits of a picture: for each cell of a grid Smoothing times finer than the
// drawing area, how often it was hit and, when the points are coloured, the sums of the
// palette colours of its hits. Sums of whole numbers are exact in any order, so the workers'
// stretches can be added in as they come. Cells are numbered row by row over
// (Width * Cells) x (Height * Cells); a one-colour grid keeps only 4-byte counts.
struct LookGrid {
    int Width = 0, Height = 0; // the drawing area's pixels
    int Cells = 1;             // cells along each side of a pixel
    bool Coloured = false;     // whether the sums are kept
    std::int64_t Points = 0;   // the points accumulated, for the expected density

    // Made, copied, moved and destroyed in the library, optimised, whatever the code that holds
    // one is built with: a grid's cells are millions, and unoptimised code would walk them one
    // by one to destroy what needs no destroying.
    LookGrid();
    LookGrid(const LookGrid&);
    LookGrid(LookGrid&&) noexcept;
    LookGrid& operator=(const LookGrid&);
    LookGrid& operator=(LookGrid&&) noexcept;
    ~LookGrid();

    int GridWidth() const { return Width * Cells; }
    int GridHeight() const { return Height * Cells; }
    std::size_t CellCount() const { return Coloured ? ColourCells_.size() : Counts_.size(); }
    bool Empty() const { return CellCount() == 0; }

    std::uint32_t HitsOf(std::size_t cell) const {
        return Coloured ? ColourCells_[cell].Hits : Counts_[cell];
    }
    // Nought for a one-colour grid.
    LookSums SumsOf(std::size_t cell) const {
        return Coloured ? ColourCells_[cell].Sums : LookSums{};
    }
    // Cell `cell` set outright, as a test or a benchmark fills a grid; the sums only when coloured.
    void Set(std::size_t cell, std::uint32_t hits, LookSums sums = {}) {
        Marks().Mark(cell);
        if (Coloured)
            ColourCells_[cell] = {.Hits = hits, .Spare = 0, .Sums = sums};
        else
            Counts_[cell] = hits;
    }

    // Whatever writes a cell marks its block (GridMarks): a cell outside the marked blocks is
    // nought. A picture on a fine grid leaves most of its blocks unmarked, and showing and
    // clearing pass over them without reading their memory.
    GridMarks Marks() { return {.BlockBits = BlockBits_, .Table = Marked_.data()}; }
    // The cells of a block are 2^MarkBlockBits(): threads that write a grid at once, each in
    // blocks of its own, never write one mark together.
    unsigned MarkBlockBits() const { return BlockBits_; }
    bool Marked(std::size_t block) const { return Marked_[block] != 0; }
    // `visit(low, high)` for each run of cells low .. high-1 within first .. last-1 that lies in
    // marked blocks, in order; the cells between the runs are nought.
    template <class Visit> void ForMarked(std::size_t first, std::size_t last, Visit visit) const {
        const std::size_t block_cells = std::size_t(1) << BlockBits_;
        for (std::size_t low = first; low < last;) {
            std::size_t high = std::min(last, ((low >> BlockBits_) + 1) << BlockBits_);
            if (Marked(low >> BlockBits_)) {
                while (high < last && Marked(high >> BlockBits_))
                    high = std::min(last, high + block_cells);
                visit(low, high);
            }
            low = high;
        }
    }

    // The loops that add and tone walk the memory themselves: the one kept for this grid's kind.
    // Whatever adds through them marks the blocks it writes in.
    std::uint32_t* Counts() { return Counts_.data(); }
    const std::uint32_t* Counts() const { return Counts_.data(); }
    LookCell* ColouredCells() { return ColourCells_.data(); }
    const LookCell* ColouredCells() const { return ColourCells_.data(); }

    // Every count and sum alike; the sizes and Points aside.
    bool SameCells(const LookGrid& other) const;
    // The bytes of memory the cells hold.
    std::size_t Bytes() const {
        return Counts_.capacity() * sizeof(std::uint32_t) +
               ColourCells_.capacity() * sizeof(LookCell);
    }

    // All zero for an area of width x height; false, and empty, when the memory cannot be had
    // or would pass `most_bytes`, or when the cells would not all be numbered by 32 bits (the
    // workers name each cell they hit by its number). The memory comes zeroed from the system
    // and is not touched here: its pages are had as the points land.
    bool TryReset(int width, int height, int cells, bool coloured, std::size_t most_bytes);
    // Every cell back to nought, and Points too, keeping the memory.
    void Clear();

    // Has the system give the pages under the next `most_bytes` of the cells' memory, from the
    // start on, ahead of the points, and says whether it has given them all. The system zeroes
    // a page when it is first touched, about a millisecond a megabyte here, and the first few
    // thousand points of a picture touch nearly every page of its grid: so the first tick of a
    // new grid of 132 MB (an 8K copy's) took 275 ms. Had a slice a tick before the points land,
    // no tick pays for more than its slice. The cells keep their values.
    bool HaveMemory(std::size_t most_bytes);
    // For an area resized to width x height: the counts at the top-left kept, as a resized
    // bitmap keeps its pixels, the rest zero.
    void Resize(int width, int height);

private:
    std::vector<std::uint32_t, tk::ZeroedPixelMemory<std::uint32_t>> Counts_; // one colour
    std::vector<LookCell, tk::ZeroedPixelMemory<LookCell>> ColourCells_;      // coloured
    unsigned BlockBits_ = GridMarks::LeastBlockBits;
    std::vector<std::uint8_t> Marked_; // a byte a block, 1 once a cell of it is written
    std::size_t Had_ = 0;              // the bytes of the cells' memory had from the system
};

// The bytes a grid for this look takes over an area of width x height.
std::size_t LookGridBytes(const Look& look, int width, int height);

// Whether `grid` takes the counts of a picture in `look`: it has its memory, and was made for the
// look's kind of cell, coloured or not, and its smoothing. Every route that counts into a grid
// asks this, the loop alone and the workers' stretches alike: a grid that does not fit takes no
// counts, and the points go on.
bool GridFits(const LookGrid& grid, const Look& look);
