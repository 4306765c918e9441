// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerPoint.h"
#include "develop/LaneLoop.h"
#include "develop/PointLoop.h"
#include "develop/Stretch.h"
#include "engine/Collage.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"

#include <benchmark/benchmark.h>

#include <array>
#include <climits>

namespace {

constexpr int Side = 321;
constexpr int PointsPerPath = 100000;

enum class Where { Tip, Whole };

// The default leaf fitted to a square area, or its tip moved to the middle and zoomed 100
// times about it, where about one point in 2000 lands.
EngineState LeafIn(Where where) {
    EngineState e;
    e.Scale = FitView(e, Side, Side);
    if (where == Where::Tip) {
        const PictureView fitted = ViewOf(e);
        const PlanePoint tip = ToCanvas(fitted, PlanePoint{2.6556, 9.9585});
        const PictureView zoomed =
            ZoomAt(PanBy(fitted, Side / 2 - tip.X, Side / 2 - tip.Y), {Side / 2, Side / 2}, 100);
        e.Scale = zoomed.Scale;
        e.OffsetX = zoomed.OffsetX;
        e.OffsetY = zoomed.OffsetY;
    }
    return e;
}

// One path filling the view by RunPoints with the selector a filled chunk uses: the rate a
// core reaches today, one trajectory at a time.
void FillOnePath(benchmark::State& state, Where where) {
    EngineState e = LeafIn(where);
    LookPoints landed;
    double points = 0;
    for (auto _ : state) {
        landed.clear();
        AreaFill area{.Width = Side, .Height = Side, .Budget = PointsPerPath, .Wanted = INT_MAX};
        WithQuickestSelector(e, PointsPerPath, [&](const auto& selector) {
            RunPoints(e, 0, PointsPerPath, selector, LandingSink<false>{&landed, {}}, &area);
        });
        points += PointsPerPath;
    }
    benchmark::DoNotOptimize(landed.data());
    SetPerPoint(state, points);
}
BENCHMARK_CAPTURE(FillOnePath, tip, Where::Tip);
BENCHMARK_CAPTURE(FillOnePath, whole, Where::Whole);

// K paths of the picture, each from its own generator state, as the workers' stretches would
// start.
template <std::size_t K> std::array<Lane, K> LanesFrom(const EngineState& e) {
    std::array<Lane, K> lanes;
    for (std::size_t j = 0; j < K; ++j) {
        lanes[j].Path = PathOf(e);
        lanes[j].Path.Generator = Advanced(e.Generator, 1000003 * j);
        lanes[j].Iterations = PointsPerPath;
    }
    return lanes;
}

// K paths of the same view side by side.
template <std::size_t K> void FillLanesOf(benchmark::State& state, Where where) {
    const EngineState e = LeafIn(where);
    std::array<Lane, K> lanes = LanesFrom<K>(e);
    const LaneFill fill{.Width = Side, .Height = Side, .Coloured = false, .Rule = {}};
    double points = 0;
    for (auto _ : state) {
        for (Lane& lane : lanes)
            lane.Landed.clear();
        FillLanes(e, fill, lanes);
        points += double(K) * PointsPerPath;
    }
    SetPerPoint(state, points);
}
void FillFourLanes(benchmark::State& state, Where where) {
    FillLanesOf<4>(state, where);
}
void FillEightLanes(benchmark::State& state, Where where) {
    FillLanesOf<8>(state, where);
}
BENCHMARK_CAPTURE(FillFourLanes, tip, Where::Tip);
BENCHMARK_CAPTURE(FillFourLanes, whole, Where::Whole);
BENCHMARK_CAPTURE(FillEightLanes, tip, Where::Tip);
BENCHMARK_CAPTURE(FillEightLanes, whole, Where::Whole);

// The whole attractor with no view to fill, every point drawn, as a worker's stretch of a
// plain picture draws it: one path by RunPoints into a hit mask, and four or eight paths side
// by side, each into its own.
void DrawOnePath(benchmark::State& state) {
    EngineState e = LeafIn(Where::Whole);
    HitMask hits;
    hits.Reset(Side, Side);
    const HitMask::Sink sink = hits.Writer();
    double points = 0;
    for (auto _ : state) {
        WithQuickestSelector(e, PointsPerPath, [&](const auto& selector) {
            RunPoints(e, 0, PointsPerPath, selector, sink);
        });
        points += PointsPerPath;
    }
    SetPerPoint(state, points);
}
BENCHMARK(DrawOnePath);

template <std::size_t K> void DrawLanesOf(benchmark::State& state) {
    const EngineState e = LeafIn(Where::Whole);
    std::array<Lane, K> lanes = LanesFrom<K>(e);
    std::array<HitMask, K> hits;
    std::array<HitMask::Sink, K> sinks;
    for (std::size_t j = 0; j < K; ++j) {
        hits[j].Reset(Side, Side);
        sinks[j] = hits[j].Writer();
    }
    double points = 0;
    for (auto _ : state) {
        DrawLanes(e, sinks, lanes);
        points += double(K) * PointsPerPath;
    }
    SetPerPoint(state, points);
}
void DrawFourLanes(benchmark::State& state) {
    DrawLanesOf<4>(state);
}
void DrawEightLanes(benchmark::State& state) {
    DrawLanesOf<8>(state);
}
BENCHMARK(DrawFourLanes);
BENCHMARK(DrawEightLanes);

// A worker's four stretches of the leaf fitted to 1920 x 1080 side by side in lanes, as the
// workers develop them: plain, into hit masks, or in a look, coloured and toned, into marks of
// the grid's cells (their merge into the picture aside, which the tick does for either).
void StretchesInLanes(benchmark::State& state, bool plain) {
    constexpr int Width = 1920, Height = 1080, Points = 250000;
    EngineState e;
    e.Scale = FitView(e, Width, Height);
    const Look look = plain ? Look{} : Look{.Colours = Colouring::ByMaps, .Density = true};
    LookGrid grid;
    if (!plain)
        grid.TryReset(Width, Height, 1, true, std::size_t(1) << 30);
    tk::Raster scratch(Width, Height);
    const StretchFill area{.Width = Width,
                           .Height = Height,
                           .Plain = plain,
                           .Marked = StretchLookOf(look, e, grid, scratch, scratch)};
    const StretchSelection selection(e.Table);
    std::array<StretchResult, MostLanes> results;
    std::array<StretchWatch, MostLanes> watches;
    std::array<LaneStretch, MostLanes> lanes;
    double points = 0;
    for (auto _ : state) {
        for (std::size_t j = 0; j < MostLanes; ++j) {
            const std::int64_t begin = 1 + std::int64_t(j) * Points;
            lanes[j] = {
                .Plan = {.KnownAt = 1, .WarmFrom = begin, .Begin = begin, .End = begin + Points},
                .Result = &results[j],
                .Watch = &watches[j]};
        }
        DevelopInLanes(e, selection, area, false, lanes);
        points += double(MostLanes) * Points;
    }
    SetPerPoint(state, points);
}
BENCHMARK_CAPTURE(StretchesInLanes, plain, true);
BENCHMARK_CAPTURE(StretchesInLanes, coloured_toned, false);

} // namespace
