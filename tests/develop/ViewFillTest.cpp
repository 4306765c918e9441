// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Develop.h"
#include "engine/Iteration.h"
#include "engine/Look.h"
#include "engine/Picture.h"
#include "engine/Random.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"
#include "support/Density.h"
#include "support/Developed.h"
#include "support/PlainFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int Width = 321, Height = 321;

// What the plain model makes of the picture from `start`: its points on both bitmaps, and its
// state after them.
Developed FilledPlainly(const EngineState& start) {
    Developed d = Fresh(start, Width, Height);
    d.Screen = FillPlainly(d.Engine, Width, Height);
    d.Back = d.Screen;
    return d;
}

// The default leaf fitted to the area, its first picture developed: the state a zoom starts
// from, with the generator where the window's would stand.
EngineState LeafAfterAPicture(int points) {
    EngineState e;
    e.PointCount = points;
    e.Scale = FitView(e, Width, Height);
    e.ChunkSize = 100000;
    ResetPicture(e, 0);
    tk::Raster screen(Width, Height), back(Width, Height);
    while (!DevelopChunk(e, {.Screen = screen, .Back = back}).Finished) {
    }
    RefitView(e, Width, Height);
    return e;
}

EngineState Filling(EngineState e, const PictureView& view, int chunk) {
    e.Scale = view.Scale;
    e.OffsetX = view.OffsetX;
    e.OffsetY = view.OffsetY;
    e.FillsView = true;
    e.ChunkSize = chunk;
    ResetPicture(e, 0);
    return e;
}

// The picture from `e` on bitmaps of the area's size in the button face, tick after tick to its
// end by `chunk(picture)`; `e` is left as the picture ends.
template <class Chunk> Developed DevelopAll(EngineState& e, Chunk chunk) {
    Developed d = Fresh(e, Width, Height);
    d.Screen.Fill(tk::SystemColor::ButtonFace);
    d.Back.Fill(tk::SystemColor::ButtonFace);
    while (!chunk(d).Finished) {
    }
    e = d.Engine;
    return d;
}

// A tick by the loop alone, through the front door.
ChunkResult LoopTick(Developed& d) {
    return DevelopChunk(d.Engine, d.On());
}

// The leaf's tip, at the top of its fitted view, zoomed about it.
PictureView TipView(const EngineState& leaf, double factor) {
    const PlanePoint tip = ToCanvas(ViewOf(leaf), PlanePoint{2.6556, 9.9585});
    return ZoomAt(ViewOf(leaf), {tip.X, tip.Y}, factor);
}

} // namespace

// The picture of a zoomed view is the plain model's, pixel for pixel and state for state, in
// views that fill and views that the iterations' limit ends: the tip of the leaf at 1.25^4
// times, and at 100 times, where about one point in 4000 lands, the whole leaf with room
// around it, and a view beside it.
TEST(ViewFill, AZoomedPictureIsThePlainRulesPointsThatLandInTheView) {
    const EngineState leaf = LeafAfterAPicture(70000);
    struct Case {
        std::string Name;
        PictureView View;
        int Points, Chunk;
        bool ReachesCount;
    };
    const std::vector<Case> cases = {
        {"four notches at the tip", TipView(leaf, ZoomStep * ZoomStep * ZoomStep * ZoomStep), 20000,
         30000, true},
        {"100x at the tip", TipView(leaf, 100), 3000, 100000, false},
        {"100x at the tip, small chunks", TipView(leaf, 100), 3000, 777, false},
        {"farther out than the fit", ZoomAt(ViewOf(leaf), {160, 160}, 0.5), 50000, 4096, true},
        {"beside the leaf", PanBy(ViewOf(leaf), 2000, 0), 30, 100000, false},
        {"one point", TipView(leaf, 100), 1, 100000, true},
        {"two points", TipView(leaf, 4), 2, 100000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineState start = leaf;
        start.PointCount = c.Points;
        EngineState e = Filling(start, c.View, c.Chunk);
        const Developed expected = FilledPlainly(e);
        const Developed d = DevelopAll(e, LoopTick);
        EXPECT_EQ(Differences(d, expected), "");
        EXPECT_EQ(e.PointsDone == c.Points, c.ReachesCount);
        EXPECT_EQ(e.PointsIterated == MostIterations(c.Points), !c.ReachesCount);
    }
}

// A deep view is repeatable: the same table, view and generator give the same pixels and the
// same state however the ticks cut it, and whether the workers develop it or the one loop.
TEST(ViewFill, TheSameViewAndGeneratorGiveTheSamePictureWhateverTheChunks) {
    const EngineState leaf = LeafAfterAPicture(70000);
    EngineState first = Filling(leaf, TipView(leaf, 1e4), 5000000);
    const Developed one = DevelopAll(first, LoopTick);
    ParallelDevelop parallel(
        {.Workers = 2, .LeastStretch = 1000, .LeastPicture = 1000, .WarmUp = 4096});
    for (const int chunk : {1, 4095, 4096, 60001}) {
        SCOPED_TRACE(chunk);
        EngineState again = Filling(leaf, TipView(leaf, 1e4), chunk);
        if (chunk == 1)
            again.PointCount = 200; // a point a tick: the first 200 of the picture above
        const Developed other = DevelopAll(
            again, [&](Developed& d) { return DevelopChunk(d.Engine, d.On(), &parallel); });
        if (chunk == 1)
            continue;
        EXPECT_EQ(Differences(other, one), "");
    }
    EXPECT_GT(parallel.Counts().Taken, 0);
}

// "Остановить" (StopPicture): the next tick finishes with no point, whatever
// the iterations so far; the gauge shows whichever of the two counts has come further.
TEST(ViewFill, AStopEndsItAtTheNextTickAndTheProgressFollowsTheFurtherCount) {
    const EngineState leaf = LeafAfterAPicture(70000);
    EngineState e = Filling(leaf, PanBy(ViewOf(leaf), 5000, 0), 100000);
    tk::Raster screen(Width, Height), back(Width, Height);
    ASSERT_FALSE(DevelopChunk(e, {.Screen = screen, .Back = back}).Finished);
    EXPECT_EQ(e.PointsDone, 1) << "no point lands beside the leaf";
    EXPECT_EQ(e.PointsIterated, 100001);
    EXPECT_EQ(ProgressOf(e), 100);
    e.PointsDone = 40000;
    EXPECT_EQ(ProgressOf(e), 39999);
    e.PointsIterated = MostIterations(e.PointCount);
    EXPECT_EQ(ProgressOf(e), e.PointCount);

    StopPicture(e);
    const std::uint64_t generator = e.Generator.State;
    const ChunkResult stopped = DevelopChunk(e, {.Screen = screen, .Back = back});
    EXPECT_TRUE(stopped.Finished);
    EXPECT_FALSE(stopped.Produced);
    EXPECT_EQ(e.Generator.State, generator);
}

// A zoomed picture shaded by density, or drawn in a look, lights the plain zoomed picture's
// pixels: the same draws land in the same places, and the grid counts only those.
TEST(ViewFill, ShadedAndLookedPicturesLightThePlainOnesPixels) {
    const EngineState leaf = LeafAfterAPicture(70000);
    const PictureView view = TipView(leaf, 50);
    EngineState plain = Filling(leaf, view, 100000);
    const Developed drawn = DevelopAll(plain, LoopTick);

    EngineState shaded = Filling(leaf, view, 100000);
    HitCounts hits;
    hits.Reset(Width, Height);
    const Developed counted_picture = DevelopAll(shaded, [&](Developed& d) {
        AreaFill fill = TakeFillChunk(d.Engine, d.Back.Width(), d.Back.Height());
        RenderCountedPoints(d.Engine, fill, d.Screen, d.Back, hits);
        return EndFillChunk(d.Engine, fill);
    });
    EXPECT_EQ(Differences(counted_picture, drawn), "");

    Look look{.Colours = Colouring::ByMaps, .Density = true};
    LookGrid grid;
    ASSERT_TRUE(grid.TryReset(Width, Height, 1, true, std::size_t(1) << 30));
    EngineState looked = Filling(leaf, view, 100000);
    // Developed by the workers, in a look too.
    ParallelDevelop parallel(
        {.Workers = 2, .LeastStretch = 1000, .LeastPicture = 1000, .WarmUp = 4096});
    DevelopAll(looked, [&](Developed& d) {
        return DevelopChunk(d.Engine,
                            {.Screen = d.Screen, .Back = d.Back, .Shown = look, .Grid = &grid},
                            &parallel);
    });
    EXPECT_GT(parallel.Counts().Taken, 0);
    EXPECT_EQ(looked.Generator.State, plain.Generator.State);
    EXPECT_EQ(looked.PointsDone, plain.PointsDone);
    EXPECT_EQ(grid.Points, plain.PointsDone - 1);

    std::uint64_t counted = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool lit = drawn.Back.GetPixel(x, y) == leaf.PointColor;
            const std::size_t at = std::size_t(y) * Width + x;
            ASSERT_EQ(hits.Hits[at] > 0, lit) << x << ", " << y;
            ASSERT_EQ(grid.HitsOf(at) > 0, lit) << x << ", " << y;
            counted += hits.Hits[at];
        }
    EXPECT_EQ(counted, std::uint64_t(plain.PointsDone - 1));
}
