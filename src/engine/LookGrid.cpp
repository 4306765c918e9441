// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LookGrid.h"

#include "engine/Look.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace {

// Bytes of one cell: its hits alone, or a whole coloured cell.
std::size_t CellBytes(bool coloured) {
    return coloured ? sizeof(LookCell) : sizeof(std::uint32_t);
}

int CellsOf(int smoothing) {
    return std::clamp(smoothing, 1, MostSmoothing);
}

// Each side of the grid has fewer than 2^33 cells, so the count of cells and their bytes are
// worked out without wrapping, up to a largest number that no memory could hold.
constexpr std::uint64_t Unreachable = std::uint64_t(1) << 62;

// The blocks a grid of `cells` cells is marked in: as small as the table of marks allows.
unsigned BlockBitsOf(std::size_t cells) {
    unsigned bits = GridMarks::LeastBlockBits;
    while ((cells >> bits) >= GridMarks::MostBytes)
        ++bits;
    return bits;
}

// The marks of `cells` cells in blocks of 2^bits, a byte each.
std::size_t MarkBytesOf(std::size_t cells, unsigned bits) {
    return (cells + (std::size_t(1) << bits) - 1) >> bits;
}

std::uint64_t CellsIn(int width, int height, int cells) {
    const std::uint64_t across = std::uint64_t(std::max(width, 0)) * std::uint64_t(cells);
    const std::uint64_t down = std::uint64_t(std::max(height, 0)) * std::uint64_t(cells);
    return down != 0 && across > Unreachable / down ? Unreachable : across * down;
}

} // namespace

LookGrid::LookGrid() = default;
LookGrid::LookGrid(const LookGrid&) = default;
LookGrid::LookGrid(LookGrid&&) noexcept = default;
LookGrid& LookGrid::operator=(const LookGrid&) = default;
LookGrid& LookGrid::operator=(LookGrid&&) noexcept = default;
LookGrid::~LookGrid() = default;

bool LookGrid::HaveMemory(std::size_t most_bytes) {
    const std::size_t total =
        Coloured ? ColourCells_.size() * sizeof(LookCell) : Counts_.size() * sizeof(std::uint32_t);
    if (Had_ >= total)
        return true;
    auto* const first = Coloured ? reinterpret_cast<unsigned char*>(ColourCells_.data())
                                 : reinterpret_cast<unsigned char*>(Counts_.data());
    const std::size_t from = Had_,
                      to = std::min(total, from + std::max<std::size_t>(most_bytes, 1));
    constexpr std::size_t Page = 4096;
    // The system's call takes whole pages: the span's first and last are taken whole.
    const auto start = reinterpret_cast<std::uintptr_t>(first + from) & ~std::uintptr_t(Page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(first + to);
#ifdef MADV_POPULATE_WRITE
    const bool given =
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) == 0;
#else
    const bool given = false;
#endif
    // A system without the call gives each page as it is written: a byte of each written with
    // the value it holds. Nothing else writes the grid meanwhile, the workers included: they
    // write it only within a chunk.
    if (!given) {
        for (std::size_t at = from; at < to; at = (at / Page + 1) * Page) {
            volatile unsigned char* byte = first + at;
            *byte = *byte;
        }
    }
    Had_ = to;
    return Had_ >= total;
}

bool LookGrid::SameCells(const LookGrid& other) const {
    return Counts_ == other.Counts_ && ColourCells_ == other.ColourCells_;
}

// A grid is hit all over at random, point after point, as a large picture's bitmap is, so its
// memory is asked for in huge pages too (Raster.h): with ordinary pages most of a coloured
// grid's cells would miss the processor's address cache. It comes zeroed and untouched, so
// that a new grid of a gigabyte costs its first picture's points a little each, as they land
// on its pages, rather than one tick a second.
bool LookGrid::TryReset(int width, int height, int cells, bool coloured, std::size_t most_bytes) {
    *this = LookGrid();
    cells = CellsOf(cells);
    const std::uint64_t count = CellsIn(width, height, cells);
    if (count > std::numeric_limits<std::uint32_t>::max() ||
        count > most_bytes / CellBytes(coloured))
        return false;
    try {
        if (coloured)
            ColourCells_.resize(count);
        else
            Counts_.resize(count);
        BlockBits_ = BlockBitsOf(count);
        Marked_.resize(MarkBytesOf(count, BlockBits_));
    } catch (const std::bad_alloc&) {
        *this = LookGrid();
        return false;
    }
    Width = std::max(width, 0);
    Height = std::max(height, 0);
    Cells = cells;
    Coloured = coloured;
    return true;
}

// Only the marked blocks can hold anything but nought, so only they are written: clearing a
// sparse picture's gigabyte grid touches the few pages its points landed on.
void LookGrid::Clear() {
    ForMarked(0, CellCount(), [this](std::size_t low, std::size_t high) {
        const auto from = std::ptrdiff_t(low), to = std::ptrdiff_t(high);
        if (Coloured)
            std::fill(ColourCells_.begin() + from, ColourCells_.begin() + to, LookCell{});
        else
            std::fill(Counts_.begin() + from, Counts_.begin() + to, 0u);
    });
    std::ranges::fill(Marked_, std::uint8_t(0));
    Points = 0;
}

namespace {

// Rows of `from`, a grid `from_width` cells wide, kept at the top-left of `to`, whose blocks
// under the kept cells are marked.
template <class Cells>
void KeepTopLeft(const Cells& from, int from_width, int from_height, Cells& to, int to_width,
                 int to_height, const GridMarks& marks) {
    const std::ptrdiff_t kept_width = std::min(from_width, to_width);
    for (int y = 0; y < std::min(from_height, to_height) && kept_width > 0; ++y) {
        const auto row = from.begin() + std::ptrdiff_t(y) * from_width;
        const std::ptrdiff_t start = std::ptrdiff_t(y) * to_width;
        std::copy(row, row + kept_width, to.begin() + start);
        marks.MarkRun(std::size_t(start), std::size_t(start + kept_width));
    }
}

} // namespace

void LookGrid::Resize(int width, int height) {
    LookGrid resized;
    resized.Width = std::max(width, 0);
    resized.Height = std::max(height, 0);
    resized.Cells = Cells;
    resized.Coloured = Coloured;
    resized.Points = Points;
    const std::size_t count = std::size_t(resized.GridWidth()) * std::size_t(resized.GridHeight());
    resized.BlockBits_ = BlockBitsOf(count);
    resized.Marked_.resize(MarkBytesOf(count, resized.BlockBits_));
    if (Coloured) {
        resized.ColourCells_.resize(count);
        KeepTopLeft(ColourCells_, GridWidth(), GridHeight(), resized.ColourCells_,
                    resized.GridWidth(), resized.GridHeight(), resized.Marks());
    } else {
        resized.Counts_.resize(count);
        KeepTopLeft(Counts_, GridWidth(), GridHeight(), resized.Counts_, resized.GridWidth(),
                    resized.GridHeight(), resized.Marks());
    }
    *this = std::move(resized);
}

std::size_t LookGridBytes(const Look& look, int width, int height) {
    if (!NeedsGrid(look))
        return 0;
    const std::uint64_t count = CellsIn(width, height, CellsOf(look.Smoothing));
    return count >= Unreachable / 32 ? std::numeric_limits<std::size_t>::max()
                                     : std::size_t(count * CellBytes(CarriesColour(look)));
}

bool GridFits(const LookGrid& grid, const Look& look) {
    return NeedsGrid(look) && !grid.Empty() && grid.Coloured == CarriesColour(look) &&
           grid.Cells == CellsOf(look.Smoothing);
}
