// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Develop.h"
#include "engine/Exposure.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

// The exposure of a picture as it develops: the rule is the engine's (tests/engine/
// ExposureTest.cpp), the picture the front door's.

namespace {

// The default leaf developing in a maximised area and in the window's, 10 % more points at a
// time: its reference moves with its points, never much faster, as the sample's pixels gain
// hits. (Over the first few thousand points of a maximised area the sample holds too few hit
// pixels for that.)
TEST(Exposure, ADevelopingPicturesReferenceMovesNoFasterThanItsPoints) {
    struct Case {
        int Width, Height, Cells;
    };
    for (const Case& c : {Case{1680, 1027, 2}, Case{1680, 1027, 1}, Case{318, 492, 2}}) {
        SCOPED_TRACE(std::to_string(c.Width) + " " + std::to_string(c.Cells));
        EngineState engine;
        engine.Scale = FitView(engine, c.Width, c.Height);
        ResetPicture(engine, 0);
        engine.PointCount = 3000000;
        LookGrid grid;
        ASSERT_TRUE(grid.TryReset(c.Width, c.Height, c.Cells, false, std::size_t(1) << 32));
        tk::Raster scratch(c.Width, c.Height);
        const Look look{.Density = true, .Smoothing = c.Cells};
        int done = 1;
        double last = 0;
        for (int points = 20000; points < 3000000; points = points * 11 / 10) {
            engine.ChunkSize = points - done;
            DevelopChunk(engine,
                         {.Screen = scratch, .Back = scratch, .Shown = look, .Grid = &grid});
            const double reference = ToneDensity(grid);
            if (last > 0) {
                EXPECT_LE(std::abs(std::log(reference / last)),
                          1.1 * std::log(double(points) / double(done)))
                    << points;
            }
            last = reference;
            done = points;
        }
    }
}

} // namespace
