// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SoftFilter.h"
#include "engine/Look.h"

#include "engine/Tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(SoftFilter, TheRadiusShrinksAsTheHitsAroundAPixelGrow) {
    struct Case {
        double Softness, Falloff;
        std::uint64_t Hits;
        double Radius;
    };
    const std::vector<Case> cases = {
        {4, 0.25, 1, 4},
        {4, 0.25, 16, 2},     // 4 / 16^(1/4)
        {4, 0.25, 81, 1.375}, // 4 / 3 = 1.333, to the nearest eighth
        {4, 0.5, 4, 2},
        {4, 0.5, 9, 1.375}, // 4 / 3 again
        {4, 0.5, 25, 0.75}, // 0.8 to the nearest eighth
        {4, 0.5, 36, 0},    // 0.667 is 5 eighths, below 2/3: not spread
        {4, 0.5, 0, 0},
        {0, 0.5, 1, 0},
        {3, 1, 2, 1.5},
        {20, 0.5, 1, 8},                              // at most MostSoftness
        {8, 0.01, 1u << 20, 8 * std::pow(2.0, -2.0)}, // the falloff at least 0.1
        {std::nan(""), 0.5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Softness) + " " + std::to_string(c.Falloff) + " " +
                     std::to_string(c.Hits));
        EXPECT_EQ(SoftRadius(c.Hits, {.Softness = c.Softness, .Falloff = c.Falloff}), c.Radius);
    }
    // The radius never grows with the hits.
    for (const double falloff : {0.1, 0.25, 0.5, 1.0}) {
        double last = 8;
        for (std::uint64_t hits = 1; hits < (1u << 20); hits += 1 + hits / 7) {
            const double radius = SoftRadius(hits, {.Softness = 8, .Falloff = falloff});
            ASSERT_LE(radius, last) << hits;
            last = radius;
        }
    }
}

// The weights against exp(-2 (d / r)^2) out to 1.5 radii, written out: each the nearest whole
// share of the unit but the centre, which takes the rest; their sum the unit exactly; the
// kernel symmetric across both axes and the diagonal.
TEST(SoftFilter, AKernelsWholeWeightsAreItsGaussianAndSumToTheUnitExactly) {
    for (const double radius : {0.75, 1.0, 1.375, 2.5, 4.0, 6.125, 8.0}) {
        SCOPED_TRACE(radius);
        const SoftKernel kernel = SoftKernelOf(radius);
        ASSERT_EQ(kernel.Reach, int(std::floor(1.5 * radius)));
        ASSERT_EQ(kernel.Weights.size(),
                  std::size_t((2 * kernel.Reach + 1) * (2 * kernel.Reach + 1)));
        double total = 0;
        for (int dy = -kernel.Reach; dy <= kernel.Reach; ++dy)
            for (int dx = -kernel.Reach; dx <= kernel.Reach; ++dx)
                if (dx * dx + dy * dy <= 2.25 * radius * radius)
                    total += std::exp(-2 * (dx * dx + dy * dy) / (radius * radius));
        std::uint64_t sum = 0;
        for (int dy = -kernel.Reach; dy <= kernel.Reach; ++dy) {
            for (int dx = -kernel.Reach; dx <= kernel.Reach; ++dx) {
                const std::uint32_t w = kernel.At(dx, dy);
                sum += w;
                EXPECT_EQ(w, kernel.At(-dx, dy));
                EXPECT_EQ(w, kernel.At(dx, -dy));
                EXPECT_EQ(w, kernel.At(dy, dx));
                const double d2 = dx * dx + dy * dy;
                const double share = d2 <= 2.25 * radius * radius
                                         ? SoftUnit * std::exp(-2 * d2 / (radius * radius)) / total
                                         : 0;
                if (dx != 0 || dy != 0)
                    EXPECT_LE(std::abs(double(w) - share), 0.5) << dx << ", " << dy;
                else // what the others' rounding left, at most half a part each
                    EXPECT_LE(std::abs(double(w) - share), 0.5 * double(kernel.Weights.size()));
            }
        }
        EXPECT_EQ(sum, SoftUnit);
    }
    // Below a radius that reaches a neighbour, the pixel keeps all of itself.
    const SoftKernel none = SoftKernelOf(0);
    EXPECT_EQ(none.Reach, 0);
    EXPECT_EQ(none.At(0, 0), SoftUnit);
}

struct Picture {
    LookGrid Grid;
    std::vector<LookSums> Sums;
};

// A grid of `width` x `height` pixels at `cells` a pixel: a sparse scatter of hits, a dense
// patch and a row of single hits along the top edge, coloured or not.
Picture Scatter(int width, int height, int cells, bool coloured) {
    Picture p;
    EXPECT_TRUE(p.Grid.TryReset(width, height, cells, coloured, std::size_t(1) << 30));
    std::uint32_t sequence = 7;
    const auto next = [&] { return (sequence = sequence * 1103515245u + 12345u) >> 8; };
    for (int y = 0; y < p.Grid.GridHeight(); ++y) {
        for (int x = 0; x < p.Grid.GridWidth(); ++x) {
            const bool dense = x > p.Grid.GridWidth() / 2 && y > p.Grid.GridHeight() / 2;
            std::uint32_t hits = dense ? 50 + next() % 400 : (next() % 9 == 0 ? 1 + next() % 3 : 0);
            if (y == 0 && x % 5 == 0)
                hits = 1;
            if (hits == 0)
                continue;
            const std::uint64_t c = next() % 256;
            p.Grid.Set(std::size_t(y) * std::size_t(p.Grid.GridWidth()) + std::size_t(x), hits,
                       {.Red = c * hits, .Green = (255 - c) * hits, .Blue = 17 * hits});
        }
    }
    return p;
}

// The filter written out: each pixel's hits and sums, the hits of it and its eight neighbours,
// and for each pixel either its own cells kept or its whole spread by its kernel, a pixel's
// share given to each of its cells.
std::vector<SoftCell> Model(const LookGrid& grid, const ToneSettings& tone) {
    const int k = grid.Cells, w = grid.Width, h = grid.Height, gw = grid.GridWidth();
    std::vector<std::uint64_t> hits(std::size_t(w * h));
    std::vector<LookSums> sums(std::size_t(w * h));
    for (int cy = 0; cy < grid.GridHeight(); ++cy) {
        for (int cx = 0; cx < gw; ++cx) {
            const std::size_t cell = std::size_t(cy * gw + cx),
                              pixel = std::size_t(cy / k * w + cx / k);
            hits[pixel] += grid.HitsOf(cell);
            sums[pixel].Red += grid.SumsOf(cell).Red;
            sums[pixel].Green += grid.SumsOf(cell).Green;
            sums[pixel].Blue += grid.SumsOf(cell).Blue;
        }
    }
    std::vector<SoftCell> out(grid.CellCount(), SoftCell{});
    const std::uint64_t unit = std::uint64_t(SoftUnit) * std::uint64_t(k * k);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint64_t own = hits[std::size_t(y * w + x)];
            if (own == 0)
                continue;
            std::uint64_t around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (y + dy >= 0 && y + dy < h && x + dx >= 0 && x + dx < w)
                        around += hits[std::size_t((y + dy) * w + x + dx)];
            const double radius = around < MostSpreadHits ? SoftRadius(around, tone) : 0;
            if (radius == 0) {
                for (int cy = y * k; cy < (y + 1) * k; ++cy) {
                    for (int cx = x * k; cx < (x + 1) * k; ++cx) {
                        const std::size_t cell = std::size_t(cy * gw + cx);
                        out[cell].Hits += grid.HitsOf(cell) * unit;
                        out[cell].Red += grid.SumsOf(cell).Red * unit;
                        out[cell].Green += grid.SumsOf(cell).Green * unit;
                        out[cell].Blue += grid.SumsOf(cell).Blue * unit;
                    }
                }
                continue;
            }
            const SoftKernel kernel = SoftKernelOf(radius);
            const LookSums& s = sums[std::size_t(y * w + x)];
            for (int dy = -kernel.Reach; dy <= kernel.Reach; ++dy) {
                for (int dx = -kernel.Reach; dx <= kernel.Reach; ++dx) {
                    const int ty = y + dy, tx = x + dx;
                    if (ty < 0 || ty >= h || tx < 0 || tx >= w)
                        continue;
                    const std::uint64_t weight = kernel.At(dx, dy);
                    for (int cy = ty * k; cy < (ty + 1) * k; ++cy) {
                        for (int cx = tx * k; cx < (tx + 1) * k; ++cx) {
                            SoftCell& cell = out[std::size_t(cy * gw + cx)];
                            cell.Hits += own * weight;
                            cell.Red += s.Red * weight;
                            cell.Green += s.Green * weight;
                            cell.Blue += s.Blue * weight;
                        }
                    }
                }
            }
        }
    }
    return out;
}

std::vector<ToneSettings> Tones() {
    return {{.Softness = 3, .Falloff = 0.5},
            {.Softness = 4, .Falloff = 0.25},
            {.Softness = 8, .Falloff = 0.1},
            {.Softness = 1, .Falloff = 1}};
}

// Every filtered cell to the bit, and the same whatever bands of rows it is filtered in; the
// hits and sums of a picture spread within the grid kept whole.
TEST(SoftFilter, FilteredCellsAreTheModelsInAnyBandsOfRows) {
    for (const int k : {1, 2, 3}) {
        for (const bool coloured : {false, true}) {
            const Picture p = Scatter(23, 17, k, coloured);
            for (const ToneSettings& tone : Tones()) {
                SCOPED_TRACE(std::to_string(k) + (coloured ? " coloured " : " ") +
                             std::to_string(tone.Softness) + " " + std::to_string(tone.Falloff));
                const int rows = p.Grid.GridHeight();
                const std::vector<SoftCell> whole = SoftFilterRows(p.Grid, tone, 0, rows);
                ASSERT_EQ(whole, Model(p.Grid, tone));
                for (const int band : {1, 2, 5, 7, 16}) {
                    std::vector<SoftCell> bands;
                    for (int from = 0; from < rows; from += band) {
                        const std::vector<SoftCell> part =
                            SoftFilterRows(p.Grid, tone, from, from + band);
                        bands.insert(bands.end(), part.begin(), part.end());
                    }
                    ASSERT_EQ(bands, whole) << band;
                }
            }
        }
    }
}

TEST(SoftFilter, HitsSpreadWithinTheGridAreKeptWhole) {
    const int k = 2;
    LookGrid grid;
    ASSERT_TRUE(grid.TryReset(40, 40, k, true, std::size_t(1) << 30));
    std::uint64_t hits = 0;
    // Far enough from the edges that no kernel of 8 pixels reaches past them.
    for (int y = 26; y < 54; y += 3) {
        for (int x = 26; x < 54; x += 2) {
            const std::uint32_t h = 1 + std::uint32_t(x * y % 40);
            grid.Set(std::size_t(y * grid.GridWidth() + x), h,
                     {.Red = 3u * h, .Green = 0, .Blue = 0});
            hits += h;
        }
    }
    for (const ToneSettings& tone : Tones()) {
        std::uint64_t filtered = 0, red = 0;
        for (const SoftCell& cell : SoftFilterRows(grid, tone, 0, grid.GridHeight())) {
            filtered += cell.Hits;
            red += cell.Red;
        }
        EXPECT_EQ(filtered, hits * SoftUnit * k * k) << tone.Softness;
        EXPECT_EQ(red, 3 * hits * SoftUnit * k * k) << tone.Softness;
    }
}

// ShowLook with the filter: the same pixels in any bands; only a toned look is filtered; and a
// pixel the widest kernel can reach is shown whatever the kernels now are, so that a halo a
// sparse picture spread is not left behind when its hits grow and its kernels narrow.
TEST(SoftFilter, APictureShownWithItIsTheSameInAnyBandsAndLeavesNoHaloBehind) {
    const tk::Color face = tk::SystemColor::ButtonFace;
    for (const int k : {1, 2}) {
        Picture p = Scatter(31, 22, k, true);
        const Look soft{.Colours = Colouring::ByMaps,
                        .Density = true,
                        .Tone = {.Softness = 4, .Falloff = 0.25},
                        .Smoothing = k};
        SCOPED_TRACE(k);
        tk::Raster whole(31, 22), bands(31, 22);
        whole.Fill(face);
        bands.Fill(face);
        ShowLook(p.Grid, soft, tk::Green, face, whole, 0, 22);
        for (int from = -3; from < 22; from += 4)
            ShowLook(p.Grid, soft, tk::Green, face, bands, from, from + 4);
        EXPECT_TRUE(whole.SamePixels(bands));
        // Not toned: the softness changes nothing.
        Look plain = soft;
        plain.Density = false;
        Look plain_soft = plain;
        plain.Tone.Softness = 0;
        tk::Raster a(31, 22), b(31, 22);
        a.Fill(tk::Red);
        b.Fill(tk::Red);
        ShowLook(p.Grid, plain, tk::Green, face, a, 0, 22);
        ShowLook(p.Grid, plain_soft, tk::Green, face, b, 0, 22);
        EXPECT_TRUE(a.SamePixels(b));
    }
    // A lone hit spread wide, then its pixel hit a thousand times more, which is not spread:
    // shown over what the first showed, the picture is the one shown over a fresh raster within
    // the widest reach, the halo the lone hit spread gone, and what lies beyond is left as it
    // was.
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        LookGrid grid;
        ASSERT_TRUE(grid.TryReset(30, 30, k, false, std::size_t(1) << 30));
        const std::size_t cell = std::size_t(15 * k * grid.GridWidth() + 15 * k);
        grid.Set(cell, 1);
        const Look soft{.Density = true, .Tone = {.Softness = 5, .Falloff = 0.5}, .Smoothing = k};
        tk::Raster shown(30, 30);
        shown.Fill(tk::Red);
        ShowLook(grid, soft, tk::Black, face, shown, 0, 30);
        const tk::Color halo = shown.GetPixel(11, 15); // four pixels away
        EXPECT_NE(halo, tk::Red);
        EXPECT_NE(halo, face);
        grid.Set(cell, 1000);
        ShowLook(grid, soft, tk::Black, face, shown, 0, 30);
        tk::Raster fresh(30, 30);
        fresh.Fill(tk::Red);
        ShowLook(grid, soft, tk::Black, face, fresh, 0, 30);
        const int reach = int(std::floor(1.5 * 5)) + (k > 1 ? 1 : 0);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const bool within = std::abs(x - 15) <= reach && std::abs(y - 15) <= reach;
                ASSERT_EQ(shown.GetPixel(x, y), within ? fresh.GetPixel(x, y) : tk::Red)
                    << x << ", " << y;
            }
        }
        EXPECT_EQ(shown.GetPixel(11, 15), face);
    }
}

} // namespace
