// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Exposure.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <vector>

double PixelReference(double hits, int hit_cells, int cells) {
    return hits /
           std::expm1(double(cells) * double(cells) / (double(hit_cells) * ExposureBrightness));
}

namespace {

// A bin is an octave's exponent and the top six bits of the mantissa: 64 bins an octave, each
// 1/64 of the octave's start wide. The bit pattern gives it without a logarithm.
int BinOf(double value, int lowest_octave, int bins) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int exponent = int((bits >> 52) & 0x7ff) - 1023;
    const int bin = (exponent - lowest_octave) * 64 + int((bits >> 46) & 63);
    return std::clamp(bin, 0, bins - 1);
}

// The lower end of bin `bin`, the bin past the last included.
double BinStart(int bin, int lowest_octave) {
    return std::ldexp(1.0 + double(bin % 64) / 64.0, lowest_octave + bin / 64);
}

} // namespace

void ExposureQuantile::Add(double reference, double hits) {
    const int low = BinOf(reference, LowestOctave, Bins);
    const int high = BinOf(reference * (hits + 1) / hits, LowestOctave, Bins);
    ++Count_;
    if (high <= low + 1) {
        Within_[std::size_t(low)] += 1;
        return;
    }
    // Evenly over the references from bin `low` to bin `high`: as much in each bin as it is
    // wide, twice as much a bin past the start of an octave. The spread is at most an octave.
    const double span = BinStart(high, LowestOctave) - BinStart(low, LowestOctave);
    double share = (BinStart(low + 1, LowestOctave) - BinStart(low, LowestOctave)) / span;
    Steps_[std::size_t(low)] += share;
    const int next_octave = (low / BinsPerOctave + 1) * BinsPerOctave;
    if (next_octave < high) {
        Steps_[std::size_t(next_octave)] += share;
        share *= 2;
    }
    Steps_[std::size_t(high)] -= share;
}

double ExposureQuantile::Reference(int cells) const {
    if (Count_ == 0) {
        ExposureQuantile lone;
        lone.Add(PixelReference(1, 1, cells), 1);
        return lone.Reference(cells);
    }
    // Walking up the bins, the quantile lies where the references below it pass their share,
    // in proportion within its bin.
    const double below = (1.0 - ExposureShare) * double(Count_);
    double spread = 0, passed = 0;
    for (int b = 0; b < Bins; ++b) {
        spread += Steps_[std::size_t(b)];
        const double here = Within_[std::size_t(b)] + spread;
        if (here > 0 && passed + here >= below) {
            const double start = BinStart(b, LowestOctave);
            const double width = BinStart(b + 1, LowestOctave) - start;
            return start + width * std::clamp((below - passed) / here, 0.0, 1.0);
        }
        passed += here;
    }
    return BinStart(Bins, LowestOctave);
}

namespace {

// The hit cells and the sum of their hits of each pixel of a run, nought between runs: a run
// of a sparse picture hits few of its pixels, and clears only those it hit.
struct RunSums {
    std::array<double, ExposureRun> Sums{};
    std::array<int, ExposureRun> Hit{};
};

// The references of the sampled pixels from `first` to `last`-1 of pixel row `y`, into
// `quantile`. Only the grid's marked blocks are read.
void Sample(const LookGrid& grid, int y, int first, int last, const std::array<double, 17>& unit,
            RunSums& run, ExposureQuantile& quantile) {
    const int k = grid.Cells;
    // The pixels hit lie from `lowest` to `highest`-1.
    std::size_t lowest = ExposureRun, highest = 0;
    for (int dy = 0; dy < k; ++dy) {
        const std::size_t row = std::size_t(y * k + dy) * std::size_t(grid.GridWidth());
        const std::size_t low = row + std::size_t(first * k), high = row + std::size_t(last * k);
        // Most cells of a sparse picture are nought, and add nothing: only a hit cell is found
        // its pixel and added in.
        const auto add = [&](std::size_t cell, std::uint32_t h) {
            const std::size_t pixel = (cell - low) / std::size_t(k);
            run.Sums[pixel] += double(h);
            ++run.Hit[pixel];
            lowest = std::min(lowest, pixel);
            highest = std::max(highest, pixel + 1);
        };
        grid.ForMarked(low, high, [&](std::size_t from, std::size_t to) {
            if (grid.Coloured) {
                const LookCell* cells = grid.ColouredCells();
                for (std::size_t cell = from; cell < to; ++cell)
                    if (cells[cell].Hits != 0)
                        add(cell, cells[cell].Hits);
            } else {
                const std::uint32_t* counts = grid.Counts();
                for (std::size_t cell = from; cell < to; ++cell)
                    if (counts[cell] != 0)
                        add(cell, counts[cell]);
            }
        });
    }
    for (std::size_t x = lowest; x < highest; ++x) {
        if (run.Hit[x] != 0)
            quantile.Add(run.Sums[x] / run.Hit[x] * unit[std::size_t(run.Hit[x])], run.Sums[x]);
        run.Sums[x] = 0;
        run.Hit[x] = 0;
    }
}

} // namespace

double ToneDensity(const LookGrid& grid) {
    const int k = grid.Cells;
    // 1 / (exp(k^2 / (m * B0)) - 1) for m hit cells: a pixel's reference per hit.
    std::array<double, 17> unit{};
    for (int m = 1; m <= k * k; ++m)
        unit[std::size_t(m)] = PixelReference(1, m, k);
    ExposureQuantile quantile;
    RunSums run;
    const std::int64_t pixels = std::int64_t(grid.Width) * grid.Height;
    const std::int64_t most =
        std::max<std::int64_t>(ExposureRun, std::int64_t(ExposureSampleCells) / (k * k));
    // All pixels, or a run of ExposureRun every `period` pixels, the period sharing no factor
    // with the width, so that as the rows go down the runs' columns go round the whole width.
    std::int64_t period = ExposureRun;
    if (pixels > most) {
        period = pixels / (most / ExposureRun);
        while (std::gcd(period, std::int64_t(grid.Width)) != 1)
            ++period;
    }
    const auto sample_from = [&](std::int64_t first) {
        for (std::int64_t start = first; start < pixels; start += period) {
            const std::int64_t end = std::min(start + ExposureRun, pixels);
            for (std::int64_t from = start; from < end;) {
                const int y = int(from / grid.Width);
                const std::int64_t row_end = std::min(end, std::int64_t(y + 1) * grid.Width);
                Sample(grid, y, int(from - std::int64_t(y) * grid.Width),
                       int(row_end - std::int64_t(y) * grid.Width), unit, run, quantile);
                from = row_end;
            }
        }
    };
    sample_from(0);
    // A sample of a sparse picture holds few hit pixels, and a quantile of few moves by leaps
    // as they gain hits: it takes the runs between the runs as well.
    if (quantile.Count() < ExposureFewPixels && period >= ExposureDenser * ExposureRun)
        for (int more = 1; more < ExposureDenser; ++more)
            sample_from(period * more / ExposureDenser);
    return quantile.Reference(k);
}
