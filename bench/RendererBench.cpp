// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerPoint.h"
#include "develop/Develop.h"
#include "engine/Collage.h"
#include "engine/Iteration.h"
#include "engine/Look.h"
#include "engine/Picture.h"
#include "engine/Random.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"
#include "support/Density.h"
#include "support/PlainRender.h"
#include "toolkit/ManualClock.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// A whole program headless, its window laid out at the default size.
struct HeadlessProgram {
    tk::ManualClock Clock;
    tk::ScriptedColorDialogs Dialogs;
    tk::ScriptedSliderDialogs SliderDialogs;
    tk::MemoryClipboard Clipboard;
    tk::Platform Platform{Clock, Clock, Dialogs, SliderDialogs, Clipboard};
    App Program{Platform};

    HeadlessProgram(int width, int height) {
        Program.Form.Window.Show();
        Program.Form.Window.UserResize(width, height);
        Clock.RunUntil([&] { return Program.Queue.Empty() && Program.PreviousQueueLength == 0; },
                       100);
    }
};

// Whole ticks of the real renderer on the default table, each chunk drawn into the
// drawing area of a window of the given size at the scale fitted to it. The loop alone: its
// cost a point, which the workers share out (the timing harness measures them). `shaded` has
// "Плотность" on: each point counted, then the whole area shaded every tick.
void Ticks(benchmark::State& state, bool shaded) {
    HeadlessProgram p(int(state.range(0)), int(state.range(1)));
    p.Program.Parallel.Config.Workers = 0;
    if (shaded)
        p.Program.Form.Window.PressChord(Keys::Density);
    EngineState& engine = p.Program.Engine;
    engine.ChunkSize = 100000;
    engine.PointCount = 100000000;
    Button1_StartClick(p.Program);
    double points = 0;
    for (auto _ : state) {
        if (!p.Program.Picture.InProgress())
            StartRender(p.Program);
        Timer3Timer(p.Program);
        points += engine.ChunkSize;
    }
    SetPerPoint(state, points);
}

void RendererTick(benchmark::State& state) {
    Ticks(state, false);
}
BENCHMARK(RendererTick)->Args({558, 545})->Args({1920 + 8, 1080 + 27});

void ShadedTick(benchmark::State& state) {
    Ticks(state, true);
}
BENCHMARK(ShadedTick)->Args({1920 + 8, 1080 + 27})->Unit(benchmark::kMicrosecond);

// The shading pass alone over a 1920 x 1080 area whose counts ten million points of the leaf
// made: what density costs a tick besides counting.
void ShadingPass(benchmark::State& state) {
    constexpr int W = 1920, H = 1080;
    EngineState e;
    e.Scale = FitView(e, W, H);
    e.PointsDone = 1;
    tk::Raster screen(W, H);
    HitCounts hits;
    RenderCountedPoints(e, 1, 10000000, screen, screen, hits);
    for (auto _ : state)
        ShadeByDensity(hits, tk::Green, tk::SystemColor::ButtonFace, screen);
}
BENCHMARK(ShadingPass)->Unit(benchmark::kMillisecond)->Unit(benchmark::kMillisecond);

// The loop that fills a view, in the engine alone: the default leaf's tip moved to the middle of
// its fitted view and zoomed 100 times about it, where about one point in 2000 lands. Its cost a
// point iterated, drawn or not.
void FilledViewTick(benchmark::State& state) {
    EngineState e;
    tk::Raster screen(318, 322), back(318, 322);
    e.Scale = FitView(e, 318, 322);
    const PictureView fitted = ViewOf(e);
    const PlanePoint tip = ToCanvas(fitted, PlanePoint{2.6556, 9.9585});
    const PictureView zoomed = ZoomAt(PanBy(fitted, 159 - tip.X, 161 - tip.Y), {159, 161}, 100);
    e.Scale = zoomed.Scale;
    e.OffsetX = zoomed.OffsetX;
    e.OffsetY = zoomed.OffsetY;
    e.FillsView = true;
    e.PointCount = 100000000;
    e.ChunkSize = 100000;
    ResetPicture(e, 0);
    double points = 0;
    for (auto _ : state) {
        DevelopChunk(e, {.Screen = screen, .Back = back});
        points += e.ChunkSize;
    }
    SetPerPoint(state, points);
}
BENCHMARK(FilledViewTick);

// The same per-point work written plainly, for comparison: the linear row scan, the
// toolkit's clipping pixel writes and the bounds, point after point.
void PlainFullWork(benchmark::State& state) {
    EngineState e;
    tk::Raster screen(318, 492), back(318, 492);
    e.Scale = FitView(e, 318, 492);
    double points = 0;
    for (auto _ : state) {
        RenderPlainly(e, 0, 100000, screen, back);
        points += 100000;
    }
    benchmark::DoNotOptimize(e.CurX);
    SetPerPoint(state, points);
}
BENCHMARK(PlainFullWork)->Unit(benchmark::kMillisecond);

// A map dragged over the default leaf: each pointer move writes the row's texts, and one edit
// timer tick commits them and develops the preview of all 70000 points in the frozen view. The
// preview keeps up with the pointer when this runs at least 30 times a second.
void CollagePreview(benchmark::State& state) {
    HeadlessProgram p(558, 545);
    App& app = p.Program;
    Button1_StartClick(app);
    p.Clock.RunUntil([&] { return !app.Picture.InProgress(); });
    ToggleCollage(app);
    const Parallelogram shape =
        ToCanvas(app.Screen.View, ImageOfBounds(Row(app.Engine, 2).Map, app.Screen.Bounds));
    const int x = int((shape[0].X + shape[2].X) / 2), y = int((shape[0].Y + shape[2].Y) / 2);
    tk::PaintBox& area = app.Form.PaintBox1_list;
    area.MouseDown(tk::MouseButton::Left, x, y);
    int step = 0;
    for (auto _ : state) {
        area.MouseMove(x + (++step % 2), y);
        Timer2Timer(app);
        if (app.Collage.Preview.Due || app.Collage.Preview.InProgress()) {
            state.SkipWithError("the tick left the preview undone");
            break;
        }
    }
    area.MouseUp(tk::MouseButton::Left, x, y);
    state.counters["previews"] = benchmark::Counter(double(step), benchmark::Counter::kIsRate);
}
BENCHMARK(CollagePreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// A move of the tone dialog's brightness slider over a 1920 x 1080 picture of the leaf toned
// by density, whose counts ten million points made: the whole picture re-toned from its counts
// and shown. A slider follows the pointer when this takes at most 20 ms.
void ToneDialogMove(benchmark::State& state) {
    HeadlessProgram p(1920 + 8, 1080 + 27);
    App& app = p.Program;
    // The window grown until its drawing area, not the window, is 1920 x 1080.
    tk::Window& window = app.Form.Window;
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    for (int i = 0; i < 3; ++i)
        window.UserResize(window.Width() + 1920 - area.Width(),
                          window.Height() + 1080 - area.Height());
    Look look;
    look.Density = true;
    app.Look = look;
    app.Screen.Look = look;
    app.Screen.Start = app.Engine;
    EngineState& e = app.Engine;
    const int width = app.BackBuffer.Width(), height = app.BackBuffer.Height();
    e.Scale = FitView(e, width, height);
    e.PointsDone = 1;
    if (!app.Grid.TryReset(width, height, 1, false, std::size_t(-1))) {
        state.SkipWithError("no memory for the counts");
        return;
    }
    e.PointCount = 10000000;
    e.ChunkSize = e.PointCount;
    DevelopChunk(e, {.Screen = app.Form.PaintBox1_list.Canvas(),
                     .Back = app.BackBuffer,
                     .Shown = look,
                     .Grid = &app.Grid});
    p.SliderDialogs.WhileOpen = [&](tk::SliderDialog& dialog) {
        int step = 0;
        for (auto _ : state)
            dialog.Move(int(ToneSlider::Brightness), ++step % 2 ? 4.1 : 4.0);
    };
    OpenToneDialog(app);
    if (width != 1920 || height != 1080)
        state.SkipWithError("the drawing area is not 1920 x 1080");
}
BENCHMARK(ToneDialogMove)->Unit(benchmark::kMillisecond);

} // namespace
