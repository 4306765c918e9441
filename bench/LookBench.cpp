// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerPoint.h"
#include "develop/Develop.h"
#include "engine/Look.h"
#include "engine/Palettes.h"
#include "engine/ViewFit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr int Width = 1920, Height = 1080;

// The default leaf fitted to an area, 1920 x 1080 unless said, and the grid of a look over it.
struct LookPicture {
    EngineState Engine;
    tk::Raster Screen, Back;
    LookGrid Grid;
    Look Shown;

    explicit LookPicture(const Look& look, int width = Width, int height = Height)
        : Screen(width, height), Back(width, height), Shown(look) {
        Engine.Scale = FitView(Engine, width, height);
        Engine.PointCount = std::numeric_limits<int>::max();
        if (NeedsGrid(look))
            Reset();
        // A new grid's pages are had as points first land on them; written over once, they are
        // all had, so that a point's cost is its own and not the system's.
        if (Grid.Coloured)
            std::fill_n(Grid.ColouredCells(), Grid.CellCount(), LookCell{});
        else
            std::fill_n(Grid.Counts(), Grid.CellCount(), 0u);
    }

    void Reset() {
        Grid.TryReset(Screen.Width(), Screen.Height(), Shown.Smoothing, CarriesColour(Shown),
                      std::size_t(1) << 40);
        Grid.Points = 0;
    }

    // The next `points` points, in one chunk.
    void Develop(int points) {
        Engine.PointsDone = 1;
        Engine.ChunkSize = points;
        DevelopChunk(Engine, {.Screen = Screen, .Back = Back, .Shown = Shown, .Grid = &Grid});
    }
};

// Chunks of 100000 points of one picture in a look, as the renderer's ticks take them: what a
// point costs the loop in each look beside the plain one, at 1920 x 1080 and in the default
// drawing area.
void LookPoints(benchmark::State& state, Look look) {
    LookPicture picture(look, int(state.range(0)), int(state.range(1)));
    double points = 0;
    for (auto _ : state) {
        picture.Develop(100000);
        points += 100000;
    }
    benchmark::DoNotOptimize(picture.Engine.CurX);
    SetPerPoint(state, points);
}
BENCHMARK_CAPTURE(LookPoints, plain, Look{})->Args({Width, Height})->Args({318, 492});
BENCHMARK_CAPTURE(LookPoints, coloured, Look{.Colours = Colouring::ByMaps})->Args({Width, Height});
BENCHMARK_CAPTURE(LookPoints, toned, Look{.Density = true})->Args({Width, Height});
BENCHMARK_CAPTURE(LookPoints, coloured_toned, Look{.Colours = Colouring::ByMaps, .Density = true})
    ->Args({Width, Height})
    ->Args({318, 492});
BENCHMARK_CAPTURE(LookPoints, coloured_toned_2x,
                  Look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 2})
    ->Args({Width, Height});
BENCHMARK_CAPTURE(LookPoints, coloured_toned_4x,
                  Look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 4})
    ->Args({Width, Height});

// A picture's first tick, 100000 points, in a grid at 4x of 1920 x 1080 in colour (about a
// gigabyte): made afresh, its memory zeroed by the system as the points land on its pages, or
// kept from the picture before and cleared, the clearing writing the blocks its points wrote.
void FirstTick(benchmark::State& state, bool fresh) {
    LookPicture picture({.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 4});
    for (auto _ : state) {
        if (fresh) {
            picture.Reset();
        } else {
            picture.Grid.Clear();
        }
        picture.Develop(100000);
    }
    benchmark::DoNotOptimize(picture.Engine.CurX);
}
BENCHMARK_CAPTURE(FirstTick, new_grid_4x, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstTick, cleared_grid_4x, false)->Unit(benchmark::kMillisecond);

// The whole area shown again from the counts of 10000000 points, as a tone slider's move does.
void ReTone(benchmark::State& state, Look look) {
    LookPicture picture(look);
    picture.Develop(10000000);
    for (auto _ : state)
        ShowLook(picture.Grid, look, tk::Green, tk::SystemColor::ButtonFace, picture.Back, 0,
                 Height);
}
BENCHMARK_CAPTURE(ReTone, toned, Look{.Density = true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReTone, coloured_toned, Look{.Colours = Colouring::ByMaps, .Density = true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReTone, coloured_toned_2x,
                  Look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReTone, coloured_toned_4x,
                  Look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 4})
    ->Unit(benchmark::kMillisecond);

// The same on black, where the colours are lifted to read and the dense cells glow.
void ReToneOnBlack(benchmark::State& state, Look look) {
    look = WithBackground(look, tk::Black);
    LookPicture picture(look);
    picture.Develop(10000000);
    for (auto _ : state)
        ShowLook(picture.Grid, look, tk::Green, tk::Black, picture.Back, 0, Height);
}
BENCHMARK_CAPTURE(ReToneOnBlack, toned, Look{.Density = true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReToneOnBlack, coloured_toned,
                  Look{.Colours = Colouring::ByMaps, .Density = true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReToneOnBlack, coloured_toned_2x,
                  Look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 2})
    ->Unit(benchmark::kMillisecond);

// The same with the soft filter, from the counts of 1000000 points, most of whose pixels are
// spread, and of 10000000.
void ReToneSoft(benchmark::State& state, Look look) {
    LookPicture picture(look);
    picture.Develop(int(state.range(0)));
    for (auto _ : state)
        ShowLook(picture.Grid, look, tk::Green, tk::SystemColor::ButtonFace, picture.Back, 0,
                 Height);
}
BENCHMARK_CAPTURE(ReToneSoft, coloured_toned,
                  Look{.Colours = Colouring::ByMaps, .Density = true, .Tone = {.Softness = 4}})
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    ReToneSoft, coloured_toned_2x,
    Look{.Colours = Colouring::ByMaps, .Density = true, .Tone = {.Softness = 4}, .Smoothing = 2})
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

// The same in the default drawing area (318 x 492), as a picture in flight shows its grid whole
// a tick: softness 4, unsmoothed and at 2x, from the counts of 3000 points, most of whose pixels
// are spread, and of 70000.
void ShowSoftSmall(benchmark::State& state, Look look) {
    LookPicture picture(look, 318, 492);
    picture.Develop(int(state.range(0)));
    for (auto _ : state)
        ShowLook(picture.Grid, look, tk::Green, tk::SystemColor::ButtonFace, picture.Back, 0,
                 picture.Back.Height());
}
BENCHMARK_CAPTURE(ShowSoftSmall, coloured_toned,
                  Look{.Colours = Colouring::ByMaps, .Density = true, .Tone = {.Softness = 4}})
    ->Arg(3000)
    ->Arg(70000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(
    ShowSoftSmall, coloured_toned_2x,
    Look{.Colours = Colouring::ByMaps, .Density = true, .Tone = {.Softness = 4}, .Smoothing = 2})
    ->Arg(3000)
    ->Arg(70000)
    ->Unit(benchmark::kMicrosecond);

// The worst case for a re-tone without smoothing: every cell of the area hit, in colour, with
// counts from 1 to several thousand.
void ReToneEveryCell(benchmark::State& state) {
    const Look look{.Colours = Colouring::ByMaps, .Density = true};
    LookPicture picture(look);
    const Palette& palette = Palettes().front();
    for (std::size_t i = 0; i < picture.Grid.CellCount(); ++i) {
        const std::uint32_t hits = 1 + std::uint32_t(i * 7919 % 5000);
        const tk::Color c = palette.Entries[i % 256];
        picture.Grid.Set(i, hits,
                         {.Red = std::uint64_t(tk::RedOf(c)) * hits,
                          .Green = std::uint64_t(tk::GreenOf(c)) * hits,
                          .Blue = std::uint64_t(tk::BlueOf(c)) * hits});
    }
    picture.Grid.Points = 10000000;
    for (auto _ : state)
        ShowLook(picture.Grid, look, tk::Green, tk::SystemColor::ButtonFace, picture.Back, 0,
                 Height);
}
BENCHMARK(ReToneEveryCell)->Unit(benchmark::kMillisecond);

} // namespace
