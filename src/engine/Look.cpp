// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include <sys/mman.h>

bool DrawnPlain(const Look& look) {
    return look.Colours == Colouring::Single && !NeedsGrid(look);
}

bool NeedsGrid(const Look& look) {
    return look.Density || look.Smoothing > 1;
}

bool CarriesColour(const Look& look) {
    return look.Colours != Colouring::Single;
}

double RowColour(int row, int row_count) {
    if (row_count <= 1 || row <= 1)
        return 0.0;
    return row >= row_count ? 1.0 : double(row - 1) / double(row_count - 1);
}

double ColourSpeed(Colouring colours) {
    return colours == Colouring::ByLastMap ? 1.0 : 0.5;
}

ColourRule ColourRuleOf(Colouring colours, int row_count) {
    ColourRule rule{.Speed = ColourSpeed(colours)};
    for (int row = 1; row <= MaxRows; ++row)
        rule.RowColours[std::size_t(row - 1)] = RowColour(row, row_count);
    return rule;
}

const Palette& PaletteOf(const Look& look) {
    const std::span<const Palette> palettes = Palettes();
    return look.Palette >= 0 && std::size_t(look.Palette) < palettes.size()
               ? palettes[std::size_t(look.Palette)]
               : palettes.front();
}

namespace {

// Bytes of one cell: its hits, and the three sums when coloured.
std::size_t CellBytes(bool coloured) {
    return sizeof(std::uint32_t) + (coloured ? 3 * sizeof(std::uint64_t) : 0);
}

int CellsOf(int smoothing) {
    return std::clamp(smoothing, 1, MostSmoothing);
}

// Each side of the grid has fewer than 2^33 cells, so the count of cells and their bytes are
// worked out without wrapping, up to a largest number that no memory could hold.
constexpr std::uint64_t Unreachable = std::uint64_t(1) << 62;

std::uint64_t CellCount(int width, int height, int cells) {
    const std::uint64_t across = std::uint64_t(std::max(width, 0)) * std::uint64_t(cells);
    const std::uint64_t down = std::uint64_t(std::max(height, 0)) * std::uint64_t(cells);
    return down != 0 && across > Unreachable / down ? Unreachable : across * down;
}

// A grid is hit all over at random, point after point, as a large picture's bitmap is, so its
// memory is asked for in huge pages too (Raster.h): with ordinary pages most of a coloured
// grid's cells would miss the processor's address cache, and a point would cost three times a
// plain one. The memory is taken, advised, and only then written.
template <class T> void AssignZeros(std::vector<T>& cells, std::size_t count) {
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    std::vector<T>().swap(cells);
    cells.reserve(count);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(cells.data());
    const std::uintptr_t begin = (start + HugePage - 1) / HugePage * HugePage;
    const std::uintptr_t end = (start + count * sizeof(T)) / HugePage * HugePage;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // only advice
    cells.assign(count, 0);
}

} // namespace

bool LookGrid::TryReset(int width, int height, int cells, bool coloured, std::size_t most_bytes) {
    *this = LookGrid();
    cells = CellsOf(cells);
    const std::uint64_t count = CellCount(width, height, cells);
    if (count > std::numeric_limits<std::uint32_t>::max() ||
        count > most_bytes / CellBytes(coloured))
        return false;
    try {
        AssignZeros(Hits, count);
        if (coloured)
            AssignZeros(Sums, 3 * count);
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

void LookGrid::Resize(int width, int height) {
    LookGrid resized;
    resized.Width = std::max(width, 0);
    resized.Height = std::max(height, 0);
    resized.Cells = Cells;
    resized.Coloured = Coloured;
    resized.Points = Points;
    const std::size_t count = std::size_t(resized.GridWidth()) * std::size_t(resized.GridHeight());
    AssignZeros(resized.Hits, count);
    if (Coloured)
        AssignZeros(resized.Sums, 3 * count);
    const std::ptrdiff_t kept_width = std::min(GridWidth(), resized.GridWidth());
    for (int y = 0; y < std::min(GridHeight(), resized.GridHeight()); ++y) {
        const auto row = Hits.begin() + std::ptrdiff_t(y) * GridWidth();
        std::copy(row, row + kept_width,
                  resized.Hits.begin() + std::ptrdiff_t(y) * resized.GridWidth());
        if (!Coloured)
            continue;
        const auto sums = Sums.begin() + 3 * std::ptrdiff_t(y) * GridWidth();
        std::copy(sums, sums + 3 * kept_width,
                  resized.Sums.begin() + 3 * std::ptrdiff_t(y) * resized.GridWidth());
    }
    *this = std::move(resized);
}

std::size_t LookGridBytes(const Look& look, int width, int height) {
    if (!NeedsGrid(look))
        return 0;
    const std::uint64_t count = CellCount(width, height, CellsOf(look.Smoothing));
    return count >= Unreachable / 32 ? std::numeric_limits<std::size_t>::max()
                                     : std::size_t(count * CellBytes(CarriesColour(look)));
}
