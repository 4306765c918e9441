// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DeepView.h"
#include "develop/DeepLoop.h"
#include "develop/Develop.h"
#include "develop/LaneLoop.h"
#include "develop/PointLoop.h"
#include "develop/RenderLoop.h"
#include "develop/Stretch.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"
#include "support/DeepViews.h"
#include "support/Developed.h"
#include "support/LaneCheck.h"
#include "support/Looks.h"
#include "support/PlainFill.h"
#include "support/WordFill.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

// A small area keeps the comparisons quick; a deep view's words are found for any size.
constexpr int Width = 160, Height = 120;

// The table's picture `factor` times its fitted view's scale about its point, filling that view,
// with the fit known as the window gives it, its first point done.
EngineState Deep(const DeepTable& t, double factor, int points, int chunk) {
    EngineState e = DeepPicture(t, factor, Width, Height);
    e.FittedScale = FittedPicture(t, Width, Height).Scale;
    e.FillsView = true;
    e.PointCount = points;
    e.ChunkSize = chunk;
    ResetPicture(e, 0);
    return e;
}

const DeepTable& Leaf() {
    static const DeepTable leaf = DeepTables()[0];
    return leaf;
}

// The picture from `start` on blank bitmaps of the area in `look`, tick after tick through the
// front door to its end.
Developed DevelopedFrom(const EngineState& start, const Look& look = {},
                        ParallelDevelop* workers = nullptr) {
    Developed d = Fresh(start, Width, Height, look);
    d.Screen.Fill(tk::SystemColor::ButtonFace);
    d.Back.Fill(tk::SystemColor::ButtonFace);
    while (!DevelopChunk(d.Engine, d.On(), workers).Finished) {
    }
    return d;
}

// What the plain models make of the picture from `start`: by its words, or by the chaos game's
// own points that land.
Developed ByWordsPlainly(const EngineState& start) {
    Developed d = Fresh(start, Width, Height);
    d.Screen = FillByWordsPlainly(d.Engine, Width, Height);
    d.Back = d.Screen;
    return d;
}
Developed ByLandingPlainly(const EngineState& start) {
    Developed d = Fresh(start, Width, Height);
    d.Screen = FillPlainly(d.Engine, Width, Height);
    d.Back = d.Screen;
    return d;
}

// The settings that make even a small picture go through the workers.
ParallelDevelop::Settings Eager(int workers = 2) {
    return {.Workers = workers, .LeastStretch = 1000, .LeastPicture = 2000, .WarmUp = 4096};
}

} // namespace

// A deep view's picture is its words' samples that land, as the plain model draws them one by
// one: the same pixels, the same counts, and the same state after it, the bounds widened by the
// chaos game's points; at three depths into each table, in chunks large and small, for one and
// two points too. At least half the iterations land.
TEST(DeepView, APictureIsTheSamplesOfItsWordsThatLand) {
    struct Case {
        int Points, Chunk;
    };
    for (const DeepTable& t : DeepTables()) {
        for (const double factor : {1e3, 1e6, 1e9}) {
            for (const Case c :
                 {Case{20000, 100000}, Case{20000, 777}, Case{1, 1000}, Case{2, 1000}}) {
                SCOPED_TRACE(t.Name + " at " + std::to_string(factor) + ", " +
                             std::to_string(c.Points) + " points in chunks of " +
                             std::to_string(c.Chunk));
                const EngineState start = Deep(t, factor, c.Points, c.Chunk);
                const Developed d = DevelopedFrom(start);
                EXPECT_EQ(Differences(d, ByWordsPlainly(start)), "");
                EXPECT_EQ(d.Engine.PointsDone, c.Points);
                if (c.Points > 1000) {
                    EXPECT_LE(d.Engine.PointsIterated, 2 * std::int64_t(c.Points));
                }
                // A picture of one point is full from its start, and finds no words.
                EXPECT_EQ(WordsInUse(d.Engine) != nullptr, c.Points > 1);
            }
        }
    }
}

// Up to 16 times the fitted view's scale the view counts the chaos game's own points that land,
// exactly as it always did; from 16 times on, it is drawn from its words. The twelfth notch of
// the wheel is short of it, the thirteenth past it; a state that knows no fit never draws from
// words.
TEST(DeepView, FromSixteenTimesTheFittedScaleOnItIsDrawnFromWords) {
    const double fitted = FittedPicture(Leaf(), Width, Height).Scale;
    struct Case {
        std::string Name;
        double Factor;
        double FittedScale;
        bool ByWords;
    };
    const std::vector<Case> cases = {
        {"just short of 16 times", std::nextafter(16.0, 0.0), fitted, false},
        {"16 times", 16, fitted, true},
        {"twelve notches", std::pow(ZoomStep, 12), fitted, false},
        {"thirteen notches", std::pow(ZoomStep, 13), fitted, true},
        {"100 times, no fit known", 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineState start = Deep(Leaf(), c.Factor, 3000, 50000);
        start.FittedScale = c.FittedScale;
        EXPECT_EQ(DeepEnough(start), c.ByWords);
        const Developed d = DevelopedFrom(start);
        EXPECT_EQ(Differences(d, c.ByWords ? ByWordsPlainly(start) : ByLandingPlainly(start)), "");
        EXPECT_EQ(WordsInUse(d.Engine) != nullptr, c.ByWords);
    }
}

// Where a deep view's words cannot be had the view fills by the chaos game's own points, as it
// would closer in, and the picture says why: draws that select no row, a map that does not
// contract, a coefficient beyond the doubles, a view the attractor does not reach, and a view
// whose words are more than the search keeps.
TEST(DeepView, WhereItsWordsCannotBeHadItFillsByTheChaosGamesOwnPoints) {
    struct Case {
        std::string Name;
        std::function<void(EngineState&)> Change;
        WordsRefusal Refusal;
        int Row;
        int Points;
    };
    const std::vector<Case> cases = {
        {"draws that select no row",
         [](EngineState& e) {
             for (TransformRow& row : e.Table)
                 row.Threshold = std::min(row.Threshold, 0.95);
         },
         WordsRefusal::UnselectedDraws, 0, 200},
        {"a map that does not contract",
         [](EngineState& e) { Row(e, 3).Map = {.A = 0, .B = -1, .C = 1, .D = 0, .E = 0, .F = 1}; },
         WordsRefusal::NotContracting, 3, 200},
        {"a coefficient beyond the doubles",
         [](EngineState& e) { Row(e, 4).Map.E = std::numeric_limits<double>::infinity(); },
         WordsRefusal::NotFinite, 4, 50},
        {"a view beside the attractor", [](EngineState& e) { e.OffsetX += 40; },
         WordsRefusal::EmptyView, 0, 20},
        {"ten maps over one another",
         [](EngineState& e) {
             e.Table = TenMapsOverOneAnother();
             e.RowCount = MaxRows;
             e.Scale = 3000;
             e.OffsetX = 0;
             e.OffsetY = 0;
             e.FittedScale = 100;
         },
         WordsRefusal::TooManyWords, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineState start = Deep(Leaf(), 1e3, c.Points, 100000);
        c.Change(start);
        ResetPicture(start, 0);
        ASSERT_TRUE(DeepEnough(start));
        const Developed d = DevelopedFrom(start);
        EXPECT_EQ(Differences(d, ByLandingPlainly(start)), "");
        EXPECT_EQ(WordsInUse(d.Engine), nullptr);
        const DeepFallback fallback = FallbackOf(d.Engine);
        EXPECT_EQ(int(fallback.Refusal), int(c.Refusal));
        EXPECT_EQ(fallback.Row, c.Row);
    }
}

// The words are found once a picture, at its first chunk, and kept for the chunks after; a change
// of the area, the table, the view or the look's colours between chunks finds them again, and a
// new picture lets them go. A stopped picture's last chunk finds none and takes no draw.
TEST(DeepView, ItsWordsAreFoundOnceAPictureAndAgainWhereTheChunksChange) {
    const Look coloured{.Colours = Colouring::ByMaps};
    Developed d = Fresh(Deep(Leaf(), 1e4, 100000, 2000), Width, Height);
    EXPECT_EQ(d.Engine.Words, nullptr);
    DevelopChunk(d.Engine, d.On());
    const std::shared_ptr<const DeepWords> first = d.Engine.Words;
    ASSERT_TRUE(first && first->Found.Usable());
    for (int chunk = 0; chunk < 5; ++chunk)
        DevelopChunk(d.Engine, d.On());
    EXPECT_EQ(d.Engine.Words, first);
    const auto found_again = [&](const std::function<void()>& change) {
        const std::shared_ptr<const DeepWords> before = d.Engine.Words;
        change();
        DevelopChunk(d.Engine, d.On());
        return d.Engine.Words != before;
    };
    EXPECT_TRUE(found_again([&] { d.Back.SetSize(Width - 10, Height); }));
    EXPECT_TRUE(found_again([&] { Row(d.Engine, 2).Map.E = 0.01; }));
    EXPECT_TRUE(found_again([&] { d.Engine.OffsetX += 1e-6; }));
    EXPECT_TRUE(found_again([&] { d.Shown = coloured; }));
    EXPECT_FALSE(found_again([&] { d.Shown.Palette = 2; }));
    ResetPicture(d.Engine, 0);
    EXPECT_EQ(d.Engine.Words, nullptr);

    StopPicture(d.Engine);
    const EngineState stopped = d.Engine;
    EXPECT_TRUE(DevelopChunk(d.Engine, d.On()).Finished);
    EXPECT_EQ(d.Engine.Words, nullptr);
    EXPECT_EQ(Differences(d.Engine, stopped), "");
}

// Before its first sample a fresh chaos game settles by DeepSettlingSteps ordinary steps that
// draw nothing, as the first chunk's own draws; a change that finds the words again settles the
// chaos game from where it stands.
TEST(DeepView, ItsChaosGameSettlesBeforeTheFirstSampleOfWordsFoundAfresh) {
    EngineState start = Deep(Leaf(), 1e6, 50, 1);
    Developed d = Fresh(start, Width, Height);
    DevelopChunk(d.Engine, d.On());
    ASSERT_TRUE(WordsInUse(d.Engine));
    const int steps = DeepSettlingSteps(d.Engine.Words->Found, {0, 0});
    EXPECT_GE(steps, ColourSettlingSteps);
    // One chunk of one sample: the settling steps' draws and a sample's.
    EXPECT_EQ(d.Engine.Generator.State,
              Advanced(start.Generator, std::uint64_t(steps) + DrawsPerSample).State);
    EXPECT_EQ(d.Engine.PointsIterated, 2);

    EngineState moved = d.Engine;
    Row(moved, 3).Map.F = 1.5;
    Developed after = Fresh(moved, Width, Height);
    DevelopChunk(after.Engine, after.On());
    const int again = DeepSettlingSteps(after.Engine.Words->Found, {moved.CurX, moved.CurY});
    EXPECT_EQ(after.Engine.Generator.State,
              Advanced(moved.Generator, std::uint64_t(again) + DrawsPerSample).State);
}

// The refit after a deep picture fits the attractor, as after a picture of the fit: the bounds
// are those of the chaos game's points, not of the few that a deep view shows.
TEST(DeepView, TheRefitAfterItFitsTheAttractor) {
    for (const DeepTable& t : DeepTables()) {
        SCOPED_TRACE(t.Name);
        EngineState fitted = FittedPicture(t, Width, Height);
        fitted.PointCount = 20000;
        fitted.ChunkSize = 20000;
        ResetPicture(fitted, 0);
        Developed whole = DevelopedFrom(fitted);
        RefitView(whole.Engine, Width, Height);
        Developed deep = DevelopedFrom(Deep(t, 1e6, 20000, 20000));
        RefitView(deep.Engine, Width, Height);
        EXPECT_NEAR(deep.Engine.Scale / whole.Engine.Scale, 1.0, 0.05);
    }
}

namespace {

// The plain look, and those whose pictures the workers develop as marks.
std::vector<Look> SomeLooks() {
    std::vector<Look> looks = MarkedLooks();
    looks.insert(looks.begin(), Look{});
    return looks;
}

void ExpectSameOnEveryRoute(const EngineState& start, const Look& look, int workers) {
    const Developed alone = DevelopedFrom(start, look);
    ParallelDevelop eager(Eager(workers));
    ParallelDevelop::Settings hurried_settings = Eager(workers);
    hurried_settings.LongestStall = {};
    ParallelDevelop hurried(hurried_settings);
    EXPECT_EQ(Differences(DevelopedFrom(start, look, &eager), alone), "");
    EXPECT_EQ(Differences(DevelopedFrom(start, look, &hurried), alone), "");
    EXPECT_GT(eager.Counts().Taken, 0);
    EXPECT_EQ(eager.Counts().Redrawn, 0);
}

} // namespace

// A deep picture is the same on any number of workers, in lanes or not, as by the loop alone:
// its pixels, grid, counts and state, bit for bit, in every look on the leaf and in a few on
// each table at each depth; with ticks that wait for the workers and ticks that draw every
// stretch not ready themselves.
TEST(DeepView, EveryRouteGivesTheLoopsPictureInEveryLook) {
    for (const Look& look : EveryLook()) {
        SCOPED_TRACE(LookName(look));
        ExpectSameOnEveryRoute(Deep(Leaf(), 1e6, 30000, 10000), look, 2);
    }
    for (const DeepTable& t : DeepTables()) {
        for (const double factor : {1e3, 1e9}) {
            for (const Look& look : SomeLooks()) {
                for (const int workers : {2, 3, 5}) {
                    SCOPED_TRACE(t.Name + " at " + std::to_string(factor) + ", " + LookName(look) +
                                 ", " + std::to_string(workers) + " workers");
                    ExpectSameOnEveryRoute(Deep(t, factor, 40000, 15000), look, workers);
                }
            }
        }
    }
}

namespace {

// A deep picture's state at its first point with its words found and its chaos game settled, as
// its first chunk leaves it before its first sample.
EngineState Prepared(EngineState e, const Look& look = {}) {
    tk::Raster screen(Width, Height), back(Width, Height);
    PrepareFillChunk(e, {.Screen = screen, .Back = back, .Shown = look});
    return e;
}

} // namespace

// Each lane of a deep view is RunPoints's samples from its own start, landing for landing, bit
// for bit, plain and coloured, four lanes and eight, of equal and unequal lengths, and so are
// the pixels of lanes that draw their landings into masks; on each table at each depth, and on
// the leaf under an overflow limit that its chaos game goes beyond.
TEST(DeepView, EachLaneIsRunPointsSamplesFromItsStart) {
    for (const DeepTable& t : DeepTables()) {
        for (const double factor : {1e3, 1e6, 1e9}) {
            SCOPED_TRACE(t.Name + " at " + std::to_string(factor));
            const EngineState picture = Prepared(Deep(t, factor, 1000, 1000));
            ASSERT_TRUE(WordsInUse(picture));
            ExpectLanesAsRunPoints(picture, Width, Height, 3000);
            ExpectLanesIntoMasksAsRunPoints(picture, Width, Height, 3000);
        }
    }
    SCOPED_TRACE("the leaf under a limit of 6");
    EngineState tight = Prepared(Deep(Leaf(), 1e3, 1000, 1000));
    tight.OverflowLimit = 6;
    ExpectLanesAsRunPoints(tight, Width, Height, 3000);
    ExpectLanesIntoMasksAsRunPoints(tight, Width, Height, 3000);
    const Lane alone =
        RunPointsAlone(tight, {.Width = Width, .Height = Height, .Coloured = false, .Rule = {}},
                       LaneStarts<4>(tight, 3000)[0]);
    EXPECT_TRUE(alone.Clamped);
    EXPECT_FALSE(alone.Landed.empty());
}

// Stretches of a deep view in lanes are each what the scalar stretch gives from the same plan,
// and a stretch from the known state is the loop's samples: its start and end, bounds, clamps,
// marks or pixels, samples and landings, in each look.
TEST(DeepView, ItsStretchesInLanesAndAloneAreTheLoopsSamples) {
    const std::vector<StretchPlan> plans = {
        {.KnownAt = 1, .WarmFrom = 1, .Begin = 1, .End = 20001},
        {.KnownAt = 1, .WarmFrom = 20001 - 4096, .Begin = 20001, .End = 40002},
        {.KnownAt = 1, .WarmFrom = 40002 - 4096, .Begin = 40002, .End = 40002 + 65537},
        {.KnownAt = 1, .WarmFrom = 105539 - 100, .Begin = 105539, .End = 106539},
    };
    for (const Look& look : SomeLooks()) {
        SCOPED_TRACE(LookName(look));
        Developed d = Fresh(Prepared(Deep(Leaf(), 1e5, 1000, 1000), look), Width, Height, look);
        const StretchFill area{.Width = Width,
                               .Height = Height,
                               .Plain = DrawnPlain(look),
                               .Marked = StretchLookOf(look, d.Engine, d.Grid, d.Screen, d.Back)};
        const StretchSelection selection(d.Engine.Table);
        std::array<StretchResult, MostLanes> results;
        std::array<StretchWatch, MostLanes> watches;
        std::array<LaneStretch, MostLanes> lanes;
        for (std::size_t j = 0; j < plans.size(); ++j)
            lanes[j] = {.Plan = plans[j], .Result = &results[j], .Watch = &watches[j]};
        DevelopInLanes(d.Engine, selection, area, true, std::span(lanes.data(), plans.size()));
        for (std::size_t j = 0; j < plans.size(); ++j) {
            SCOPED_TRACE(j);
            StretchResult alone;
            StretchWatch watch;
            ASSERT_TRUE(DevelopFillStretch(d.Engine, selection, plans[j], area, alone, watch));
            EXPECT_TRUE(lanes[j].Finished);
            const StretchResult& got = results[j];
            EXPECT_TRUE(SameBits(got.Start, alone.Start) && SameBits(got.End, alone.End));
            EXPECT_EQ(Differences(StateOf(got), StateOf(alone)), "");
            EXPECT_EQ(got.Landed, alone.Landed);
            EXPECT_GT(got.Landed, got.Points / 2);
            EXPECT_EQ(got.Points, alone.Points);
            EXPECT_TRUE(got.Hits == alone.Hits);
            // Every mark in its band, in order, with its palette entry where the look has one.
            ASSERT_EQ(got.Marks.Count(), alone.Marks.Count());
            EXPECT_TRUE(got.Marks == alone.Marks);
            EXPECT_EQ(watches[j].Blocks, watch.Blocks);
        }

        // The first plan starts at the known state: its samples are the loop's.
        Developed loop = d, merged = d;
        AreaFill fill{.Width = Width,
                      .Height = Height,
                      .Budget = 20000,
                      .Wanted = std::numeric_limits<int>::max()};
        RenderPoints(loop.Engine, fill, loop.On());
        EXPECT_EQ(fill.Landed, results[0].Landed);
        ASSERT_TRUE(StretchFollows(results[0], merged.Engine));
        if (DrawnPlain(look))
            MergeStretch(merged.Engine, results[0], merged.Screen, merged.Back);
        else
            MergeLookStretch(merged.Engine, results[0], look, merged.Grid, merged.Screen,
                             merged.Back);
        EXPECT_EQ(Differences(merged, loop), "");
    }
}
