// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/RenderLoop.h"
#include "engine/ViewFit.h"

#include "support/Density.h"
#include "support/Developed.h"
#include "support/PixelDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(DensityShade, MoreHitsAreNeverPalerAndTheMostHitIsThePointColour) {
    const tk::Pixel face = tk::ToPixel(tk::SystemColor::ButtonFace);
    struct Case {
        std::string Name;
        tk::Pixel Point, Background;
    };
    const std::vector<Case> cases = {
        {"green on the face", tk::ToPixel(tk::Green), face},
        {"black on white", 0xff000000u, 0xffffffffu},
        {"white on black", 0xffffffffu, 0xff000000u},
        {"a colour a step from the background", face + 1, face},
    };
    for (const Case& c : cases) {
        for (const std::uint32_t most : {1u, 2u, 7u, 1000u, 100000000u}) {
            EXPECT_EQ(DensityShade(most, most, c.Point, c.Background), c.Point) << c.Name;
            int last = -1;
            for (std::uint32_t hits = 1; hits <= most; hits = hits < 20 ? hits + 1 : hits * 3) {
                const tk::Pixel shade = DensityShade(hits, most, c.Point, c.Background);
                EXPECT_NE(shade, c.Background) << c.Name << ", " << hits << " of " << most;
                // Every channel lies between the background's and the point colour's.
                EXPECT_EQ(PixelDistance(shade, c.Background) + PixelDistance(shade, c.Point),
                          PixelDistance(c.Point, c.Background))
                    << c.Name << ", " << hits << " of " << most;
                const int distance = PixelDistance(shade, c.Background);
                EXPECT_GE(distance, last) << c.Name << ", " << hits << " of " << most;
                last = distance;
            }
        }
    }
    // A pixel hit once among pixels hit thousands of times is clearly paler.
    const tk::Pixel once = DensityShade(1, 10000, tk::ToPixel(tk::Green), face);
    EXPECT_LT(PixelDistance(once, face), PixelDistance(tk::ToPixel(tk::Green), face) / 2);
}

// The default table at a fitted view, as a window would draw it.
EngineState Fitted(int width, int height) {
    EngineState e;
    e.Scale = FitView(e, width, height);
    e.PointsDone = 1;
    return e;
}

TEST(Density, CountedPointsAreThePlainPointsAndShadingKeepsTheirPixels) {
    constexpr int W = 160, H = 120, Points = 300000;
    EngineState plain = Fitted(W, H), counted = Fitted(W, H);
    tk::Raster plain_screen(W, H), plain_back(W, H), screen(W, H), back(W, H);
    RenderPoints(plain, 1, Points, {.Screen = plain_screen, .Back = plain_back});
    HitCounts hits;
    // In chunks, as the ticks take them, the last one into a screen of another size.
    RenderCountedPoints(counted, 1, 1000, screen, back, hits);
    RenderCountedPoints(counted, 1000, 200000, screen, back, hits);
    tk::Raster narrow(W - 10, H);
    RenderCountedPoints(counted, 200000, Points, narrow, back, hits);
    EXPECT_EQ(Differences(counted, plain), "");
    ASSERT_TRUE(back.SamePixels(plain_back));

    long long total = 0;
    for (const std::uint32_t h : hits.Hits)
        total += h;
    // Every point landed in the area: the view is fitted to the whole picture.
    EXPECT_EQ(total, Points - 1);

    ShadeByDensity(hits, tk::Green, tk::SystemColor::ButtonFace, back);
    const tk::Pixel face = tk::ToPixel(tk::SystemColor::ButtonFace);
    const tk::Pixel green = tk::ToPixel(tk::Green);
    int shades_seen = 0;
    std::vector<tk::Pixel> shades;
    for (int i = 0; i < W * H; ++i) {
        const bool lit = plain_back.Bits()[i] != face;
        ASSERT_EQ(back.Bits()[i] != face, lit) << "pixel " << i;
        if (lit && std::find(shades.begin(), shades.end(), back.Bits()[i]) == shades.end())
            shades.push_back(back.Bits()[i]);
        shades_seen += back.Bits()[i] == green;
    }
    EXPECT_GT(shades_seen, 0) << "no pixel in the point colour";
    EXPECT_GE(shades.size(), 10u);
}

TEST(Density, ShadingLeavesPixelsWithoutHitsAsTheyAre) {
    HitCounts hits;
    hits.Reset(3, 1);
    hits.Hits = {0, 1, 4};
    tk::Raster r(3, 1);
    r.SetPixel(0, 0, tk::Red); // an earlier picture of a trace
    ShadeByDensity(hits, tk::Green, tk::White, r);
    EXPECT_EQ(r.GetPixel(0, 0), tk::Red);
    EXPECT_EQ(r.GetPixel(2, 0), tk::Green);
    EXPECT_NE(r.GetPixel(1, 0), tk::Green);
    EXPECT_NE(r.GetPixel(1, 0), tk::White);
}

} // namespace
