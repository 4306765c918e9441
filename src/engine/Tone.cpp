// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Tone.h"

#include "engine/Density.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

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

tk::Pixel LaidOver(tk::Color colour, tk::Color background, double alpha) {
    if (colour == background) {
        const int green = tk::GreenOf(background);
        colour = tk::Rgb(tk::RedOf(background), green < 255 ? green + 1 : green - 1,
                         tk::BlueOf(background));
    }
    return tk::ToPixel(tk::Rgb(
        int(MixChannel(unsigned(tk::RedOf(background)), unsigned(tk::RedOf(colour)), alpha)),
        int(MixChannel(unsigned(tk::GreenOf(background)), unsigned(tk::GreenOf(colour)), alpha)),
        int(MixChannel(unsigned(tk::BlueOf(background)), unsigned(tk::BlueOf(colour)), alpha))));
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

// What one pass needs to tone the cells of one grid in one look, worked out once: most cells
// have few hits, so their alpha and the reciprocal of their hits come from tables.
class CellToner {
public:
    CellToner(const LookGrid& grid, const Look& look, tk::Color point)
        : Grid_(grid), Look_(look), Density_(ToneDensity(grid)), Levels_(VibrantLevels(look.Tone)),
          Point_(OnLevels(point, Levels_)) {
        for (std::uint32_t h = 1; h < Few; ++h) {
            FewAlpha_[h] = CellAlpha(double(h), Density_, look);
            FewReciprocal_[h] = 1.0 / double(h);
        }
    }

    static constexpr std::uint32_t Few = 1024;

    double Alpha(std::uint32_t hits) const {
        return hits < Few ? FewAlpha_[hits] : CellAlpha(double(hits), Density_, Look_);
    }

    // The colour cell i is laid over in: the point colour, or the mean of its hits' palette
    // colours, made vibrant.
    tk::Color Colour(std::size_t cell, std::uint32_t hits) const {
        if (!Grid_.Coloured)
            return Point_;
        const double reciprocal = hits < Few ? FewReciprocal_[hits] : 1.0 / double(hits);
        const std::uint64_t* sums = Grid_.Sums.data() + 3 * cell;
        const auto mean = [&](int channel) {
            return Levels_[std::size_t(double(sums[channel]) * reciprocal + 0.5)];
        };
        return tk::Rgb(mean(0), mean(1), mean(2));
    }

    bool Coloured() const { return Grid_.Coloured; }
    tk::Color Point() const { return Point_; }

private:
    const LookGrid& Grid_;
    const Look& Look_;
    double Density_;
    std::array<std::uint8_t, 256> Levels_;
    tk::Color Point_;
    std::array<double, Few> FewAlpha_{};
    std::array<double, Few> FewReciprocal_{};
};

// One cell a pixel: each hit pixel laid over the background, rounded away from it.
void ShowCells(const LookGrid& grid, const CellToner& toner, tk::Color background,
               tk::Raster& raster, int from, int to) {
    tk::Pixel* out = raster.Bits();
    const std::size_t begin = std::size_t(from) * std::size_t(grid.Width);
    const std::size_t end = std::size_t(to) * std::size_t(grid.Width);
    if (toner.Coloured()) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t h = grid.Hits[i];
            if (h != 0)
                out[i] = LaidOver(toner.Colour(i, h), background, toner.Alpha(h));
        }
        return;
    }
    // One colour: the pixels of few hits come from a table, as the density shading's do.
    std::array<tk::Pixel, CellToner::Few> few;
    for (std::uint32_t h = 1; h < few.size(); ++h)
        few[h] = LaidOver(toner.Point(), background, toner.Alpha(h));
    for (std::size_t i = begin; i < end; ++i) {
        const std::uint32_t h = grid.Hits[i];
        if (h != 0)
            out[i] = h < few.size() ? few[h] : LaidOver(toner.Point(), background, toner.Alpha(h));
    }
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
// filtered down the columns and laid over the background.
class FilteredRows {
public:
    FilteredRows(const LookGrid& grid, const CellToner& toner)
        : Grid_(grid), Toner_(toner), Taps_(FilterTaps(grid.Cells)),
          Toned_(std::size_t(grid.GridWidth())), Ring_(Taps_.size() * std::size_t(grid.Width)),
          RingRow_(Taps_.size(), -1) {}

    void Show(tk::Color background, tk::Raster& raster, int from, int to) {
        const double bg[3] = {double(tk::RedOf(background)), double(tk::GreenOf(background)),
                              double(tk::BlueOf(background))};
        std::vector<Premultiplied> pixels(std::size_t(Grid_.Width));
        for (int y = from; y < to; ++y) {
            std::fill(pixels.begin(), pixels.end(), Premultiplied());
            for (const FilterTap& tap : Taps_) {
                const int row = Grid_.Cells * y + tap.Offset;
                if (row < 0 || row >= Grid_.GridHeight())
                    continue;
                const Premultiplied* across = Across(row);
                for (std::size_t x = 0; x < pixels.size(); ++x)
                    pixels[x].Add(across[x], tap.Weight);
            }
            tk::Pixel* out = raster.Bits() + std::size_t(y) * std::size_t(Grid_.Width);
            for (std::size_t x = 0; x < pixels.size(); ++x) {
                const Premultiplied& p = pixels[x];
                // Every hit cell has an alpha above nought, and every tap a weight.
                if (!(p.A > 0))
                    continue;
                const auto level = [&](double premultiplied, double under) {
                    const double v = premultiplied + (1 - p.A) * under;
                    return int(std::clamp(v + 0.5, 0.0, 255.0));
                };
                out[x] =
                    tk::ToPixel(tk::Rgb(level(p.R, bg[0]), level(p.G, bg[1]), level(p.B, bg[2])));
            }
        }
    }

private:
    // Row `row` of cells toned and filtered along the row, one value a pixel column.
    const Premultiplied* Across(int row) {
        const std::size_t slot = std::size_t(row) % Taps_.size();
        Premultiplied* across = Ring_.data() + slot * std::size_t(Grid_.Width);
        if (RingRow_[slot] == row)
            return across;
        RingRow_[slot] = row;
        const std::size_t width = std::size_t(Grid_.GridWidth());
        const std::size_t first = std::size_t(row) * width;
        bool any = false;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t h = Grid_.Hits[first + x];
            if (h == 0) {
                Toned_[x] = Premultiplied();
                continue;
            }
            any = true;
            const double alpha = Toner_.Alpha(h);
            const tk::Color c = Toner_.Colour(first + x, h);
            Toned_[x] = {.R = alpha * tk::RedOf(c),
                         .G = alpha * tk::GreenOf(c),
                         .B = alpha * tk::BlueOf(c),
                         .A = alpha};
        }
        std::fill(across, across + Grid_.Width, Premultiplied());
        if (!any)
            return across;
        for (int px = 0; px < Grid_.Width; ++px) {
            for (const FilterTap& tap : Taps_) {
                const int cell = Grid_.Cells * px + tap.Offset;
                if (cell >= 0 && std::size_t(cell) < width)
                    across[px].Add(Toned_[std::size_t(cell)], tap.Weight);
            }
        }
        return across;
    }

    const LookGrid& Grid_;
    const CellToner& Toner_;
    std::vector<FilterTap> Taps_;
    std::vector<Premultiplied> Toned_;
    std::vector<Premultiplied> Ring_;
    std::vector<int> RingRow_;
};

} // namespace

void ShowLook(const LookGrid& grid, const Look& look, tk::Color point, tk::Color background,
              tk::Raster& raster, int from, int to) {
    if (grid.Empty() || raster.Width() != grid.Width || raster.Height() != grid.Height)
        return;
    from = std::clamp(from, 0, grid.Height);
    to = std::clamp(to, from, grid.Height);
    const CellToner toner(grid, look, point);
    if (grid.Cells == 1)
        ShowCells(grid, toner, background, raster, from, to);
    else
        FilteredRows(grid, toner).Show(background, raster, from, to);
}
