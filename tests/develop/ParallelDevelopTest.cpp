// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/ParallelDevelop.h"
#include "develop/Develop.h"

#include "develop/RenderLoop.h"
#include "develop/Stretch.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"
#include "support/Developed.h"
#include "support/Looks.h"
#include "support/RandomRows.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

// A small drawing area keeps the comparisons quick; the points are the same at any size.
constexpr int AreaWidth = 120, AreaHeight = 90;

// Rows 1.. of a table, each {threshold, a, b, c, d, e, f}; the rest stay as they were.
EngineState WithRows(std::initializer_list<std::array<double, 7>> rows) {
    EngineState e;
    int r = 0;
    for (const auto& v : rows) {
        e.Table[std::size_t(r++)] = {
            .Threshold = v[0],
            .Map = {.A = v[1], .B = v[2], .C = v[3], .D = v[4], .E = v[5], .F = v[6]}};
    }
    e.RowCount = r;
    return e;
}

EngineState Fitted(EngineState e) {
    e.Scale = FitView(e, AreaWidth, AreaHeight);
    return e;
}

// A view set by hand, for tables whose trial run says little about where the points go.
EngineState Viewed(EngineState e, double scale, double offset_x, double offset_y) {
    e.Scale = scale;
    e.OffsetX = offset_x;
    e.OffsetY = offset_y;
    return e;
}

// Whether a worker's path from a guess meets the picture's path before its stretch begins.
enum class Paths { Meet, Never, Sometimes };

struct Table {
    std::string Name;
    EngineState Start;
    Paths Workers = Paths::Meet;
};

std::vector<Table> Tables() {
    const double third = 1.0 / 3, half_root3 = std::sqrt(3.0) / 2;
    EngineState zero_row = Fitted(EngineState{});
    Row(zero_row, 1).Map = {};
    EngineState out_of_order = Fitted(EngineState{});
    Row(out_of_order, 2).Threshold = 0.95; // as a spin click leaves it before its commit
    EngineState no_row_above = Fitted(EngineState{});
    for (TransformRow& row : no_row_above.Table)
        row.Threshold = 0.5; // a draw of 0.5 or more applies the map in use again
    EngineState clamped;
    Row(clamped, 2).Map.A = 1e300;
    Row(clamped, 2).Map.D = -1e300;
    clamped = Fitted(clamped);
    EngineState ten_rows = WithRows({
        {0.1, 0.5, 0, 0, 0.5, 0, 0},
        {0.2, 0.5, 0, 0, 0.5, 1, 0},
        {0.3, 0.5, 0, 0, 0.5, 0, 1},
        {0.4, 0.4, 0.1, -0.1, 0.4, 1, 1},
        {0.5, -0.3, 0.2, 0.2, 0.3, 0.5, 0.5},
        {0.6, 0.2, -0.4, 0.4, 0.2, -1, 0},
        {0.7, 0.6, 0, 0, -0.6, 0, -1},
        {0.8, -0.5, 0, 0, 0.5, 2, 2},
        {0.9, 0.1, 0.6, -0.6, 0.1, -2, 1},
        {1.0, 0.3, 0, 0, 0.3, 0.3, -0.3},
    });
    const double c1 = std::cos(1.0), s1 = std::sin(1.0), c2 = std::cos(2.0), s2 = std::sin(2.0);
    const EngineState rotations =
        WithRows({{0.5, c1, -s1, s1, c1, 0, 0}, {1, c2, s2, -s2, c2, 0.1, 0}});
    const EngineState expanding =
        WithRows({{0.5, 1.5, 0.2, -0.1, 1.5, 1, 0}, {1, -1.7, 0, 0, 1.3, 0, 1}});
    return {
        {"default", Fitted(EngineState{})},
        {"Sierpinski triangle", Fitted(WithRows({{third, 0.5, 0, 0, 0.5, 0, 0},
                                                 {2 * third, 0.5, 0, 0, 0.5, 0.5, 0},
                                                 {1, 0.5, 0, 0, 0.5, 0.25, 0.5}}))},
        {"dragon",
         Fitted(WithRows({{0.5, 0.5, -0.5, 0.5, 0.5, 0, 0}, {1, -0.5, -0.5, 0.5, -0.5, 1, 0}}))},
        {"Koch curve", Fitted(WithRows({{0.25, third, 0, 0, third, 0, 0},
                                        {0.5, third / 2, -third * half_root3, third * half_root3,
                                         third / 2, third, 0},
                                        {0.75, third / 2, third * half_root3, -third * half_root3,
                                         third / 2, 0.5, third * half_root3},
                                        {1, third, 0, 0, third, 2 * third, 0}}))},
        {"one row", Viewed(WithRows({{1, 0.6, -0.5, 0.5, 0.6, 1, 0.5}}), 25, 2, 3)},
        {"ten rows", Fitted(ten_rows)},
        {"a row of zeros", zero_row},
        {"out-of-order thresholds", out_of_order},
        {"no threshold above some draws", no_row_above},
        // A clamped coordinate sits on the limit, where rounding tells two paths apart again.
        {"clamped coordinates", clamped, Paths::Sometimes},
        {"points off the area", Viewed(EngineState{}, 400, -1, 5)},
        // Rotations by an irrational angle keep every distance: two paths never meet.
        {"rotations", Viewed(rotations, 25, 2, 2), Paths::Never},
        // Stretches every step: the coordinates run to the limit and stay there.
        {"expanding", Viewed(expanding, 25, 2, 2), Paths::Sometimes},
    };
}

// A picture on bitmaps of the drawing area's size, blank, with no grid yet, and its ticks.
struct Develop : Developed {
    int Ticks = 0;
};

Develop Begun(const EngineState& start, const Look& look = {}) {
    Develop d;
    d.Engine = start;
    d.Screen = tk::Raster(AreaWidth, AreaHeight);
    d.Back = tk::Raster(AreaWidth, AreaHeight);
    d.Shown = look;
    return d;
}

// The settings that make even a small picture go through the workers, with two of them
// whatever the machine has, and merge every tick's stretches band by band on every thread.
ParallelDevelop::Settings Eager() {
    return {
        .Workers = 2, .LeastStretch = 1000, .LeastPicture = 2000, .LeastMerge = 0, .WarmUp = 4096};
}

// One picture, tick after tick, with `between` run before each tick as a window's other
// handlers would.
void Run(Develop& d, const std::function<ChunkResult(Develop&)>& tick,
         const std::function<void(Develop&)>& between = {}) {
    ResetPicture(d.Engine, 0);
    for (;;) {
        if (between)
            between(d);
        ++d.Ticks;
        if (tick(d).Finished)
            return;
    }
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Everything the loop alone leaves (tests/support/Developed.h), in as many ticks.
void ExpectSamePicture(const Develop& serial, const Develop& parallel) {
    EXPECT_EQ(Differences(parallel, serial), "");
    EXPECT_EQ(serial.Ticks, parallel.Ticks);
}

ChunkResult SerialTick(Develop& d) {
    return DevelopChunk(d.Engine, d.On());
}

ChunkResult ParallelTick(ParallelDevelop& workers, Develop& d) {
    return DevelopChunk(d.Engine, d.On(), &workers);
}

// Develops the same picture both ways, in the plain look or another, and compares them.
void ExpectSameBothWays(const EngineState& start, int points, int chunk, ParallelDevelop& workers,
                        const std::function<void(Develop&)>& between = {},
                        const Look& look = Look{}) {
    Develop serial = Begun(start, look), parallel = Begun(start, look);
    for (Develop* d : {&serial, &parallel}) {
        d->Engine.PointCount = points;
        d->Engine.ChunkSize = chunk;
        if (NeedsGrid(look)) {
            ASSERT_TRUE(d->Grid.TryReset(AreaWidth, AreaHeight, look.Smoothing, CarriesColour(look),
                                         std::size_t(1) << 30));
        }
    }
    Run(serial, SerialTick, between);
    Run(
        parallel, [&](Develop& d) { return ParallelTick(workers, d); }, between);
    ExpectSamePicture(serial, parallel);
}

// Contracting tables of two to six rows with coefficients drawn from a fixed sequence, fitted.
std::vector<Table> RandomTables() {
    std::mt19937 numbers(20270101);
    std::vector<Table> tables;
    for (int t = 0; t < 6; ++t) {
        EngineState e;
        DrawContractingRows(e, 2 + t % 5, numbers);
        tables.push_back({"random " + std::to_string(t), Fitted(e)});
    }
    return tables;
}

// Which stretches the workers have ready when a tick comes depends on the machine; the
// pictures do not. Across the tables some stretches are taken from the workers, and the
// stretches of paths that never meet are drawn again.
TEST(ParallelDevelop, GivesTheSerialPictureForEveryTableAndPointCount) {
    long long taken = 0;
    for (const Table& table : Tables()) {
        SCOPED_TRACE(table.Name);
        ParallelDevelop workers(Eager());
        for (int points : {1, 2, 3, 1000, 2001, 4097, 30001, 70000, 250000}) {
            SCOPED_TRACE(points);
            // Chunks of 30000 points make three stretches each, all but the first developed
            // from a guess 4096 draws before them.
            ExpectSameBothWays(table.Start, points, 30000, workers);
        }
        const ParallelDevelop::Tally& tally = workers.Counts();
        if (table.Workers == Paths::Meet) {
            taken += tally.Taken;
            EXPECT_EQ(tally.Redrawn, 0);
        } else if (table.Workers == Paths::Never) {
            EXPECT_GT(tally.Redrawn, 0);
        }
    }
    EXPECT_GT(taken, 0);
}

// On a machine under load a tick finds stretches not ready and draws them itself, while their
// workers may still be at them. With no wait for a stretch, every stretch not ready the moment
// its tick comes to it is drawn so: the pictures are the serial ones still, and under
// ThreadSanitizer nothing a worker writes is read before it is done.
TEST(ParallelDevelop, StretchesTheTickDrawsForWantOfWaitingGiveTheSerialPicture) {
    ParallelDevelop::Settings hurried = Eager();
    hurried.LongestStall = {};
    long long drawn_here = 0;
    for (const Table& table : Tables()) {
        SCOPED_TRACE(table.Name);
        ParallelDevelop workers(hurried);
        for (int points : {4097, 70000, 250000})
            ExpectSameBothWays(table.Start, points, 30000, workers);
        drawn_here += workers.Counts().DrawnHere;
    }
    EXPECT_GT(drawn_here, 0);
}

// The counts a user develops at, with the chunks this machine's start-up gives, on the
// default leaf and on tables whose stretches must be drawn again.
TEST(ParallelDevelop, GivesTheSerialPictureOfMillionsOfPoints) {
    long long from_workers = 0;
    for (const Table& table : Tables()) {
        if (table.Name != "default" && table.Name != "rotations" &&
            table.Name != "clamped coordinates")
            continue;
        SCOPED_TRACE(table.Name);
        ParallelDevelop workers({.Workers = 2});
        ExpectSameBothWays(table.Start, 1000000, 750000, workers);
        if (table.Name == "default")
            ExpectSameBothWays(table.Start, 10000000, 1500000, workers);
        from_workers += workers.Counts().Taken + workers.Counts().Redrawn;
    }
    EXPECT_GT(from_workers, 0);
}

// In each look the workers give the loop's picture: its pixels, or its grid's counts and colour
// sums, and its state after it, colour coordinate and all. A coloured picture's coordinate
// comes together from a guess as its point does, so the workers' stretches are taken.
TEST(ParallelDevelop, GivesTheSerialPictureInEveryLook) {
    std::vector<Table> tables = Tables();
    for (const Table& table : RandomTables())
        tables.push_back(table);
    long long taken = 0;
    for (const Look& look : MarkedLooks()) {
        for (const Table& table : tables) {
            SCOPED_TRACE(LookName(look) + ", " + table.Name);
            ParallelDevelop workers(Eager());
            for (int points : {4097, 70000, 250000})
                ExpectSameBothWays(table.Start, points, 30000, workers, {}, look);
            if (table.Workers == Paths::Meet) {
                taken += workers.Counts().Taken;
                EXPECT_EQ(workers.Counts().Redrawn, 0);
            }
        }
    }
    EXPECT_GT(taken, 0);
}

// Hurried ticks draw every stretch not ready at once themselves, in any look.
TEST(ParallelDevelop, StretchesTheTickDrawsForWantOfWaitingGiveTheSerialPictureInEveryLook) {
    ParallelDevelop::Settings hurried = Eager();
    hurried.LongestStall = {};
    std::vector<Table> tables = Tables();
    for (const Table& table : RandomTables())
        tables.push_back(table);
    for (const Look& look : MarkedLooks()) {
        for (const Table& table : tables) {
            SCOPED_TRACE(LookName(look) + ", " + table.Name);
            ParallelDevelop workers(hurried);
            for (int points : {70000, 250000})
                ExpectSameBothWays(table.Start, points, 30000, workers, {}, look);
        }
    }
}

// Between the ticks of a picture in a look, the area resized (the grid follows it, keeping
// its counts at the top-left), the table edited or the picture stopped: each tick draws what
// the loop draws after the same change, and a look the picture changes to starts afresh.
// The area grown, the back buffer shrunk, the table edited, the picture stopped, and `own`.
std::vector<std::function<void(Develop&)>>
ChangesBetweenTicks(const std::function<void(Develop&)>& own) {
    return {
        [](Develop& d) {
            if (d.Ticks == 2) {
                d.Screen.SetSize(AreaWidth + 50, AreaHeight + 40);
                d.Back.SetSize(AreaWidth + 50, AreaHeight + 40);
            }
        },
        [](Develop& d) {
            if (d.Ticks == 2)
                d.Back.SetSize(AreaWidth - 30, AreaHeight - 20);
        },
        [](Develop& d) {
            if (d.Ticks == 3)
                Row(d.Engine, 2).Map.E = 0.1;
        },
        own,
        [](Develop& d) {
            if (d.Ticks == 4)
                StopPicture(d.Engine);
        },
    };
}

TEST(ParallelDevelop, FollowsChangesMadeBetweenTicksInEveryLook) {
    const std::vector<std::function<void(Develop&)>> changes = ChangesBetweenTicks([](Develop& d) {
        if (d.Ticks == 3)
            d.Engine.RowCount = 3; // the rows' colours move
    });
    ParallelDevelop workers(Eager());
    for (const Look& look : MarkedLooks()) {
        for (std::size_t c = 0; c < changes.size(); ++c) {
            SCOPED_TRACE(LookName(look) + ", change " + std::to_string(c));
            ExpectSameBothWays(Fitted(EngineState{}), 200000, 20000, workers, changes[c], look);
        }
    }
    // A picture of one look after a picture of another, in the same workers.
    for (const Look& look : MarkedLooks())
        ExpectSameBothWays(Fitted(EngineState{}), 100000, 25000, workers, {}, look);
    EXPECT_GT(workers.Counts().Taken, 0);
}

// The window's other handlers run between ticks: a colour chosen, a table edited and fitted
// (which draws from the generator), the drawing area resized, the picture stopped. Each tick
// must draw what the serial loop draws after the same change.
TEST(ParallelDevelop, FollowsChangesMadeBetweenTicks) {
    struct Change {
        std::string Name;
        std::function<void(Develop&)> Between;
    };
    const std::vector<Change> changes = {
        {"colour", [](Develop& d) { d.Engine.PointColor = tk::Rgb(d.Ticks * 40, 0, 255); }},
        {"edit and fit",
         [](Develop& d) {
             if (d.Ticks == 3) {
                 Row(d.Engine, 3).Map.A = 0.25;
                 d.Engine.Scale = FitView(d.Engine, AreaWidth, AreaHeight);
             }
         }},
        // A spin click writes its value into the table at once; the fit waits for the drain.
        {"table edited, not yet fitted",
         [](Develop& d) {
             if (d.Ticks == 3)
                 Row(d.Engine, 2).Map.E = 0.1;
         }},
        {"area grown",
         [](Develop& d) {
             if (d.Ticks == 2) {
                 d.Screen.SetSize(AreaWidth + 50, AreaHeight + 40);
                 d.Back.SetSize(AreaWidth + 50, AreaHeight + 40);
             }
         }},
        {"back buffer shrunk",
         [](Develop& d) {
             if (d.Ticks == 2)
                 d.Back.SetSize(AreaWidth - 30, AreaHeight - 20);
         }},
        {"stopped",
         [](Develop& d) {
             if (d.Ticks == 4)
                 StopPicture(d.Engine);
         }},
    };
    ParallelDevelop workers(Eager());
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        ExpectSameBothWays(Fitted(EngineState{}), 200000, 20000, workers, change.Between);
    }
    EXPECT_GT(workers.Counts().Taken, 0);
}

// A picture that follows one that was stopped, or left for another, starts from the state that
// one left: the generator goes on.
TEST(ParallelDevelop, PicturesAfterOneAnotherGoOnFromTheSameGenerator) {
    ParallelDevelop workers(Eager());
    Develop serial = Begun(Fitted(EngineState{})), parallel = Begun(serial.Engine);
    for (Develop* d : {&serial, &parallel}) {
        d->Engine.ChunkSize = 25000;
    }
    for (int points : {100000, 7, 120000, 60000}) {
        SCOPED_TRACE(points);
        for (Develop* d : {&serial, &parallel}) {
            d->Engine.PointCount = points;
            ResetPicture(d->Engine, 0);
        }
        // Two ticks, then a stop; the next tick finishes without points.
        for (int tick = 0; tick < 3; ++tick) {
            if (tick == 2) {
                StopPicture(serial.Engine);
                StopPicture(parallel.Engine);
            }
            const ChunkResult s = SerialTick(serial);
            const ChunkResult p = ParallelTick(workers, parallel);
            EXPECT_EQ(s.Finished, p.Finished);
            EXPECT_EQ(s.Produced, p.Produced);
        }
        ExpectSamePicture(serial, parallel);
    }
}

TEST(ParallelDevelop, WithoutWorkersOrBelowTheThresholdTheLoopDrawsAlone) {
    struct Case {
        std::string Name;
        ParallelDevelop::Settings Settings;
        int Chunk;
    };
    for (const Case& c : std::vector<Case>{
             {"no workers", {.Workers = 0, .LeastStretch = 1000, .LeastPicture = 2000}, 30000},
             {"chunk below two stretches",
              {.Workers = 2, .LeastStretch = 20000, .LeastPicture = 2000},
              30000},
             {"picture below the least", {.Workers = 2, .LeastStretch = 1000}, 30000},
         }) {
        SCOPED_TRACE(c.Name);
        ParallelDevelop workers(c.Settings);
        ExpectSameBothWays(Fitted(EngineState{}), 100000, c.Chunk, workers);
        EXPECT_EQ(workers.Counts().Taken + workers.Counts().Redrawn + workers.Counts().DrawnHere,
                  0);
    }
}

// A program held to some of the cores (taskset) has a worker for each of those, not for every
// core of the machine; one core has none. The mask is the calling thread's, put back after.
TEST(ParallelDevelop, HasAWorkerForEachCoreItMayRunOn) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before))
            allowed.push_back(cpu);
    for (const int cores : {1, 2}) {
        if (int(allowed.size()) < cores)
            continue;
        cpu_set_t held;
        CPU_ZERO(&held);
        for (int i = 0; i < cores; ++i)
            CPU_SET(allowed[std::size_t(i)], &held);
        ASSERT_EQ(sched_setaffinity(0, sizeof(held), &held), 0);
        EXPECT_EQ(ParallelDevelop::DefaultWorkers(), cores == 1 ? 0 : cores);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
}

// Views of a user's that a table's picture fills (Zoom.h), each ended its own way: one closer in
// at a point of the attractor, that fills within a few chunks, so that the view is full in the
// middle of a stretch; one deep at that point, where few points land; and one beside the
// attractor, where none land and the iterations' limit ends the picture.
struct FilledView {
    std::string Name;
    PictureView View;
    int Points, Chunk;
};

std::vector<FilledView> FilledViews(const EngineState& table) {
    const PictureView fitted = ViewOf(table);
    // A point of the attractor: the path after a few thousand points from the origin.
    EngineState on = table;
    ResetPicture(on, 0);
    tk::Raster screen(AreaWidth, AreaHeight), back(AreaWidth, AreaHeight);
    RenderPoints(on, 1, 5000, {.Screen = screen, .Back = back});
    const PlanePoint point = ToCanvas(fitted, PlanePoint{on.CurX, on.CurY});
    // Chunks of 2000 iterations make two stretches each, of 30000 three.
    return {
        {"four notches at a point of the attractor",
         ZoomAt(fitted, point, ZoomStep * ZoomStep * ZoomStep * ZoomStep), 1500, 2000},
        {"100x at a point of the attractor", ZoomAt(fitted, point, 100), 400, 30000},
        {"beside the attractor", PanBy(fitted, 4 * AreaWidth, 0), 200, 30000},
    };
}

EngineState Filling(const EngineState& table, const PictureView& view) {
    EngineState e = Viewed(table, view.Scale, view.OffsetX, view.OffsetY);
    e.FillsView = true;
    return e;
}

// A picture that fills its view, developed by the workers in stretches of iterations, is the
// loop's alone: the same pixels or grid, and it ends at the same point with the same state,
// whether the view is full within a stretch or the iterations' limit ends it. Hurried ticks,
// which draw every stretch not ready at once themselves, give it too.
TEST(ParallelDevelop, GivesTheSerialPictureOfAFilledViewInEveryLook) {
    std::vector<Table> tables = Tables();
    for (const Table& table : RandomTables())
        tables.push_back(table);
    std::vector<Look> looks = MarkedLooks();
    looks.insert(looks.begin(), Look{});
    ParallelDevelop::Settings hurried = Eager();
    hurried.LongestStall = {};
    long long taken = 0, drawn_here = 0;
    int filled = 0, limited = 0;
    for (const Table& table : tables) {
        for (const FilledView& view : FilledViews(table.Start)) {
            const EngineState start = Filling(table.Start, view.View);
            for (const Look& look : looks) {
                SCOPED_TRACE(table.Name + ", " + view.Name + ", " + LookName(look));
                ParallelDevelop workers(Eager()), hurried_workers(hurried);
                ExpectSameBothWays(start, view.Points, view.Chunk, workers, {}, look);
                ExpectSameBothWays(start, view.Points, view.Chunk, hurried_workers, {}, look);
                if (table.Workers == Paths::Meet) {
                    taken += workers.Counts().Taken;
                    EXPECT_EQ(workers.Counts().Redrawn, 0);
                }
                drawn_here += hurried_workers.Counts().DrawnHere;
            }
            // How the loop alone ends the picture, that each way is seen.
            Develop serial = Begun(start);
            serial.Engine.PointCount = view.Points;
            serial.Engine.ChunkSize = view.Chunk;
            ::Run(serial, SerialTick);
            filled += serial.Engine.PointsDone == view.Points;
            limited += serial.Engine.PointsIterated == MostIterations(view.Points);
        }
    }
    EXPECT_GT(taken, 0);
    EXPECT_GT(drawn_here, 0);
    EXPECT_GT(filled, 0);
    EXPECT_GT(limited, 0);
}

// Every look, each on the leaf: a picture of a range of points, and one that fills a view
// closer in, full in the middle of a stretch. The tables above take a few looks each; here every
// look takes one table, so that a new colouring, palette or smoothing reaches the workers by
// itself (support/Looks.h).
TEST(ParallelDevelop, GivesTheSerialPictureOfTheLeafInEveryLook) {
    const EngineState leaf = Fitted(EngineState{});
    const FilledView closer = FilledViews(leaf)[0];
    ParallelDevelop workers(Eager());
    for (const Look& look : EveryLook()) {
        SCOPED_TRACE(LookName(look));
        ExpectSameBothWays(leaf, 20000, 10000, workers, {}, look);
        ExpectSameBothWays(Filling(leaf, closer.View), closer.Points, closer.Chunk, workers, {},
                           look);
    }
    EXPECT_GT(workers.Counts().Taken, 0);
    EXPECT_EQ(workers.Counts().Redrawn, 0);
}

// A grid made for another look than the picture's takes no counts, however the picture is
// developed: by the loop alone, by the workers, in lanes, in a view that fills or not. A
// coloured grid under a one-colour look once had its workers read palette entries their
// stretches never kept.
TEST(ParallelDevelop, AGridMadeForAnotherLookTakesNoCountsOnEveryRoute) {
    struct Mismatch {
        std::string Name;
        Look Shown;
        int Cells;
        bool Coloured;
    };
    const std::vector<Mismatch> mismatches = {
        {"a coloured grid, a one-colour look", {.Density = true}, 1, true},
        {"a one-colour grid, a coloured look",
         {.Colours = Colouring::ByMaps, .Density = true},
         1,
         false},
        {"a grid finer than the look", {.Density = true}, 2, false},
        {"a grid coarser than the look", {.Density = true, .Smoothing = 3}, 1, false},
    };
    const EngineState leaf = Fitted(EngineState{});
    struct Route {
        std::string Name;
        EngineState Start;
        int Points, Chunk;
    };
    const std::vector<Route> routes = {
        {"the fit", leaf, 250000, 30000},
        {"a view that fills", Filling(leaf, FilledViews(leaf)[1].View), 400, 30000},
    };
    for (const Route& route : routes) {
        for (const Mismatch& m : mismatches) {
            SCOPED_TRACE(route.Name + ", " + m.Name);
            ParallelDevelop workers(Eager());
            Develop serial = Begun(route.Start, m.Shown), parallel = Begun(route.Start, m.Shown);
            LookGrid untouched;
            ASSERT_TRUE(untouched.TryReset(AreaWidth, AreaHeight, m.Cells, m.Coloured, 1u << 30));
            for (Develop* d : {&serial, &parallel}) {
                d->Engine.PointCount = route.Points;
                d->Engine.ChunkSize = route.Chunk;
                ASSERT_TRUE(d->Grid.TryReset(AreaWidth, AreaHeight, m.Cells, m.Coloured, 1u << 30));
            }
            ::Run(serial, SerialTick);
            ::Run(parallel, [&](Develop& d) { return ParallelTick(workers, d); });
            ExpectSamePicture(serial, parallel);
            EXPECT_TRUE(parallel.Grid.SameCells(untouched)) << "the workers counted into it";
            EXPECT_TRUE(serial.Grid.SameCells(untouched)) << "the loop counted into it";
            EXPECT_GT(workers.Counts().Taken, 0);
        }
    }
}

// Between the ticks of a filled picture, the area resized, the table edited, the view zoomed
// or the picture stopped: each tick draws what the loop alone draws after the same change.
TEST(ParallelDevelop, FollowsChangesMadeBetweenTicksOfAFilledView) {
    const EngineState leaf = Fitted(EngineState{});
    const EngineState start = Filling(leaf, FilledViews(leaf)[1].View);
    const std::vector<std::function<void(Develop&)>> changes = ChangesBetweenTicks([](Develop& d) {
        if (d.Ticks == 3)
            d.Engine.Scale *= ZoomStep;
    });
    ParallelDevelop workers(Eager());
    std::vector<Look> looks = MarkedLooks();
    looks.insert(looks.begin(), Look{});
    for (const Look& look : looks) {
        for (std::size_t c = 0; c < changes.size(); ++c) {
            SCOPED_TRACE(LookName(look) + ", change " + std::to_string(c));
            ExpectSameBothWays(start, 400, 20000, workers, changes[c], look);
        }
    }
    EXPECT_GT(workers.Counts().Taken, 0);
}

// A stretch a worker develops from the picture's own state, with no guess, is the loop's.
TEST(Stretch, FromTheKnownStateIsExactlyTheLoopsPoints) {
    for (const Table& table : Tables()) {
        SCOPED_TRACE(table.Name);
        Develop loop = Begun(table.Start), merged = Begun(table.Start);
        ResetPicture(loop.Engine, 0);
        ResetPicture(merged.Engine, 0);
        RenderPoints(loop.Engine, 1, 5000, {.Screen = loop.Screen, .Back = loop.Back});
        const StretchSelection selection(table.Start.Table);
        StretchResult stretch;
        StretchWatch watch;
        ASSERT_TRUE(DevelopStretch(merged.Engine, selection,
                                   {.KnownAt = 1, .WarmFrom = 1, .Begin = 1, .End = 5000},
                                   AreaWidth, AreaHeight, stretch, watch));
        ASSERT_TRUE(StretchFollows(stretch, merged.Engine));
        MergeStretch(merged.Engine, stretch, merged.Screen, merged.Back);
        merged.Engine.PointsDone = loop.Engine.PointsDone;
        ExpectSamePicture(loop, merged);
    }
}

// The same in each look: the stretch's marks, taken in, are the loop's pixels or counts.
TEST(Stretch, InALookFromTheKnownStateIsExactlyTheLoopsPoints) {
    for (const Look& look : MarkedLooks()) {
        for (const Table& table : Tables()) {
            SCOPED_TRACE(LookName(look) + ", " + table.Name);
            Develop loop = Begun(table.Start, look), merged = Begun(table.Start, look);
            for (Develop* d : {&loop, &merged}) {
                ResetPicture(d->Engine, 0);
                if (NeedsGrid(look)) {
                    ASSERT_TRUE(d->Grid.TryReset(AreaWidth, AreaHeight, look.Smoothing,
                                                 CarriesColour(look), std::size_t(1) << 30));
                }
            }
            RenderPoints(
                loop.Engine, 1, 5000,
                {.Screen = loop.Screen, .Back = loop.Back, .Shown = look, .Grid = &loop.Grid});
            StretchResult stretch;
            StretchWatch watch;
            ASSERT_TRUE(DevelopLookStretch(
                merged.Engine, StretchSelection(table.Start.Table),
                {.KnownAt = 1, .WarmFrom = 1, .Begin = 1, .End = 5000},
                StretchLookOf(look, merged.Engine, merged.Grid, merged.Screen, merged.Back),
                stretch, watch));
            ASSERT_TRUE(StretchFollows(stretch, merged.Engine));
            MergeLookStretch(merged.Engine, stretch, look, merged.Grid, merged.Screen, merged.Back);
            merged.Engine.PointsDone = loop.Engine.PointsDone;
            ExpectSamePicture(loop, merged);
        }
    }
}

// A filled stretch from the picture's own state, taken in, is the loop's fill of the same
// iterations with no target: what landed, and the state after them; its last pixel is that
// of the last point that landed, or where a view takes none, the picture's own.
TEST(Stretch, FilledFromTheKnownStateIsExactlyTheLoopsPoints) {
    std::vector<Look> looks = MarkedLooks();
    looks.insert(looks.begin(), Look{});
    const EngineState leaf = Fitted(EngineState{});
    for (const FilledView& view : FilledViews(leaf)) {
        for (const Look& look : looks) {
            SCOPED_TRACE(view.Name + ", " + LookName(look));
            Develop loop = Begun(Filling(leaf, view.View), look), merged = Begun(loop.Engine, look);
            for (Develop* d : {&loop, &merged}) {
                ResetPicture(d->Engine, 0);
                d->Engine.LastPixelX = 7;
                d->Engine.LastPixelY = 8;
                if (NeedsGrid(look)) {
                    ASSERT_TRUE(d->Grid.TryReset(AreaWidth, AreaHeight, look.Smoothing,
                                                 CarriesColour(look), std::size_t(1) << 30));
                }
            }
            AreaFill fill{.Width = AreaWidth,
                          .Height = AreaHeight,
                          .Budget = 70000,
                          .Wanted = std::numeric_limits<int>::max()};
            RenderPoints(
                loop.Engine, fill,
                {.Screen = loop.Screen, .Back = loop.Back, .Shown = look, .Grid = &loop.Grid});
            StretchResult stretch;
            StretchWatch watch;
            const StretchFill area{.Width = AreaWidth,
                                   .Height = AreaHeight,
                                   .Plain = DrawnPlain(look),
                                   .Marked = StretchLookOf(look, merged.Engine, merged.Grid,
                                                           merged.Screen, merged.Back)};
            ASSERT_TRUE(DevelopFillStretch(merged.Engine, StretchSelection(leaf.Table),
                                           {.KnownAt = 1, .WarmFrom = 1, .Begin = 1, .End = 70001},
                                           area, stretch, watch));
            EXPECT_EQ(stretch.Landed, fill.Landed);
            EXPECT_EQ(stretch.Points, fill.Iterated);
            ASSERT_TRUE(StretchFollows(stretch, merged.Engine));
            if (DrawnPlain(look))
                MergeStretch(merged.Engine, stretch, merged.Screen, merged.Back);
            else
                MergeLookStretch(merged.Engine, stretch, look, merged.Grid, merged.Screen,
                                 merged.Back);
            ExpectSamePicture(loop, merged);
            if (fill.Landed == 0) {
                EXPECT_EQ(merged.Engine.LastPixelX, 7);
                EXPECT_EQ(merged.Engine.LastPixelY, 8);
            }
        }
    }
}

// Stretches developed side by side in lanes are each, field by field, what the scalar stretch
// gives from the same plan: the start and end states, the bounds, the clamps, the pixels or
// marks, the points and landings, and the blocks counted. The plans are those of a job: the
// first from the known state itself, the others warmed up from guesses, of unequal lengths,
// one across a block's edge; three of them leave a lane to a stand-in. A lane cancelled before
// it begins stops there, and the others are still exact.
struct LanePlans {
    std::string Name;
    std::vector<StretchPlan> Plans;
    std::size_t Cancelled = 99;
};

std::vector<LanePlans> PlansInLanes() {
    const std::vector<StretchPlan> four = {
        {.KnownAt = 1, .WarmFrom = 1, .Begin = 1, .End = 20001},
        {.KnownAt = 1, .WarmFrom = 20001 - 4096, .Begin = 20001, .End = 40002},
        {.KnownAt = 1, .WarmFrom = 40002 - 4096, .Begin = 40002, .End = 40002 + 65537},
        {.KnownAt = 1, .WarmFrom = 105539 - 100, .Begin = 105539, .End = 106539},
    };
    return {
        {"four", four}, {"three", {four[1], four[2], four[3]}}, {"four, one cancelled", four, 2}};
}

bool SameResult(const StretchResult& a, const StretchResult& b) {
    return SameBits(a.Start, b.Start) && SameBits(a.End, b.End) && SameBits(a.MinX, b.MinX) &&
           SameBits(a.MaxX, b.MaxX) && SameBits(a.MinY, b.MinY) && SameBits(a.MaxY, b.MaxY) &&
           a.Clamped == b.Clamped && a.Hits == b.Hits && a.Points == b.Points &&
           a.Fills == b.Fills && a.Landed == b.Landed && a.Marks == b.Marks;
}

// Each plan in lanes against the scalar stretch that `scalar(plan, result, watch)` develops.
void ExpectLanesAsScalar(
    const EngineState& known, const StretchFill& area, bool fills,
    const std::function<bool(const StretchPlan&, StretchResult&, StretchWatch&)>& scalar) {
    const StretchSelection selection(known.Table);
    for (const LanePlans& plans : PlansInLanes()) {
        SCOPED_TRACE(plans.Name);
        const std::size_t count = plans.Plans.size();
        std::array<StretchResult, MostLanes> results;
        std::array<StretchWatch, MostLanes> watches;
        std::array<LaneStretch, MostLanes> lanes;
        for (std::size_t j = 0; j < count; ++j) {
            lanes[j] = {.Plan = plans.Plans[j], .Result = &results[j], .Watch = &watches[j]};
            watches[j].Cancel = j == plans.Cancelled;
        }
        DevelopInLanes(known, selection, area, fills, std::span(lanes.data(), count));
        for (std::size_t j = 0; j < count; ++j) {
            SCOPED_TRACE(j);
            if (j == plans.Cancelled) {
                EXPECT_FALSE(lanes[j].Finished);
                EXPECT_EQ(watches[j].Blocks, 0);
                continue;
            }
            StretchResult alone;
            StretchWatch watch;
            ASSERT_TRUE(scalar(plans.Plans[j], alone, watch));
            EXPECT_TRUE(lanes[j].Finished);
            EXPECT_TRUE(SameResult(results[j], alone));
            EXPECT_EQ(watches[j].Blocks, watch.Blocks);
        }
    }
}

TEST(Stretch, InLanesEachIsTheScalarStretchOfAPlainPicture) {
    std::vector<Table> tables = Tables();
    for (const Table& table : RandomTables())
        tables.push_back(table);
    for (const Table& table : tables) {
        SCOPED_TRACE(table.Name);
        EngineState known = table.Start;
        ResetPicture(known, 0);
        const StretchSelection selection(known.Table);
        ExpectLanesAsScalar(
            known, {.Width = AreaWidth, .Height = AreaHeight, .Plain = true, .Marked = {}}, false,
            [&](const StretchPlan& plan, StretchResult& r, StretchWatch& w) {
                return DevelopStretch(known, selection, plan, AreaWidth, AreaHeight, r, w);
            });
    }
}

// A picture in a look that does not fill its view: each stretch in lanes keeps the marks, in
// their bands and order, that the scalar stretch keeps, on the tables that clamp and select no
// row as well as the contracting ones.
TEST(Stretch, InLanesEachIsTheScalarStretchOfAPictureInEveryLook) {
    std::vector<Table> tables = Tables();
    for (const Table& table : RandomTables())
        tables.push_back(table);
    for (const Table& table : tables) {
        for (const Look& look : MarkedLooks()) {
            SCOPED_TRACE(table.Name + ", " + LookName(look));
            Develop d = Begun(table.Start, look);
            ResetPicture(d.Engine, 0);
            if (NeedsGrid(look)) {
                ASSERT_TRUE(d.Grid.TryReset(AreaWidth, AreaHeight, look.Smoothing,
                                            CarriesColour(look), std::size_t(1) << 30));
            }
            const StretchLook marked = StretchLookOf(look, d.Engine, d.Grid, d.Screen, d.Back);
            const StretchSelection selection(d.Engine.Table);
            ExpectLanesAsScalar(
                d.Engine,
                {.Width = AreaWidth, .Height = AreaHeight, .Plain = false, .Marked = marked}, false,
                [&](const StretchPlan& plan, StretchResult& r, StretchWatch& w) {
                    return DevelopLookStretch(d.Engine, selection, plan, marked, r, w);
                });
        }
    }
}

TEST(Stretch, InLanesEachIsTheScalarStretchOfAFilledViewInEveryLook) {
    std::vector<Look> looks = MarkedLooks();
    looks.insert(looks.begin(), Look{});
    const std::vector<Table> tables = Tables();
    for (const Table* table : {&tables[0], &tables[2], &tables[5], &tables[9]}) {
        for (const FilledView& view : FilledViews(table->Start)) {
            for (const Look& look : looks) {
                SCOPED_TRACE(table->Name + ", " + view.Name + ", " + LookName(look));
                Develop d = Begun(Filling(table->Start, view.View), look);
                ResetPicture(d.Engine, 0);
                if (NeedsGrid(look)) {
                    ASSERT_TRUE(d.Grid.TryReset(AreaWidth, AreaHeight, look.Smoothing,
                                                CarriesColour(look), std::size_t(1) << 30));
                }
                const StretchFill area{.Width = AreaWidth,
                                       .Height = AreaHeight,
                                       .Plain = DrawnPlain(look),
                                       .Marked =
                                           StretchLookOf(look, d.Engine, d.Grid, d.Screen, d.Back)};
                const StretchSelection selection(d.Engine.Table);
                ExpectLanesAsScalar(
                    d.Engine, area, true,
                    [&](const StretchPlan& plan, StretchResult& r, StretchWatch& w) {
                        return DevelopFillStretch(d.Engine, selection, plan, area, r, w);
                    });
            }
        }
    }
}

// From a guess, the stretch follows only where the paths have met: on a contracting table
// after a warm-up, never on rotations, and not without a warm-up.
TEST(Stretch, FromAGuessFollowsOnlyWhereThePathsMeet) {
    const std::vector<Table> tables = Tables();
    struct Case {
        std::size_t Table;
        int WarmUp;
        bool Follows;
    };
    for (const Case& c : std::vector<Case>{{0, 4096, true}, {0, 0, false}, {11, 4096, false}}) {
        const Table& table = tables[c.Table];
        SCOPED_TRACE(table.Name + " " + std::to_string(c.WarmUp));
        EngineState known = table.Start;
        ResetPicture(known, 0);
        Develop loop = Begun(known);
        RenderPoints(loop.Engine, 1, 10000, {.Screen = loop.Screen, .Back = loop.Back});
        StretchResult stretch;
        StretchWatch watch;
        ASSERT_TRUE(DevelopStretch(
            known, StretchSelection(known.Table),
            {.KnownAt = 1, .WarmFrom = 10000 - c.WarmUp, .Begin = 10000, .End = 12000}, AreaWidth,
            AreaHeight, stretch, watch));
        EXPECT_EQ(StretchFollows(stretch, loop.Engine), c.Follows);
    }
}

// The warm-up the workers take, found from a few trials, is long enough all along the path: a
// stretch warmed so from a guess follows at every one of many places, plain and coloured, on
// every table whose paths meet; on rotations, whose paths never meet, it is the longest there is.
TEST(Stretch, AGuessWarmedAsTheWorkersWarmItFollowsAllAlongThePath) {
    std::vector<Table> tables = Tables();
    for (const Table& table : RandomTables())
        tables.push_back(table);
    constexpr int Most = 4096;
    for (const Table& table : tables) {
        if (table.Workers == Paths::Sometimes)
            continue;
        for (const bool coloured : {false, true}) {
            SCOPED_TRACE(table.Name + (coloured ? ", coloured" : ""));
            const Look look = coloured ? Look{.Colours = Colouring::ByMaps} : Look{};
            EngineState known = table.Start;
            ResetPicture(known, 0);
            const StretchSelection selection(known.Table);
            const ColourRule rule = ColourRuleOf(look.Colours, known.RowCount);
            const int warm_up = WarmUpOf(known, selection, coloured, rule, Most);
            if (table.Workers == Paths::Never) {
                EXPECT_EQ(warm_up, Most);
                continue;
            }
            EXPECT_LT(warm_up, Most);
            Develop loop = Begun(known, look);
            int done = 1;
            for (int place = 2000; place < 200000; place += 4999) {
                RenderPoints(loop.Engine, done, place, loop.On());
                done = place;
                StretchResult stretch;
                StretchWatch watch;
                const StretchPlan plan{
                    .KnownAt = 1, .WarmFrom = place - warm_up, .Begin = place, .End = place + 10};
                ASSERT_TRUE(coloured ? DevelopLookStretch(known, selection, plan,
                                                          StretchLookOf(look, known, loop.Grid,
                                                                        loop.Screen, loop.Back),
                                                          stretch, watch)
                                     : DevelopStretch(known, selection, plan, AreaWidth, AreaHeight,
                                                      stretch, watch));
                EXPECT_TRUE(StretchFollows(stretch, loop.Engine)) << "at " << place;
            }
        }
    }
}

// A bound moves only for a point strictly beyond it: of 0.0 and -0.0 the first stays, on
// whichever side of a seam between stretches it was.
TEST(Stretch, MergedBoundsKeepTheFirstOfEqualValues) {
    for (bool zero_first : {true, false}) {
        SCOPED_TRACE(zero_first);
        EngineState engine;
        const double first = zero_first ? 0.0 : -0.0, later = zero_first ? -0.0 : 0.0;
        engine.MinX = engine.MinY = first;
        engine.MaxX = engine.MaxY = first;
        StretchResult stretch;
        stretch.MinX = stretch.MinY = stretch.MaxX = stretch.MaxY = later;
        tk::Raster screen(4, 4), back(4, 4);
        MergeStretch(engine, stretch, screen, back);
        for (double bound : {engine.MinX, engine.MaxX, engine.MinY, engine.MaxY})
            EXPECT_EQ(std::signbit(bound), std::signbit(first));
    }
}

TEST(Stretch, StopsWhenCancelled) {
    EngineState known = Fitted(EngineState{});
    ResetPicture(known, 0);
    StretchResult stretch;
    StretchWatch watch;
    watch.Cancel = true;
    EXPECT_FALSE(DevelopStretch(known, StretchSelection(known.Table),
                                {.KnownAt = 1, .WarmFrom = 1, .Begin = 1, .End = 1000000},
                                AreaWidth, AreaHeight, stretch, watch));
}

} // namespace
