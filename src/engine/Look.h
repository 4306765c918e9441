// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Zoom.h"
#include "toolkit/Raster.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A picture's look: how its hits become pixels. Besides today's one colour, every point may
// carry a colour coordinate that each map pulls toward its own place in a palette, the hits
// may be toned on a log scale against the expected density, and the picture may develop into
// a finer grid that a filter brings down to the screen's pixels. Hits become pixels in three
// steps, each a pure function: accumulate (counts and colour sums per cell of the grid), tone
// (counts to intensity and alpha), filter (the fine grid down to the screen). With the look
// left as it starts, a picture is drawn by the plain loop and is exactly as it always was.

enum class Colouring {
    Single, // "Одним цветом": the point colour
    ByMaps, // "По отображениям": the colour coordinate pulled half way to each map's colour
    ByLastMap, // "По последнему отображению": the colour of the map that made the point
};

struct ToneSettings {
    double Brightness = 4.0;
    double Gamma = 4.0;
    double Vibrancy = 1.0;
    // "Мягкость": the radius in pixels over which a pixel of a single hit is spread, pixels of
    // more hits over less (SoftFilter.h); nought spreads nothing. Only a look toned by density
    // is filtered so.
    double Softness = 0.0;
    // How fast that radius shrinks as the hits around a pixel grow: Softness * hits^-Falloff.
    double Falloff = 0.25;
    bool operator==(const ToneSettings&) const = default;
};

// What the tone dialog's sliders offer.
inline constexpr double LeastBrightness = 0.1, MostBrightness = 50.0;
inline constexpr double LeastGamma = 1.0, MostGamma = 10.0;
inline constexpr double LeastVibrancy = 0.0, MostVibrancy = 1.0;
inline constexpr double LeastSoftness = 0.0, MostSoftness = 8.0;
inline constexpr double LeastFalloff = 0.1, MostFalloff = 1.0;
// Below this intensity the gamma curve is replaced by a straight line to nought, so that the
// faintest hits do not jump out of the background.
inline constexpr double ToneToe = 0.01;

inline constexpr int MostSmoothing = 4;

struct Look {
    Colouring Colours = Colouring::Single;
    int Palette = 0; // an index into Palettes()
    // "Плотность": hits toned by density instead of drawn in full.
    bool Density = false;
    ToneSettings Tone{};
    // Cells of the finer grid along each side of a pixel: 1 is no smoothing, up to MostSmoothing.
    int Smoothing = 1;
    bool operator==(const Look&) const = default;
};

// Whether the picture is drawn by the plain loop, straight into the bitmaps, with no grid.
bool DrawnPlain(const Look& look);
// Whether it needs a grid of counts: toned, or smoothed.
bool NeedsGrid(const Look& look);
// Whether its points carry a colour coordinate, and its grid the sums of their colours.
bool CarriesColour(const Look& look);

struct Palette {
    std::string_view Name;   // as the menu shows it
    std::string_view Source; // where its entries come from, and under what licence
    std::array<tk::Color, 256> Entries;
};
// At least eight, in the menu's order; the first is the one a new window starts with.
std::span<const Palette> Palettes();

// The colour coordinate's rule: each map has a place in the palette, row i of n at
// (i - 1) / (n - 1) (one row at 0), and a point moves its coordinate c to s * c_i + (1 - s) * c,
// s being the speed of the colouring (1/2 by maps, 1 by the last map).
// A row beyond the table's rows, which only thresholds out of order select, keeps the place of
// the last one.
double RowColour(int row, int row_count);
double ColourSpeed(Colouring colours);
// Inline, since the renderer's loop moves the coordinate at every point. At speed 1 the
// coordinate becomes the row's colour exactly: (1 - 1) * c adds nought.
inline double NextColour(double c, double row_colour, double speed) {
    return speed * row_colour + (1 - speed) * c;
}
// The palette entry for a coordinate in [0, 1]: 256 equal parts of it, 1 itself in the last.
// Anything below the range (NaN too) gives the first, anything above it the last.
inline int PaletteIndex(double c) {
    const double scaled = c * 256.0;
    return scaled > 0 ? (scaled < 255.0 ? int(scaled) : 255) : 0;
}

// The colour rule of one picture, worked out once: its speed, and each row's colour, row 1 first.
struct ColourRule {
    double Speed = 0.5;
    std::array<double, MaxRows> RowColours{};
};
ColourRule ColourRuleOf(Colouring colours, int row_count);
// The palette of a look; an index out of range gives the first.
const Palette& PaletteOf(const Look& look);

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
    bool SameCells(const LookGrid& other) const {
        return Counts_ == other.Counts_ && ColourCells_ == other.ColourCells_;
    }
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
    // For an area resized to width x height: the counts at the top-left kept, as a resized
    // bitmap keeps its pixels, the rest zero.
    void Resize(int width, int height);

private:
    std::vector<std::uint32_t, tk::ZeroedPixelMemory<std::uint32_t>> Counts_; // one colour
    std::vector<LookCell, tk::ZeroedPixelMemory<LookCell>> ColourCells_;      // coloured
    unsigned BlockBits_ = GridMarks::LeastBlockBits;
    std::vector<std::uint8_t> Marked_; // a byte a block, 1 once a cell of it is written
};

// The bytes a grid for this look takes over an area of width x height.
std::size_t LookGridBytes(const Look& look, int width, int height);

// Whether `grid` takes the counts of a picture in `look`: it has its memory, and was made for the
// look's kind of cell, coloured or not, and its smoothing. Every route that counts into a grid
// asks this, the loop alone and the workers' stretches alike: a grid that does not fit takes no
// counts, and the points go on.
bool GridFits(const LookGrid& grid, const Look& look);

// The points k = from .. to-1, from the engine's state as the plain loop would produce them
// (the same draws, points, bounds, warning and state after them), drawn in the look: into the
// grid when the look needs one (which then has the area's size), or else straight into the
// screen and the back buffer in each point's palette colour. A point whose coordinate on an
// axis lies outside (0, 32767), which the plain picture sets on the previous point's row or
// column, leaves no mark. The colour coordinate is carried
// in the engine's state from point to point. A grid of another size is resized first, keeping
// its counts at the top-left; a grid that does not fit the look (GridFits), an empty one among
// them, takes no counts.
void RenderLookPoints(EngineState& engine, int from, int to, const Look& look, LookGrid& grid,
                      tk::Raster& screen, tk::Raster& back);
// The same for a chunk of a picture that fills its view (engine/Zoom.h): the points that land
// in it, and the grid counts those.
void RenderLookPoints(EngineState& engine, AreaFill& fill, const Look& look, LookGrid& grid,
                      tk::Raster& screen, tk::Raster& back);

// Rows from .. to-1 of `raster`, which has the grid's area size, drawn from the grid in the
// look, `point` being the point colour of a single-coloured picture and `background` the colour
// under the picture. A pixel that no cell under its filter hit keeps what it shows, so the
// earlier pictures of a trace stay; with the soft filter, a pixel beyond its widest reach of
// every hit pixel (SoftRows::Reach). Without smoothing or the soft filter, a hit pixel never
// shows the background. The tone, its exposure and the filters it applies are Tone.h's; a look
// without "Плотность" takes no tone, and shows its colours as they are.
void ShowLook(const LookGrid& grid, const Look& look, tk::Color point, tk::Color background,
              tk::Raster& raster, int from, int to);
