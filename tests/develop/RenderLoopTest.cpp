// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Develop.h"
#include "engine/Iteration.h"
#include "engine/Random.h"
#include "engine/ViewFit.h"
#include "support/Developed.h"
#include "support/PlainRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string Name;
    void (*Prepare)(EngineState&);
};

void FittedDefault(EngineState& e) {
    e.Scale = FitView(e, 318, 492);
}
void OutOfOrderThresholds(EngineState& e) {
    FittedDefault(e);
    Row(e, 2).Threshold = 0.95; // as a spin click leaves it before its commit
}
void ThresholdsCloserThanABlock(EngineState& e) {
    FittedDefault(e);
    Row(e, 3).Threshold = 0.8001;
}
void NoThresholdAboveSomeDraws(EngineState& e) {
    FittedDefault(e);
    for (TransformRow& row : e.Table)
        row.Threshold = 0.5;
}
void Overflowing(EngineState& e) {
    Row(e, 2).Map.A = 1e300;
    Row(e, 2).Map.D = -1e300;
    e.Scale = FitView(e, 318, 492);
}
void PointsOffTheArea(EngineState& e) {
    e.Scale = 400; // most points map beyond the area or beyond 32767
    e.OffsetX = -1;
    e.OffsetY = 5;
}

TEST(RenderLoop, ProducesExactlyThePointsPixelsAndBoundsOfThePlainRules) {
    const std::vector<Case> cases = {
        {"fitted default", FittedDefault},
        {"out-of-order thresholds", OutOfOrderThresholds},
        {"thresholds closer than a block", ThresholdsCloserThanABlock},
        {"no threshold above some draws", NoThresholdAboveSomeDraws},
        {"overflowing coefficients", Overflowing},
        {"points off the area", PointsOffTheArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineState start;
        c.Prepare(start);
        start.PointsDone = 1;
        Developed fast = Fresh(start, 318, 492), plain = Fresh(start, 318, 492);
        // Chunks large and small, as the renderer's ticks make them, through the front door.
        int from = 1;
        for (int chunk : {20000, 1000, 1, 500, 38499}) {
            fast.Engine.ChunkSize = chunk;
            DevelopChunk(fast.Engine, fast.On());
            RenderPlainly(plain.Engine, from, from + chunk, plain.Screen, plain.Back);
            from += chunk;
        }
        plain.Engine.PointsDone = from;
        EXPECT_EQ(Differences(fast, plain), "");
        EXPECT_TRUE(std::isfinite(fast.Engine.CurX) && std::isfinite(fast.Engine.CurY));
    }
}

TEST(RenderLoop, WritesEachRasterWithinItsOwnBoundsWhenTheirSizesDiffer) {
    EngineState start;
    FittedDefault(start);
    start.PointsDone = 1;
    start.ChunkSize = 29999;
    Developed fast{.Engine = start, .Screen = tk::Raster(318, 492), .Back = tk::Raster(200, 300)};
    Developed plain = fast;
    DevelopChunk(fast.Engine, fast.On());
    RenderPlainly(plain.Engine, 1, 30000, plain.Screen, plain.Back);
    plain.Engine.PointsDone = 30000;
    EXPECT_EQ(Differences(fast, plain), "");
}

// The first points of the default table from a fresh generator, drawn with Scale 25 and the
// origin at pixel (75, 125). Any change in the order of draws or in the step shows here first.
TEST(RenderLoop, GoldenTraceOfTheFirstPoints) {
    EngineState e;
    ComputeOverflowLimit(e);
    e.OffsetX = 3;
    e.OffsetY = 5;
    e.PointsDone = 1;
    e.ChunkSize = 1; // a point a chunk
    tk::Raster screen(318, 492), back(318, 492);
    struct Point {
        double X, Y;
        int PixelX, PixelY;
    };
    const std::vector<Point> golden = {
        {0, 0, 75, 125},
        {0, 1.6, 75, 85},
        {-0.416, 1.952, 64, 76},
        {-0.27552, 3.27584, 68, 43},
        {-0.1031584, 4.3954848, 72, 15},
    };
    for (std::size_t i = 0; i < golden.size(); ++i) {
        SCOPED_TRACE(i);
        DevelopChunk(e, {.Screen = screen, .Back = back});
        EXPECT_DOUBLE_EQ(e.CurX, golden[i].X);
        EXPECT_DOUBLE_EQ(e.CurY, golden[i].Y);
        EXPECT_EQ(e.LastPixelX, golden[i].PixelX);
        EXPECT_EQ(e.LastPixelY, golden[i].PixelY);
    }
}

} // namespace
