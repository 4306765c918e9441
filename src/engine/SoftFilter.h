// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/LookGrid.h"
#include "engine/Tone.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A filter where points are few ("Мягкость"): the hits of each pixel of a toned picture spread
// over a kernel whose radius shrinks as the hits around it grow, Softness / hits^Falloff
// pixels, the hits being those of the pixel and its eight neighbours, so that the grain of a
// sparse part becomes a smooth density while a dense part keeps every cell as it is. It works
// on the grid, before the tone, and so costs no point anything.
//
// It spreads whole pixels: the hits of all k x k cells of a smoothed pixel, since one cell's
// count is a poorer guess of the density around it the finer the grid, and a spread that
// reaches past the pixel has no use for where in the pixel its hits lie. A pixel spread so
// lands on the cells of the pixels it reaches evenly; a pixel not spread keeps its cells. The
// smoothing's filter then brings the cells down to pixels as before.
//
// Counts and colour sums stay whole numbers: every kernel's weights are whole parts of
// SoftUnit that add up to it exactly, so a filtered cell is the same bits whatever order its
// parts are added in, and any band of rows, filtered on its own from the rows around it, is
// the same as the whole. Nothing of the size of the grid is made: rows are filtered as they are
// asked for, from the few rows of pixels around them.

inline constexpr std::uint32_t SoftUnit = 1u << 16;
// A kernel narrower than this reaches no pixel but its own: it spreads nothing.
inline constexpr double LeastSoftRadius = 2.0 / 3.0;
// Radii are taken in eighths of a pixel, each eighth with its kernel.
inline constexpr int SoftRadiusSteps = 8;
// A pixel among this many hits or more (its own and its eight neighbours') is not spread,
// whatever the settings: there the grain is fine already.
inline constexpr std::uint64_t MostSpreadHits = std::uint64_t(1) << 16;

// The radius a pixel is spread over when it and its eight neighbours hold `hits` hits, in
// pixels: Softness * hits^-Falloff rounded to an eighth, or nought for no hits, for a Softness
// of nought, and below LeastSoftRadius.
double SoftRadius(std::uint64_t hits, const ToneSettings& tone);

// The kernel of a radius: pixel (dx, dy) of it takes exp(-2 (d / radius)^2) of the whole,
// d = sqrt(dx^2 + dy^2), out to 1.5 radii, as the smoothing's filter weighs its cells. The
// weights are those shares of SoftUnit each rounded to the nearest whole, the centre taking
// what the rounding left over, so that they add up to SoftUnit and keep the kernel's symmetries.
struct SoftKernel {
    int Reach = 0;                      // the weights cover -Reach .. Reach each way
    std::vector<std::uint32_t> Weights; // (2 * Reach + 1)^2 of them, row by row
    std::uint32_t At(int dx, int dy) const {
        return Weights[std::size_t((dy + Reach) * (2 * Reach + 1) + dx + Reach)];
    }
};
SoftKernel SoftKernelOf(double radius);

// A filtered cell: its hits, and the sums of their colours, in parts of a hit of which a cell
// hit once has SoftUnit * k^2, k being the grid's cells along a pixel.
struct SoftCell {
    std::uint64_t Hits, Red, Green, Blue;
    bool operator==(const SoftCell&) const = default;
};

// The cells of a grid filtered, row after row, and which pixels the filter may reach. Rows are
// asked for in order, from those of pixel row `first` on; each is made from the grid's rows
// within the widest kernel's reach of it, and is valid until the next is asked for.
class SoftRows {
public:
    SoftRows(const LookGrid& grid, const ToneSettings& tone, int first);

    // The cells of cell row `row`, and the columns of cells low .. high-1 outside which all
    // are nought.
    struct Row {
        const SoftCell* Cells;
        int Low, High;
    };
    Row CellRow(int row);

    // For each pixel of pixel row `y`, whether a hit pixel lies within Reach() of it (in both
    // directions): the pixels a picture's hits may change, however few its hits are. As the
    // hits only grow, this only grows with them, and so a pixel the widest kernel once reached
    // is always shown again. Rows asked for in order, each after the cells of the rows it
    // reaches.
    struct Reached {
        const std::uint8_t* Pixels;
        int Low, High; // none reached outside these columns
    };
    Reached ReachedRow(int y);

    // The pixels a hit may change: the widest kernel's reach, and a pixel more when the grid's
    // cells are smoothed, the smoothing's filter reaching the pixels around its own.
    int Reach() const { return Reach_; }

private:
    void Gather(int y);
    void Spread(int y);
    // A kernel, and in each of its rows how many weights at either end are nought.
    struct MadeKernel {
        SoftKernel Kernel;
        std::vector<int> Inset;
    };
    void Give(int x, int y, std::uint64_t hits, const LookSums& sums, const MadeKernel& made);
    // Ring row `slot`'s columns low .. high-1 within its span, those new to it cleared.
    SoftCell* Cover(std::size_t slot, int low, int high);
    void Make(int y);
    int EighthsOf(std::uint64_t hits) const;
    const MadeKernel& KernelOf(int eighths);

    const LookGrid& Grid_;
    ToneSettings Tone_;
    int K_, Width_, Height_;
    int First_;
    int Spread_ = 0, Reach_ = 0;
    // For each radius in eighths, widest first, the most hits around a pixel that give it that
    // radius or a wider one.
    struct CountsOfRadius {
        int Eighths;
        std::uint64_t Hits;
    };
    std::vector<CountsOfRadius> MostHits_;
    std::vector<MadeKernel> Kernels_; // by the radius in eighths, made when first met
    // What the pixels spread give the rows to come, SpreadRows_ rows in a ring, a pixel's
    // share in parts of SoftUnit; and in each row the pixels with a share, outside which a
    // row holds nothing of use. A row's columns are cleared as shares first reach them, so
    // that the ring of a sparse picture is mostly never written, nor its memory had.
    int SpreadRows_ = 0;
    std::unique_ptr<SoftCell[]> Ring_;
    std::vector<std::pair<int, int>> RingSpan_;
    // Of each of the last MarkRows_ rows of pixels spread, in a ring: 0 for a pixel not hit, 1
    // for a hit pixel that keeps its cells, 2 for one spread; and in each row the hit pixels.
    int MarkRows_ = 0;
    std::vector<std::uint8_t> Marks_;
    std::vector<std::pair<int, int>> MarkSpan_;
    int NextSpread_ = 0; // the next pixel row to spread
    // The hits and sums of the last GatheredRows rows of pixels gathered from the grid, in a
    // ring, nought outside each row's span; and the hits of the three of a column about the
    // row spread.
    static constexpr int GatheredRows = 3;
    int NextGather_ = 0;
    std::vector<std::uint64_t> PixelHits_;
    std::vector<LookSums> PixelSums_;
    std::array<std::pair<int, int>, GatheredRows> PixelSpan_{};
    std::vector<std::uint64_t> Columns3_;
    // The cells of the pixel row last made, each of their span written and nothing of use
    // outside it.
    int Made_ = 0;
    std::unique_ptr<SoftCell[]> Cells_;
    std::pair<int, int> CellSpan_{0, 0};
    // The hit pixels of each column among the rows within Reach_ of the row last reached, and
    // that row (none yet at -2).
    std::vector<std::uint16_t> Columns_;
    std::vector<std::uint8_t> ReachedPixels_;
    int ReachedY_ = -2;
};

// Cell rows first .. last-1 of the grid filtered, row by row: the rule's result over a range of
// rows, as ShowLook takes it band by band.
std::vector<SoftCell> SoftFilterRows(const LookGrid& grid, const ToneSettings& tone, int first,
                                     int last);
