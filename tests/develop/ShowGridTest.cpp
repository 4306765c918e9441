// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Develop.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/Picture.h"
#include "engine/Tone.h"
#include "engine/ViewFit.h"
#include "support/Looks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A grid shown by ShowGrid on any number of workers, in bands from one exposure, is the grid
// shown at once by the engine's rule: the same pixels, earlier pictures kept where no hit
// reaches, and rows outside the range left alone.

namespace {

constexpr int W = 210, H = 333; // five bands of the least rows, and some left over

LookGrid Developed(const Look& look) {
    EngineState engine;
    engine.Scale = FitView(engine, W, H);
    ResetPicture(engine, 0);
    engine.PointCount = engine.ChunkSize = 60000;
    LookGrid grid;
    EXPECT_TRUE(grid.TryReset(W, H, look.Smoothing, CarriesColour(look), std::size_t(1) << 30));
    tk::Raster scratch(W, H);
    DevelopChunk(engine, {.Screen = scratch, .Back = scratch, .Shown = look, .Grid = &grid});
    return grid;
}

// Every colouring, smoothing and density a grid is kept for, then the soft filter and the
// backgrounds, whose exposure and vibrant colours each band takes the same way.
std::vector<Look> ShownLooks() {
    std::vector<Look> looks;
    for (const Look& look : EveryLook())
        if (NeedsGrid(look) && look.Palette == 1)
            looks.push_back(look);
    for (const int k : {1, 2}) {
        Look soft{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = k};
        soft.Tone.Softness = 5;
        looks.push_back(soft);
        looks.push_back(WithBackground(soft, tk::Black));
    }
    looks.push_back(WithBackground({.Density = true, .Smoothing = 3}, tk::White));
    return looks;
}

TEST(ShowGrid, BandsOnAnyNumberOfWorkersAreTheWholeShownAtOnce) {
    for (const Look& look : ShownLooks()) {
        SCOPED_TRACE(LookName(look) + ", softness " + std::to_string(look.Tone.Softness) +
                     ", background " + std::to_string(look.Background));
        const LookGrid grid = Developed(look);
        for (const auto& [from, to] : {std::pair{0, H}, std::pair{17, H - 40}}) {
            tk::Raster expected(W, H);
            expected.Fill(tk::Red); // an earlier picture, which unhit pixels keep
            ShowLook(grid, look, tk::Green, look.Background, expected, from, to);
            for (const int workers : {0, 1, 3}) {
                ParallelDevelop crew({.Workers = workers, .LeastShownCells = 0});
                tk::Raster shown(W, H);
                shown.Fill(tk::Red);
                ShowGrid(grid, look, tk::Green, shown, from, to, &crew);
                EXPECT_TRUE(shown.SamePixels(expected))
                    << workers << " workers, rows " << from << " to " << to;
            }
            tk::Raster alone(W, H);
            alone.Fill(tk::Red);
            ShowGrid(grid, look, tk::Green, alone, from, to);
            EXPECT_TRUE(alone.SamePixels(expected)) << "without workers";
        }
    }
}

// One crew shows show after show, of one grid and another, as a re-tone after a re-tone does.
TEST(ShowGrid, ACrewShowsOneShowAfterAnother) {
    ParallelDevelop crew({.Workers = 2, .LeastShownCells = 0});
    Look look{.Colours = Colouring::ByLastMap, .Density = true, .Smoothing = 2};
    const LookGrid grid = Developed(look);
    for (const double brightness : {1.0, 4.0, 20.0, 4.0}) {
        look.Tone.Brightness = brightness;
        tk::Raster expected(W, H), shown(W, H);
        ShowLook(grid, look, tk::Green, look.Background, expected, 0, H);
        ShowGrid(grid, look, tk::Green, shown, 0, H, &crew);
        EXPECT_TRUE(shown.SamePixels(expected)) << brightness;
    }
}

} // namespace
