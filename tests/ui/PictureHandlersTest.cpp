// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Random.h"
#include "support/Developed.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

// How many draws took the generator from `before` to `after`.
long long DrawsBetween(std::uint64_t before, std::uint64_t after) {
    EngineState probe;
    probe.Generator.State = before;
    long long n = 0;
    while (probe.Generator.State != after && n < 200'000'000) {
        NextRandom(probe.Generator);
        ++n;
    }
    return n;
}

// Presses "Проявить" and runs the renderer's ticks by hand until the picture is done.
struct Render {
    int Ticks = 0;
    long long Draws = 0;
};

Render RunTicks(TestApp& t, int max_ticks = 1000000) {
    Render r;
    const std::uint64_t before = t.engine().Generator.State;
    while (t.form().Timer3.Enabled() && r.Ticks < max_ticks) {
        Timer3Timer(t.app());
        ++r.Ticks;
    }
    r.Draws = DrawsBetween(before, t.engine().Generator.State);
    return r;
}

Render Develop(TestApp& t) {
    t.form().Button1_Start.Click();
    return RunTicks(t);
}

TEST(Renderer, PointCountAndChunkSizeDecideThePointsAndTicks) {
    struct Case {
        int PointCount, ChunkSize, Ticks;
        long long Draws;
    };
    const std::vector<Case> cases = {
        {70000, 30000, 3, 69999}, // the start point itself is never drawn
        {60001, 30000, 3, 60000}, // the third tick finds nothing left and finishes
        {2, 30000, 1, 1},         {1, 30000, 1, 0}, {70000, 1, 70000, 69999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PointCount);
        TestApp t;
        t.engine().PointCount = c.PointCount;
        t.engine().ChunkSize = c.ChunkSize;
        const Render r = Develop(t);
        EXPECT_EQ(r.Ticks, c.Ticks);
        EXPECT_EQ(r.Draws, c.Draws);
        EXPECT_EQ(t.form().CGauge1.Progress(), c.PointCount);
        EXPECT_EQ(t.form().CGauge1.MaxValue(), c.PointCount);
        EXPECT_EQ(t.form().Button1_Start.Caption(), "Проявить");
        EXPECT_FALSE(t.form().Timer3.Enabled());
    }
}

TEST(Renderer, FirstPictureHidesTheHelpAndShowsTheDrawingArea) {
    TestApp t;
    ASSERT_TRUE(t.form().StaticText(1).Visible());
    t.form().Button1_Start.Click();
    EXPECT_EQ(t.form().Button1_Start.Caption(), "Остановить");
    EXPECT_TRUE(t.form().Button1_Start.Enabled());
    EXPECT_TRUE(t.form().PaintBox1_list.Visible());
    EXPECT_TRUE(t.form().CGauge1.ShowText());
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(t.form().StaticText(n).Visible());
}

TEST(Renderer, StopAfterTheFirstChunkFinishesAtTheNextTickWithoutDrawing) {
    TestApp t;
    t.engine().ChunkSize = 1000;
    t.form().Button1_Start.Click();
    Timer3Timer(t.app());
    const std::uint64_t after_first = t.engine().Generator.State;
    t.Clock.Skip(531);
    t.form().Button1_Start.Click(); // "Остановить"
    Timer3Timer(t.app());
    EXPECT_EQ(t.engine().Generator.State, after_first);
    EXPECT_FALSE(t.form().Timer3.Enabled());
    EXPECT_EQ(t.form().Button1_Start.Caption(), "Проявить");
    EXPECT_EQ(t.form().Label_Time.Caption(), "Время обработки 0,5310c");
}

TEST(Renderer, TimeTextPassesThroughSinglePrecisionAndIsCutToSixCharacters) {
    const std::vector<std::pair<int, std::string>> cases = {
        {531, "0,5310"}, {15, "0,0149"}, {2000, "2"}, {0, "0"}, {123456, "123,45"}};
    for (const auto& [ms, text] : cases) {
        TestApp t;
        t.engine().ChunkSize = 100000;
        t.form().Button1_Start.Click();
        t.Clock.Skip(ms);
        Timer3Timer(t.app());
        EXPECT_EQ(t.form().Label_Time.Caption(), "Время обработки " + text + "c") << ms;
    }
}

TEST(Renderer, ScaleTextShowsTheScaleUsedAndTheNextPictureUsesTheRefit) {
    TestApp t;
    t.engine().ChunkSize = 100000;
    t.engine().Scale = 25;
    Develop(t);
    EXPECT_EQ(t.form().Label1_mashtab.Caption(), "Масштаб 1:25пикселам");
    const double refit = t.engine().Scale;
    EXPECT_NE(refit, 25);
    Develop(t);
    EXPECT_EQ(t.form().Label1_mashtab.Caption(),
              "Масштаб 1:" + std::to_string(int(refit)) + "пикселам");
}

int CountPixels(const tk::Raster& r, tk::Color c) {
    int n = 0;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            n += r.GetPixel(x, y) == c;
    return n;
}

TEST(Renderer, PointsGoToScreenAndBackBufferAndTraceKeepsTheEarlierPicture) {
    TestApp t;
    t.engine().ChunkSize = 100000;
    Develop(t);
    const tk::Raster& screen = t.form().PaintBox1_list.Canvas();
    const int first = CountPixels(t.app().BackBuffer, tk::Green);
    EXPECT_GT(first, 1000);
    EXPECT_EQ(CountPixels(screen, tk::Green), first);

    t.engine().PointColor = tk::Red;
    t.app().Run.KeepTrace = true;
    Develop(t);
    EXPECT_GT(CountPixels(t.app().BackBuffer, tk::Green), 0);
    EXPECT_GT(CountPixels(t.app().BackBuffer, tk::Red), 1000);

    t.app().Run.KeepTrace = false;
    Develop(t);
    EXPECT_EQ(CountPixels(t.app().BackBuffer, tk::Green), 0);
    EXPECT_EQ(CountPixels(screen, tk::Green), 0);
}

TEST(Renderer, TicksWaitWhileCommitsArePending) {
    TestApp t;
    t.engine().ChunkSize = 1000;
    t.form().Button1_Start.Click();
    t.app().Run.CommitPending = true;
    const std::uint64_t before = t.engine().Generator.State;
    Timer3Timer(t.app());
    EXPECT_EQ(t.engine().Generator.State, before);
    EXPECT_TRUE(t.form().Timer3.Enabled());
    t.app().Run.CommitPending = false;
    Timer3Timer(t.app());
    EXPECT_EQ(DrawsBetween(before, t.engine().Generator.State), 1000);
}

TEST(Renderer, OverflowShowsTheWarningAndTheRenderGoesOn) {
    TestApp t;
    t.engine().ChunkSize = 100000;
    for (int r = 1; r <= 4; ++r)
        Row(t.engine(), r).Map.A = 1e200;
    Develop(t);
    EXPECT_TRUE(t.form().Label_EROR.Visible());
    EXPECT_TRUE(std::isfinite(t.engine().Scale));
    EXPECT_TRUE(std::isfinite(t.engine().OffsetX) && std::isfinite(t.engine().OffsetY));
    // A render start hides it again until the next clamp.
    for (int r = 1; r <= 4; ++r)
        Row(t.engine(), r).Map.A = 0.5;
    Develop(t);
    EXPECT_FALSE(t.form().Label_EROR.Visible());
}

TEST(Renderer, ResizeDuringARenderNeitherRestartsNorClearsIt) {
    TestApp t;
    t.engine().ChunkSize = 20000;
    t.form().Button1_Start.Click();
    Timer3Timer(t.app());
    const int done = t.engine().PointsDone;
    const int drawn = CountPixels(t.app().BackBuffer, tk::Green);
    t.form().Window.UserResize(700, 600);
    EXPECT_EQ(t.engine().PointsDone, done);
    EXPECT_TRUE(t.form().Timer3.Enabled());
    EXPECT_EQ(CountPixels(t.app().BackBuffer, tk::Green), drawn);
    RunTicks(t);
    EXPECT_EQ(t.form().CGauge1.Progress(), 70000);
}

// The window's picture with the workers' help is the loop's, tick for tick: the gauge, the
// warning, the pixels on screen and in the back buffer, and the refit after it, also when the
// picture is stopped, resized or recoloured on the way.
TEST(Renderer, WithWorkersEachTickShowsWhatTheLoopAloneShows) {
    struct Case {
        std::string Name;
        int StopAfter; // ticks; 0 lets the picture finish
        bool Resize, Recolour;
    };
    for (const Case& c : std::vector<Case>{{"to the end", 0, false, false},
                                           {"stopped", 4, false, false},
                                           {"resized and recoloured", 0, true, true}}) {
        SCOPED_TRACE(c.Name);
        TestApp serial, parallel;
        serial.app().Parallel.Config.Workers = 0;
        parallel.app().Parallel.Config = {.Workers = 2, .LeastStretch = 1000, .LeastPicture = 2000};
        for (TestApp* t : {&serial, &parallel}) {
            t->engine().PointCount = 300000;
            t->engine().ChunkSize = 30000;
            t->form().Button1_Start.Click();
        }
        for (int tick = 1; serial.form().Timer3.Enabled(); ++tick) {
            SCOPED_TRACE(tick);
            for (TestApp* t : {&serial, &parallel}) {
                if (tick == c.StopAfter)
                    t->form().Button1_Start.Click();
                if (c.Resize && tick == 3)
                    t->form().Window.UserResize(700, 600);
                if (c.Recolour)
                    t->engine().PointColor = tk::Rgb(tick * 20, 0, 0);
                Timer3Timer(t->app());
            }
            ASSERT_EQ(parallel.form().Timer3.Enabled(), serial.form().Timer3.Enabled());
            EXPECT_EQ(parallel.form().CGauge1.Progress(), serial.form().CGauge1.Progress());
            EXPECT_EQ(parallel.form().Label_EROR.Visible(), serial.form().Label_EROR.Visible());
        }
        EXPECT_TRUE(parallel.app().BackBuffer.SamePixels(serial.app().BackBuffer));
        EXPECT_TRUE(parallel.form().PaintBox1_list.Canvas().SamePixels(
            serial.form().PaintBox1_list.Canvas()));
        EXPECT_EQ(Differences(parallel.engine(), serial.engine()), "");
        EXPECT_EQ(parallel.form().Label1_mashtab.Caption(), serial.form().Label1_mashtab.Caption());
        EXPECT_GT(parallel.app().Parallel.Counts().Taken, 0);
    }
}

TEST(Renderer, ChunkSizeComesFromTheStartUpTime) {
    // A start-up faster than 6 ms gets the chunk of one the clock could not measure.
    const std::vector<std::pair<int, int>> cases = {{0, 5000000},  {1, 5000000},  {2, 5000000},
                                                    {6, 5000000},  {7, 4285714},  {250, 120000},
                                                    {1000, 30000}, {3000, 10000}, {100'000'000, 1}};
    for (const auto& [ms, chunk] : cases) {
        TestApp t(false);
        t.Clock.Skip(ms);
        MeasureChunkSize(t.app(), 0);
        EXPECT_EQ(t.engine().ChunkSize, chunk) << ms;
        EXPECT_FALSE(t.engine().ChunkSizePending);
    }
}

} // namespace
