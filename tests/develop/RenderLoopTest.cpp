// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/RenderLoop.h"
#include "engine/Iteration.h"
#include "engine/Random.h"
#include "engine/ViewFit.h"
#include "support/PlainRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint64_t Hash(const tk::Raster& r) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (int i = 0; i < r.Width() * r.Height(); ++i) {
        h ^= r.Bits()[i];
        h *= 1099511628211ull;
    }
    return h;
}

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
        EngineState fast, plain;
        c.Prepare(fast);
        c.Prepare(plain);
        tk::Raster fast_screen(318, 492), fast_back(318, 492);
        tk::Raster plain_screen(318, 492), plain_back(318, 492);
        // Chunks large and small, as the renderer's ticks make them.
        int from = 1;
        for (int chunk : {20000, 1000, 1, 500, 38499}) {
            RenderPoints(fast, from, from + chunk, {.Screen = fast_screen, .Back = fast_back});
            RenderPlainly(plain, from, from + chunk, plain_screen, plain_back);
            from += chunk;
        }
        EXPECT_EQ(fast.Generator.State, plain.Generator.State);
        EXPECT_EQ(fast.CurX, plain.CurX);
        EXPECT_EQ(fast.CurY, plain.CurY);
        EXPECT_EQ(fast.MinX, plain.MinX);
        EXPECT_EQ(fast.MaxX, plain.MaxX);
        EXPECT_EQ(fast.MinY, plain.MinY);
        EXPECT_EQ(fast.MaxY, plain.MaxY);
        EXPECT_EQ(fast.LastPixelX, plain.LastPixelX);
        EXPECT_EQ(fast.LastPixelY, plain.LastPixelY);
        EXPECT_EQ(fast.OverflowWarning, plain.OverflowWarning);
        EXPECT_EQ(
            std::memcmp(&fast.CurrentTransform, &plain.CurrentTransform, sizeof(Coefficients)), 0);
        EXPECT_EQ(Hash(fast_screen), Hash(plain_screen));
        EXPECT_EQ(Hash(fast_back), Hash(plain_back));
        EXPECT_TRUE(std::isfinite(fast.CurX) && std::isfinite(fast.CurY));
    }
}

TEST(RenderLoop, WritesEachRasterWithinItsOwnBoundsWhenTheirSizesDiffer) {
    EngineState fast, plain;
    FittedDefault(fast);
    FittedDefault(plain);
    tk::Raster fast_screen(318, 492), fast_back(200, 300);
    tk::Raster plain_screen(318, 492), plain_back(200, 300);
    RenderPoints(fast, 1, 30000, {.Screen = fast_screen, .Back = fast_back});
    RenderPlainly(plain, 1, 30000, plain_screen, plain_back);
    EXPECT_EQ(Hash(fast_screen), Hash(plain_screen));
    EXPECT_EQ(Hash(fast_back), Hash(plain_back));
}

// The first points of the default table from a fresh generator, drawn with Scale 25 and the
// origin at pixel (75, 125). Any change in the order of draws or in the step shows here first.
TEST(RenderLoop, GoldenTraceOfTheFirstPoints) {
    EngineState e;
    ComputeOverflowLimit(e);
    e.OffsetX = 3;
    e.OffsetY = 5;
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
        RenderPoints(e, int(i) + 1, int(i) + 2, {.Screen = screen, .Back = back});
        EXPECT_DOUBLE_EQ(e.CurX, golden[i].X);
        EXPECT_DOUBLE_EQ(e.CurY, golden[i].Y);
        EXPECT_EQ(e.LastPixelX, golden[i].PixelX);
        EXPECT_EQ(e.LastPixelY, golden[i].PixelY);
    }
}

} // namespace
