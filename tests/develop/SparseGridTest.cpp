// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Develop.h"
#include "develop/Stretch.h"
#include "engine/Look.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A grid reads only the blocks of cells that something wrote in. These pictures hit a few rows
// of a grid large enough for most of its blocks to stay unwritten, and compare what it shows
// with the full scan: the same cells in a grid every cell of which was written.

namespace {

constexpr std::size_t Ample = std::size_t(1) << 30;

// The full scan's grid: the cells of `grid`, each written, so that showing it reads them all.
LookGrid EveryCellWritten(const LookGrid& grid) {
    LookGrid all;
    EXPECT_TRUE(all.TryReset(grid.Width, grid.Height, grid.Cells, grid.Coloured, Ample));
    for (std::size_t i = 0; i < grid.CellCount(); ++i)
        all.Set(i, grid.HitsOf(i), grid.SumsOf(i));
    all.Points = grid.Points;
    return all;
}

// The grid shown over a raster of an earlier picture, all red.
tk::Raster Shown(const LookGrid& grid, const Look& look) {
    tk::Raster raster(grid.Width, grid.Height);
    raster.Fill(tk::Red);
    ShowLook(grid, look, tk::Green, tk::SystemColor::ButtonFace, raster, 0, grid.Height);
    return raster;
}

bool RowKeepsTheEarlierPicture(const tk::Raster& raster, int y) {
    for (int x = 0; x < raster.Width(); ++x)
        if (raster.GetPixel(x, y) != tk::Red)
            return false;
    return true;
}

std::string LookName(const Look& look) {
    return (CarriesColour(look) ? "coloured " : "one colour ") + std::to_string(look.Smoothing);
}

std::vector<Look> GriddedLooks() {
    std::vector<Look> looks;
    for (const Colouring colours : {Colouring::Single, Colouring::ByMaps})
        for (int k = 1; k <= MostSmoothing; ++k)
            looks.push_back({.Colours = colours, .Density = true, .Smoothing = k});
    return looks;
}

} // namespace

// Hits in the first and last rows of cells and in the last row of a pixel row in the middle,
// at both ends of each row and between, with counts from one to beyond the tone's table of few
// hits. The pixel rows those cells' filter reaches show them, also those whose own cells are
// all empty; every other row keeps the earlier picture; and the picture is the full scan's,
// also after a resize has moved the cells to rows of another length.
TEST(SparseGrid, AFewRowsHitShowExactlyAsTheFullScan) {
    constexpr int Width = 300, Height = 50, MiddleRow = 20;
    for (const Look& look : GriddedLooks()) {
        SCOPED_TRACE(LookName(look));
        const int k = look.Smoothing;
        LookGrid grid;
        ASSERT_TRUE(grid.TryReset(Width, Height, k, CarriesColour(look), Ample));
        const int across = grid.GridWidth();
        const std::vector<int> rows = {0, k * MiddleRow + k - 1, grid.GridHeight() - 1};
        const std::vector<int> columns = {0, 1, across / 2, across / 2 + 1, across - 1};
        const std::vector<std::uint32_t> hits = {1, 7, 300, 5000, 2};
        for (const int y : rows) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const tk::Color colour = Palettes()[2].Entries[(c * 50 + std::size_t(y)) % 256];
                const std::uint32_t h = hits[c];
                grid.Set(std::size_t(y) * std::size_t(across) + std::size_t(columns[c]), h,
                         {.Red = std::uint64_t(tk::RedOf(colour)) * h,
                          .Green = std::uint64_t(tk::GreenOf(colour)) * h,
                          .Blue = std::uint64_t(tk::BlueOf(colour)) * h});
                grid.Points += h;
            }
        }
        const tk::Raster shown = Shown(grid, look);
        EXPECT_TRUE(shown.SamePixels(Shown(EveryCellWritten(grid), look)));

        // The corners, and the middle row's hits at both ends.
        EXPECT_NE(shown.GetPixel(0, 0), tk::Red);
        EXPECT_NE(shown.GetPixel(Width - 1, Height - 1), tk::Red);
        EXPECT_NE(shown.GetPixel(0, MiddleRow), tk::Red);
        EXPECT_NE(shown.GetPixel(Width - 1, MiddleRow), tk::Red);
        // The middle row's hits lie in the last row of cells of their pixel row: smoothed, the
        // filter takes them into the pixel row below, whose own cells are empty, and no further.
        const bool spread = k > 1;
        EXPECT_EQ(shown.GetPixel(across / 2 / k, MiddleRow + 1) != tk::Red, spread);
        EXPECT_EQ(RowKeepsTheEarlierPicture(shown, MiddleRow + 1), !spread);
        EXPECT_TRUE(RowKeepsTheEarlierPicture(shown, MiddleRow + 2));
        EXPECT_TRUE(RowKeepsTheEarlierPicture(shown, MiddleRow - 1));
        EXPECT_TRUE(RowKeepsTheEarlierPicture(shown, Height / 2 + 10));

        grid.Resize(Width + 37, Height + 3);
        EXPECT_TRUE(Shown(grid, look).SamePixels(Shown(EveryCellWritten(grid), look)));
    }
}

// A few hundred points of a picture, counted by the loop or taken in from a worker's stretch,
// hit few of a fine grid's blocks: the grid shows as the full scan does, and cleared, it is a
// fresh grid, which the next picture fills exactly as it fills a fresh one.
TEST(SparseGrid, APicturesFewPointsShowAsTheFullScanAndClearingThemLeavesAFreshGrid) {
    constexpr int Width = 160, Height = 120, Points = 300;
    EngineState start;
    start.Scale = FitView(start, Width, Height);
    ResetPicture(start, 0);
    for (const Look& look : GriddedLooks()) {
        for (const bool merged : {false, true}) {
            SCOPED_TRACE(LookName(look) + (merged ? ", from a stretch" : ", by the loop"));
            tk::Raster screen(Width, Height), back(Width, Height);
            LookGrid grid, fresh;
            ASSERT_TRUE(grid.TryReset(Width, Height, look.Smoothing, CarriesColour(look), Ample));
            ASSERT_TRUE(fresh.TryReset(Width, Height, look.Smoothing, CarriesColour(look), Ample));
            const auto develop = [&](LookGrid& into) {
                EngineState engine = start;
                if (!merged) {
                    engine.ChunkSize = Points;
                    DevelopChunk(engine,
                                 {.Screen = screen, .Back = back, .Shown = look, .Grid = &into});
                    return;
                }
                StretchResult stretch;
                StretchWatch watch;
                ASSERT_TRUE(DevelopLookStretch(
                    engine, StretchSelection(start.Table),
                    {.KnownAt = 1, .WarmFrom = 1, .Begin = 1, .End = 1 + Points},
                    StretchLookOf(look, engine, into, screen, back), stretch, watch));
                MergeLookStretch(engine, stretch, look, into, screen, back);
            };
            develop(grid);
            ASSERT_EQ(grid.Points, Points);
            EXPECT_TRUE(Shown(grid, look).SamePixels(Shown(EveryCellWritten(grid), look)));

            grid.Clear();
            EXPECT_TRUE(grid.SameCells(fresh));
            EXPECT_EQ(grid.Points, 0);
            EXPECT_TRUE(Shown(grid, look).SamePixels(Shown(fresh, look)));

            develop(grid);
            develop(fresh);
            EXPECT_TRUE(grid.SameCells(fresh));
            EXPECT_TRUE(Shown(grid, look).SamePixels(Shown(fresh, look)));
        }
    }
}
