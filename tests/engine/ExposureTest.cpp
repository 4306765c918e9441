// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Exposure.h"

#include "engine/ViewFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The bins take a spread's ends to the start of their bins and a reference not spread as any
// reference of its bin: two bins of 1/64 of an octave's start at most.
constexpr double BinsSlack = 2.0 / 64;

// A pixel's reference and its hits, as the model of the quantile takes them, and how many
// pixels have them.
struct Pixel {
    double Reference, Hits;
    double Count = 1;
};

// The quantile written out: each reference spread evenly over the references of the counts
// from its own to one more, [r, r (h + 1) / h), the one at which 1 - ExposureShare of them lie
// below, by halving.
double ModelQuantile(const std::vector<Pixel>& pixels) {
    const auto below = [&](double x) {
        double share = 0, count = 0;
        for (const Pixel& p : pixels) {
            const double high = p.Reference * (p.Hits + 1) / p.Hits;
            share += p.Count * std::clamp((x - p.Reference) / (high - p.Reference), 0.0, 1.0);
            count += p.Count;
        }
        return share / count;
    };
    double low = 1e-9, high = 1e15;
    for (int i = 0; i < 200; ++i) {
        const double middle = std::sqrt(low * high);
        (below(middle) < 1 - ExposureShare ? low : high) = middle;
    }
    return high;
}

double QuantileOf(const std::vector<Pixel>& pixels, int cells = 1) {
    ExposureQuantile quantile;
    for (const Pixel& p : pixels)
        for (int i = 0; i < int(p.Count); ++i)
            quantile.Add(p.Reference, p.Hits);
    return quantile.Reference(cells);
}

// B0 ln(1 + h / N0) m / k^2 = 1 at N0 = h / (exp(k^2 / (m B0)) - 1), B0 being 4.
TEST(Exposure, APixelsReferenceBringsItToFullIntensityAtTheDefaultBrightness) {
    ASSERT_EQ(ExposureBrightness, 4.0);
    struct Case {
        double Hits;
        int HitCells, Cells;
        double Reference;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 1 / (std::exp(0.25) - 1)},     // 3.5208
        {1, 1, 2, 1 / (std::exp(1.0) - 1)},      // a hit cell in four: 0.5820
        {1, 2, 2, 1 / (std::exp(0.5) - 1)},      // 1.5415
        {10, 4, 2, 10 / (std::exp(0.25) - 1)},   // every cell: as one cell of a pixel
        {2.5, 3, 3, 2.5 / (std::exp(0.75) - 1)}, // 2.3613
        {1, 16, 4, 1 / (std::exp(0.25) - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Hits) + " " + std::to_string(c.HitCells) + " " +
                     std::to_string(c.Cells));
        const double reference = PixelReference(c.Hits, c.HitCells, c.Cells);
        EXPECT_NEAR(reference, c.Reference, 1e-12 * c.Reference);
        EXPECT_NEAR(ExposureBrightness * std::log1p(c.Hits / reference) * c.HitCells /
                        (c.Cells * c.Cells),
                    1.0, 1e-12);
    }
}

// Hand-made sets of pixels: lone hits, many hits, one hot pixel among lone ones, and a mixture;
// and against the model, sets of many kinds.
TEST(Exposure, TheReferenceIsTheQuantileOfThePixelsEachSpreadToItsNextCount) {
    const double lone = PixelReference(1, 1, 1);
    struct Case {
        std::string Name;
        std::vector<Pixel> Pixels;
        double Reference; // by hand
    };
    std::vector<Case> cases;
    // Each lone pixel spreads evenly over [r, 2r): 97 % of them lie below 1.97 r.
    cases.push_back({"lone hits", std::vector<Pixel>(100, {lone, 1}), 1.97 * lone});
    // A pixel of 4000 hits spreads over 1/4000 of its reference: nearly its reference.
    cases.push_back({"many hits", std::vector<Pixel>(1000, {4000 * lone, 4000}),
                     4000 * lone * (1 + 0.97 / 4000)});
    {
        std::vector<Pixel> pixels(999, {lone, 1});
        pixels.push_back({1e6 * lone, 1e6});
        // A tenth of a percent of the pixels, the 97 % among the lone ones; the mean over the
        // hits would be 1000 times more.
        cases.push_back({"a hot pixel among lone hits", pixels, (1 + 0.97 / 0.999) * lone});
    }
    {
        std::vector<Pixel> pixels(90, {lone, 1});
        pixels.insert(pixels.end(), 10, {2 * lone, 2});
        // 90 % over [r, 2r) and 10 % over [2r, 3r): 97 % at 2r + 0.7 r.
        cases.push_back({"a tenth of the pixels two hits", pixels, 2.7 * lone});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(QuantileOf(c.Pixels), c.Reference, BinsSlack * c.Reference);
        EXPECT_NEAR(ModelQuantile(c.Pixels), c.Reference, 1e-9 * c.Reference);
    }
    // With no pixel, a lone hit's: at 2x a hit cell in four.
    EXPECT_NEAR(ExposureQuantile().Reference(1), 1.97 * lone, BinsSlack * lone * 2);
    const double lone_2x = PixelReference(1, 1, 2);
    EXPECT_NEAR(ExposureQuantile().Reference(2), 1.97 * lone_2x, BinsSlack * lone_2x * 2);

    // Counts from one to thousands, of pixels of one to sixteen cells of four, in several
    // mixtures.
    std::uint32_t sequence = 99;
    const auto next = [&] { return (sequence = sequence * 1103515245u + 12345u) >> 8; };
    for (int mixture = 0; mixture < 12; ++mixture) {
        SCOPED_TRACE(mixture);
        std::vector<Pixel> pixels;
        const int most = 1 << (mixture % 12);
        for (int i = 0; i < 3000; ++i) {
            const int hit_cells = 1 + int(next() % 16);
            const double hits = 1 + double(next() % std::uint32_t(most));
            pixels.push_back({PixelReference(hits / hit_cells, hit_cells, 4), hits});
        }
        const double model = ModelQuantile(pixels);
        EXPECT_NEAR(QuantileOf(pixels, 4), model, BinsSlack * model);
    }
}

// As pixels pass from one hit to two, the reference moves smoothly: without the spread it would
// jump from about r to 2r when the pixels of two hits pass 3 %.
TEST(Exposure, TheReferenceMovesSmoothlyAsPixelsPassFromOneHitToTwo) {
    const double lone = PixelReference(1, 1, 1);
    double last = 0, largest_step = 1;
    for (int two = 0; two <= 100; ++two) {
        std::vector<Pixel> pixels(std::size_t(1000 - two), {lone, 1});
        pixels.insert(pixels.end(), std::size_t(two), {2 * lone, 2});
        const double reference = QuantileOf(pixels);
        EXPECT_GE(reference, last) << two;
        if (last > 0)
            largest_step = std::max(largest_step, reference / last);
        last = reference;
    }
    EXPECT_LT(largest_step, 1.05);
    EXPECT_NEAR(last, 2.7 * lone, BinsSlack * 2.7 * lone);
}

LookGrid Grid(int width, int height, int cells) {
    LookGrid grid;
    EXPECT_TRUE(grid.TryReset(width, height, cells, false, std::size_t(1) << 32));
    return grid;
}

void Hit(LookGrid& grid, int x, int y, std::uint32_t hits) {
    grid.Set(std::size_t(y) * std::size_t(grid.GridWidth()) + std::size_t(x), hits);
}

// Grids made by hand, small enough to be sampled whole.
TEST(Exposure, AGridsReferenceComesFromItsHitsAlone) {
    const double lone = PixelReference(1, 1, 1);
    {
        SCOPED_TRACE("few hits");
        LookGrid grid = Grid(40, 30, 1);
        for (int i = 0; i < 10; ++i)
            Hit(grid, 3 * i, 2 * i, 1);
        EXPECT_NEAR(ToneDensity(grid), 1.97 * lone, BinsSlack * 1.97 * lone);
        // The points drawn do not matter, as they did when N0 was 255 times them over the
        // cells: only the hits do.
        const double density = ToneDensity(grid);
        grid.Points = 123456789;
        EXPECT_EQ(ToneDensity(grid), density);
    }
    {
        SCOPED_TRACE("many hits, every cell of a pixel at 2x");
        LookGrid grid = Grid(20, 20, 2);
        for (int y = 10; y < 30; ++y)
            for (int x = 4; x < 36; ++x)
                Hit(grid, x, y, 1000);
        const double reference = PixelReference(1000, 4, 2);
        EXPECT_NEAR(ToneDensity(grid), reference, BinsSlack * reference);
    }
    {
        SCOPED_TRACE("a single hot cell among lone hits");
        LookGrid grid = Grid(50, 40, 1);
        for (int i = 0; i < 300; ++i)
            Hit(grid, (i * 7) % 50, (i * 11) % 40, 1);
        Hit(grid, 25, 20, 1000000);
        EXPECT_NEAR(ToneDensity(grid), 1.97 * lone, BinsSlack * 1.97 * lone);
    }
    {
        SCOPED_TRACE("no hits, and no cells");
        EXPECT_NEAR(ToneDensity(Grid(30, 20, 1)), 1.97 * lone, BinsSlack * 1.97 * lone);
        EXPECT_GT(ToneDensity(LookGrid()), 0);
    }
    {
        SCOPED_TRACE("counts sixteen times as many");
        LookGrid few = Grid(60, 50, 2), many = Grid(60, 50, 2);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 120; ++x) {
                const std::uint32_t hits = 20 + std::uint32_t((x * 7 + y * 13) % 200);
                Hit(few, x, y, hits);
                Hit(many, x, y, 16 * hits);
            }
        }
        EXPECT_NEAR(ToneDensity(many) / ToneDensity(few), 16, 16 * BinsSlack);
    }
}

// A grid of a million pixels is sampled: its reference is the whole grid's, and a picture no
// thicker than a line is met along any row or column.
TEST(Exposure, TheSampleOfALargeGridGivesItsReferenceAndMeetsEveryRowAndColumn) {
    constexpr int Width = 1200, Height = 900;
    ASSERT_GT(std::size_t(Width) * Height, ExposureSampleCells);
    LookGrid grid = Grid(Width, Height, 1);
    std::vector<Pixel> pixels;
    for (int hits = 1; hits <= 50; ++hits)
        pixels.push_back({PixelReference(hits, 1, 1), double(hits), 0});
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const std::uint32_t hits = 1 + std::uint32_t((x * 7 + y * 13) % 50);
            Hit(grid, x, y, hits);
            ++pixels[hits - 1].Count;
        }
    }
    const double whole = ModelQuantile(pixels);
    EXPECT_NEAR(ToneDensity(grid), whole, 0.05 * whole);

    const double line = PixelReference(100, 1, 1);
    for (const int row : {0, 1, 450, Height - 1}) {
        SCOPED_TRACE("row " + std::to_string(row));
        LookGrid lined = Grid(Width, Height, 1);
        for (int x = 0; x < Width; ++x)
            Hit(lined, x, row, 100);
        EXPECT_NEAR(ToneDensity(lined), line, BinsSlack * line);
    }
    // Also where a run every so many pixels would fall on the same columns of every row: 1024
    // x 1024 sampled in runs of 64 every 256 pixels.
    for (const auto& [width, height] : {std::pair{Width, Height}, std::pair{1024, 1024}}) {
        for (const int column : {0, 1, 100, 600, width - 1}) {
            SCOPED_TRACE("column " + std::to_string(column) + " of " + std::to_string(width));
            LookGrid lined = Grid(width, height, 1);
            for (int y = 0; y < height; ++y)
                Hit(lined, column, y, 100);
            EXPECT_NEAR(ToneDensity(lined), line, BinsSlack * line);
        }
    }
}

} // namespace
