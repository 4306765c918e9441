// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Tone.h"

#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/Palettes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

double ToneDensity(const LookGrid& grid) {
    const double cells = double(grid.GridWidth()) * double(grid.GridHeight());
    return ToneWhiteLevel * double(std::max<std::int64_t>(grid.Points, 1)) / std::max(cells, 1.0);
}

double ToneIntensity(double hits, double density, double brightness) {
    return brightness * std::log1p(hits / density);
}

double ToneAlpha(double intensity, double gamma) {
    if (!(intensity > 0))
        return 0.0;
    const double alpha = intensity >= ToneToe
                             ? std::pow(intensity, 1.0 / gamma)
                             : intensity * (std::pow(ToneToe, 1.0 / gamma) / ToneToe);
    return std::min(alpha, 1.0);
}

double CellAlpha(double hits, double density, const Look& look) {
    if (!look.Density)
        return hits > 0 ? 1.0 : 0.0;
    return ToneAlpha(ToneIntensity(hits, density, look.Tone.Brightness), look.Tone.Gamma);
}

namespace {

// Each channel level's part of the vibrant colour, for one tone.
std::array<std::uint8_t, 256> VibrantLevels(const ToneSettings& tone) {
    std::array<std::uint8_t, 256> levels;
    const double v = std::clamp(tone.Vibrancy, 0.0, 1.0);
    for (std::size_t c = 0; c < levels.size(); ++c) {
        const double corrected = 255.0 * std::pow(double(c) / 255.0, 1.0 / tone.Gamma);
        levels[c] =
            std::uint8_t(std::lround(std::clamp(v * double(c) + (1 - v) * corrected, 0.0, 255.0)));
    }
    return levels;
}

tk::Color OnLevels(tk::Color colour, const std::array<std::uint8_t, 256>& levels) {
    return tk::Rgb(levels[std::size_t(tk::RedOf(colour))], levels[std::size_t(tk::GreenOf(colour))],
                   levels[std::size_t(tk::BlueOf(colour))]);
}

} // namespace

tk::Color VibrantColour(tk::Color colour, const ToneSettings& tone) {
    return OnLevels(colour, VibrantLevels(tone));
}

std::vector<FilterTap> FilterTaps(int cells) {
    cells = std::clamp(cells, 1, MostSmoothing);
    // Cell cells * p + t lies 2t - (cells - 1) half cells from the pixel's centre, and the
    // radius is cells half cells: within 1.5 radii when twice that distance is at most 3 cells.
    std::vector<FilterTap> taps;
    double sum = 0;
    for (int t = -cells; t < 2 * cells; ++t) {
        const int half_cells = 2 * t - (cells - 1);
        if (2 * std::abs(half_cells) > 3 * cells)
            continue;
        const double x = double(half_cells) / double(cells);
        taps.push_back({.Offset = t, .Weight = std::exp(-2 * x * x)});
        sum += taps.back().Weight;
    }
    for (FilterTap& tap : taps)
        tap.Weight /= sum;
    return taps;
}

namespace {

// What one pass needs to tone the cells of one grid in one look: most cells have few hits, so
// their alpha and the reciprocal of their hits come from tables, exact. The alpha of Few hits
// or more lies on the straight line between its values at 32 steps an octave, and grows with
// the hits as the curve does. Where the curve bends smoothly over a step, the line keeps within
// a hundredth of a channel level of it. The curve has two kinks, though, the toe and full
// intensity, and a step across one cuts its corner: a step spans at most a 32nd of its hits,
// over which the slope on either side of a kink moves the alpha by less than a 32nd of its
// range, so the line passes under the corner by at most a quarter of that, a 128th of the
// range, two of a channel's 256 levels (1,9 measured at gamma 1 and brightness 35, 1,1 at the
// toe with gamma 10). So a pixel of many hits is within two levels, channel by channel, of its
// colour laid over with the curve's own alpha. An alpha takes a logarithm and a power, and a
// pass shows a band of rows as the picture develops, in which the hit cells of a sparse picture
// have a few hits each: so the tables are worked out as far as the hits the pass meets, each
// entry as it would be in a table worked out whole.
class CellToner {
public:
    // The tone is the density's: an untoned picture shows its colours as they are, whatever
    // tone its look carries for when it is toned.
    CellToner(const LookGrid& grid, const Look& look, tk::Color point)
        : Grid_(grid), Shown_(look), Density_(ToneDensity(grid)),
          Levels_(VibrantLevels(look.Density ? look.Tone : ToneSettings{})),
          Point_(OnLevels(point, Levels_)) {
        for (std::size_t shift = 0; shift < StepReciprocal_.size(); ++shift)
            StepReciprocal_[shift] = std::ldexp(1.0, -int(shift));
    }

    static constexpr int FewBits = 12, StepBits = 5;
    static constexpr std::uint32_t Few = 1u << FewBits, Steps = 1u << StepBits;

    // The tables made ready for a cell of `hits` hits, before any of the others is asked.
    void Meet(std::uint32_t hits) {
        if (hits >= Known_) [[unlikely]]
            Learn(hits);
    }

    std::uint32_t AlphaStepsOf(std::uint32_t hits) const {
        return hits < Few ? FewSteps_[hits] : AlphaSteps(Alpha(hits));
    }

    double Alpha(std::uint32_t hits) const {
        if (hits < Few)
            return FewAlpha_[hits];
        const int octave = std::bit_width(hits) - 1;
        const int shift = octave - StepBits;
        const std::uint32_t step = (hits >> shift) - Steps;
        const std::size_t i = std::size_t(octave - FewBits) * Steps + step;
        const double along = double(hits - ((Steps + step) << shift)) * StepReciprocal_[shift];
        return ManyAlpha_[i] + (ManyAlpha_[i + 1] - ManyAlpha_[i]) * along;
    }

    // The colour cell i is laid over in: the point colour, or the mean of its hits' palette
    // colours, made vibrant.
    tk::Color Colour(std::size_t cell, std::uint32_t hits) const {
        if (!Grid_.Coloured)
            return Point_;
        const double reciprocal = hits < Few ? FewReciprocal_[hits] : 1.0 / double(hits);
        const LookSums& sums = Grid_.ColouredCells()[cell].Sums;
        // The sums of a cell's hits are below 2^63, and each mean within 0 .. 255.
        const auto mean = [&](std::uint64_t sum) {
            return Levels_[std::size_t(int(double(std::int64_t(sum)) * reciprocal + 0.5))];
        };
        return tk::Rgb(mean(sums.Red), mean(sums.Green), mean(sums.Blue));
    }

    bool Coloured() const { return Grid_.Coloured; }
    tk::Color Point() const { return Point_; }

private:
    // The few hits' entries up to `hits` at least, twice as far as before, and for more hits
    // the entries of every octave.
    void Learn(std::uint32_t hits) {
        if (hits >= Few && !ManyKnown_) {
            for (std::size_t i = 0; i < ManyAlpha_.size(); ++i) {
                const int octave = FewBits + int(i / Steps);
                const double start = std::ldexp(double(Steps + i % Steps), octave - StepBits);
                ManyAlpha_[i] = CellAlpha(start, Density_, Shown_);
            }
            ManyKnown_ = true;
        }
        const std::uint32_t known = std::min(Few, std::max(hits + 1, 2 * Known_));
        for (std::uint32_t h = Known_; h < known; ++h) {
            FewAlpha_[h] = CellAlpha(double(h), Density_, Shown_);
            FewSteps_[h] = AlphaSteps(FewAlpha_[h]);
            FewReciprocal_[h] = 1.0 / double(h);
        }
        Known_ = std::max(Known_, known);
        // With every entry worked out, no count of hits calls for more.
        if (Known_ == Few && ManyKnown_)
            Known_ = std::numeric_limits<std::uint32_t>::max();
    }

    const LookGrid& Grid_;
    const Look& Shown_;
    double Density_;
    std::array<std::uint8_t, 256> Levels_;
    tk::Color Point_;
    // Only the entries worked out are read, so the tables are left as they come.
    std::array<double, Few> FewAlpha_;
    std::array<std::uint32_t, Few> FewSteps_;
    std::array<double, Few> FewReciprocal_;
    // From Few hits to 2^32, each octave in Steps, and the end of the last.
    std::array<double, (32 - FewBits) * Steps + 1> ManyAlpha_;
    std::array<double, 32> StepReciprocal_{}; // 2^-shift, a step's width being 2^shift hits
    std::uint32_t Known_ = 1; // the few hits' entries below it are worked out, or all of them
    bool ManyKnown_ = false;
};

// One cell a pixel: each hit pixel laid over the background, rounded away from it. Only the
// grid's marked blocks can hold a hit.
void ShowCells(const LookGrid& grid, CellToner& toner, tk::Color background, tk::Raster& raster,
               int from, int to) {
    tk::Pixel* out = raster.Bits();
    const std::size_t begin = std::size_t(from) * std::size_t(grid.Width);
    const std::size_t end = std::size_t(to) * std::size_t(grid.Width);
    if (toner.Coloured()) {
        const LookCell* cells = grid.ColouredCells();
        grid.ForMarked(begin, end, [&](std::size_t low, std::size_t high) {
            for (std::size_t i = low; i < high; ++i) {
                const std::uint32_t h = cells[i].Hits;
                if (h == 0)
                    continue;
                toner.Meet(h);
                out[i] = LaidOverSteps(toner.Colour(i, h), background, toner.AlphaStepsOf(h));
            }
        });
        return;
    }
    // One colour: the pixels of few hits come from a table, as the density shading's do, made
    // as far as the hits met (those below `made`).
    std::array<tk::Pixel, CellToner::Few> few;
    std::uint32_t made = 1;
    const std::uint32_t* counts = grid.Counts();
    grid.ForMarked(begin, end, [&](std::size_t low, std::size_t high) {
        for (std::size_t i = low; i < high; ++i) {
            const std::uint32_t h = counts[i];
            if (h == 0)
                continue;
            toner.Meet(h);
            if (h >= few.size()) {
                out[i] = LaidOverSteps(toner.Point(), background, toner.AlphaStepsOf(h));
                continue;
            }
            for (; made <= h; ++made)
                few[made] = LaidOverSteps(toner.Point(), background, toner.AlphaStepsOf(made));
            out[i] = few[h];
        }
    });
}

// Premultiplied colour and alpha, the colour in channel levels 0 .. 255.
struct Premultiplied {
    double R = 0, G = 0, B = 0, A = 0;

    void Add(const Premultiplied& p, double weight) {
        R += weight * p.R;
        G += weight * p.G;
        B += weight * p.B;
        A += weight * p.A;
    }
};

// A finer grid filtered down: the cells of each row toned and filtered along the row into
// pixel columns, kept in a ring for the pixel rows whose filter reaches them; then the rows
// filtered down the columns and laid over the background. Most cells of a fine grid are not
// hit, so each hit cell is spread into the few pixels its filter reaches, the grid's blocks
// that no point reached are not read, and rows with no hit are passed over.
class FilteredRows {
public:
    FilteredRows(const LookGrid& grid, CellToner& toner)
        : Grid_(grid), Toner_(toner), Taps_(FilterTaps(grid.Cells)),
          Ring_(Taps_.size() * std::size_t(grid.Width)), RingRow_(Taps_.size(), -1),
          RingSpan_(Taps_.size()) {
        // Cell k * p + r reaches pixel p + d through tap t when r - t = k * d.
        const int k = grid.Cells;
        Spread_.resize(std::size_t(k));
        for (int r = 0; r < k; ++r) {
            for (const FilterTap& tap : Taps_) {
                if ((r - tap.Offset + k * MostSmoothing) % k == 0)
                    Spread_[std::size_t(r)].push_back(
                        {.Offset = (r - tap.Offset) / k, .Weight = tap.Weight});
            }
        }
    }

    void Show(tk::Color background, tk::Raster& raster, int from, int to) {
        const double bg[3] = {double(tk::RedOf(background)), double(tk::GreenOf(background)),
                              double(tk::BlueOf(background))};
        std::vector<Premultiplied> pixels(std::size_t(Grid_.Width));
        for (int y = from; y < to; ++y) {
            // The columns the rows under this pixel row reach.
            Span reached;
            for (const FilterTap& tap : Taps_) {
                const int row = Grid_.Cells * y + tap.Offset;
                if (row >= 0 && row < Grid_.GridHeight())
                    reached.Take(Across(row).second);
            }
            if (reached.Empty())
                continue;
            std::fill(pixels.begin() + reached.Low, pixels.begin() + reached.High, Premultiplied());
            for (const FilterTap& tap : Taps_) {
                const int row = Grid_.Cells * y + tap.Offset;
                if (row < 0 || row >= Grid_.GridHeight())
                    continue;
                const auto [across, span] = Across(row);
                for (int x = span.Low; x < span.High; ++x)
                    pixels[std::size_t(x)].Add(across[x], tap.Weight);
            }
            tk::Pixel* out = raster.Bits() + std::size_t(y) * std::size_t(Grid_.Width);
            for (int x = reached.Low; x < reached.High; ++x) {
                const Premultiplied& p = pixels[std::size_t(x)];
                // Every hit cell has an alpha above nought, and every tap a weight.
                if (!(p.A > 0))
                    continue;
                const auto level = [&](double premultiplied, double under) {
                    return int(std::clamp(premultiplied + (1 - p.A) * under + 0.5, 0.0, 255.0));
                };
                out[x] =
                    tk::ToPixel(tk::Rgb(level(p.R, bg[0]), level(p.G, bg[1]), level(p.B, bg[2])));
            }
        }
    }

private:
    // Pixel columns Low .. High-1; none when High is not above Low.
    struct Span {
        int Low = 1 << 30, High = 0;
        bool Empty() const { return High <= Low; }
        void Take(const Span& other) {
            Low = std::min(Low, other.Low);
            High = std::max(High, other.High);
        }
    };

    // Row `row` of cells toned and filtered along the row, one value a pixel column, and the
    // columns its hits reach; elsewhere it is nought.
    std::pair<const Premultiplied*, Span> Across(int row) {
        const std::size_t slot = std::size_t(row) % Taps_.size();
        Premultiplied* across = Ring_.data() + slot * std::size_t(Grid_.Width);
        Span& span = RingSpan_[slot];
        if (RingRow_[slot] != row) {
            RingRow_[slot] = row;
            if (!span.Empty())
                std::fill(across + span.Low, across + span.High, Premultiplied());
            span = Spread(row, across);
        }
        return {across, span};
    }

    Span Spread(int row, Premultiplied* across) const {
        const std::size_t first = std::size_t(row) * std::size_t(Grid_.GridWidth());
        if (Grid_.Coloured) {
            const LookCell* cells = Grid_.ColouredCells() + first;
            return SpreadHits(first, across, [cells](int x) { return cells[x].Hits; });
        }
        const std::uint32_t* counts = Grid_.Counts() + first;
        return SpreadHits(first, across, [counts](int x) { return counts[x]; });
    }

    // The row of cells from cell `first` on, `hits(x)` giving the count of its cell x. Only the
    // grid's marked blocks are read, and the cells in them from left to right, so that every
    // column's sum is added up in the same order as over the whole row.
    template <class Hits>
    Span SpreadHits(std::size_t first, Premultiplied* across, const Hits& hits) const {
        const int k = Grid_.Cells;
        const std::size_t width = std::size_t(Grid_.GridWidth());
        Span span;
        Grid_.ForMarked(first, first + width, [&](std::size_t low, std::size_t high) {
            const int end = int(high - first);
            for (int x = int(low - first); x < end; ++x) {
                // Most cells are not hit: eight at a time are passed over together.
                constexpr int Block = 8;
                if (x % Block == 0 && x + Block <= end) {
                    std::uint32_t block = 0;
                    for (int i = 0; i < Block; ++i)
                        block |= hits(x + i);
                    if (block == 0) {
                        x += Block - 1;
                        continue;
                    }
                }
                const std::uint32_t h = hits(x);
                if (h == 0)
                    continue;
                Toner_.Meet(h);
                const double alpha = Toner_.Alpha(h);
                const tk::Color c = Toner_.Colour(first + std::size_t(x), h);
                const Premultiplied toned{.R = alpha * tk::RedOf(c),
                                          .G = alpha * tk::GreenOf(c),
                                          .B = alpha * tk::BlueOf(c),
                                          .A = alpha};
                const int pixel = x / k;
                for (const FilterTap& reach : Spread_[std::size_t(x % k)]) {
                    const int p = pixel + reach.Offset;
                    if (p >= 0 && p < Grid_.Width) {
                        across[p].Add(toned, reach.Weight);
                        span.Take({.Low = p, .High = p + 1});
                    }
                }
            }
        });
        return span;
    }

    const LookGrid& Grid_;
    CellToner& Toner_;
    std::vector<FilterTap> Taps_;
    std::vector<std::vector<FilterTap>> Spread_; // for each cell of a pixel, the pixels it reaches
    std::vector<Premultiplied> Ring_;
    std::vector<int> RingRow_;
    std::vector<Span> RingSpan_;
};

} // namespace

void ShowLook(const LookGrid& grid, const Look& look, tk::Color point, tk::Color background,
              tk::Raster& raster, int from, int to) {
    if (grid.Empty() || raster.Width() != grid.Width || raster.Height() != grid.Height)
        return;
    from = std::clamp(from, 0, grid.Height);
    to = std::clamp(to, from, grid.Height);
    CellToner toner(grid, look, point);
    if (grid.Cells == 1)
        ShowCells(grid, toner, background, raster, from, to);
    else
        FilteredRows(grid, toner).Show(background, raster, from, to);
}
