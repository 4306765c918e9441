// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerPoint.h"
#include "develop/LaneLoop.h"
#include "develop/PointLoop.h"
#include "develop/Stretch.h"
#include "engine/Collage.h"
#include "engine/DeepView.h"
#include "engine/Iteration.h"
#include "engine/ViewWords.h"
#include "engine/WordSampler.h"
#include "engine/Zoom.h"
#include "support/DeepViews.h"
#include "support/WordFill.h"

#include <benchmark/benchmark.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

// Deep views drawn from their words: how long the search takes, and a point in view drawn
// from the words beside a point of the fitted view drawn by the chaos game, at 10^3, 10^6
// and 10^9 times the fitted scale into the leaf's tip, Heighway's dragon at (4,8; 1,6) and the
// spiral's centre (support/DeepViews.h), in the 321 x 321 area: by the scalar reference, by the
// renderer's loop, and in four and eight vector lanes, each on one core, beside the fitted view
// by the loop and in lanes as a plain picture's stretches draw it.

namespace {

constexpr int Side = 321;

// The table `table` of DeepTables fitted to the area, and zoomed 10^`exponent` times into its
// point; at exponent 0, the fitted view itself.
EngineState DeepIn(int table, int exponent) {
    const DeepTable t = DeepTables()[std::size_t(table)];
    if (exponent == 0)
        return FittedPicture(t, Side, Side);
    return DeepPicture(t, std::pow(10.0, exponent), Side, Side);
}

void DeepCases(benchmark::internal::Benchmark* b) {
    for (int table = 0; table < 3; ++table)
        for (const int exponent : {3, 6, 9})
            b->Args({table, exponent});
    b->ArgNames({"table", "exponent"});
}

// The search, once a picture: the words of the view, their choice and the hull.
void WordSearchOf(benchmark::State& state) {
    const EngineState e = DeepIn(int(state.range(0)), int(state.range(1)));
    const WordSearch search = SearchOf(e, Side, Side, ColourRuleOf(Colouring::ByMaps, e.RowCount));
    ViewWords words;
    for (auto _ : state) {
        words = FindViewWords(search);
        benchmark::DoNotOptimize(words.Words.data());
    }
    state.counters["words"] = double(words.Words.size());
    state.counters["nodes"] = words.Tally.Nodes;
    state.counters["depth"] = words.Tally.Depth;
    state.counters["usable"] = words.Usable();
}
BENCHMARK(WordSearchOf)->Apply(DeepCases)->Unit(benchmark::kMicrosecond);

// The hull alone, which the search finds first.
void AttractorHullOf(benchmark::State& state) {
    const EngineState e = DeepIn(int(state.range(0)), 3);
    const std::array<int, MaxRows> draws = DrawsOfRows(e.Table);
    for (auto _ : state)
        benchmark::DoNotOptimize(HullOfAttractor(e.Table, draws));
}
BENCHMARK(AttractorHullOf)->DenseRange(0, 2)->ArgName("table")->Unit(benchmark::kMicrosecond);

// The longest a search takes: ten maps over one another (support/DeepViews.h) end at the cap on
// words; with no cap on words, at the cap on nodes.
void WordSearchAtItsCap(benchmark::State& state) {
    WordSearch search{.View = {.Scale = 3000, .OffsetX = 0, .OffsetY = 0},
                      .Width = Side,
                      .Height = Side,
                      .Rule = {}};
    search.Table = TenMapsOverOneAnother();
    if (state.range(0) == 1)
        search.MostWords = INT_MAX;
    ViewWords words;
    for (auto _ : state) {
        words = FindViewWords(search);
        benchmark::DoNotOptimize(words.Words.data());
    }
    state.counters["refusal"] = int(words.Refusal);
    state.counters["nodes"] = words.Tally.Nodes;
}
BENCHMARK(WordSearchAtItsCap)->Arg(0)->Arg(1)->ArgName("nodes_cap")->Unit(benchmark::kMillisecond);

constexpr int SamplesPerIteration = 1 << 20;

// Samples drawn from the words into a count a pixel, as the scalar reference draws them;
// per_point is the time a point that lands, and the landing share is a counter.
void WordSamples(benchmark::State& state) {
    EngineState e = DeepIn(int(state.range(0)), int(state.range(1)));
    const ViewWords words = FindViewWords(SearchOf(e, Side, Side));
    if (!words.Usable()) {
        state.SkipWithError("no words");
        return;
    }
    std::vector<std::uint32_t> hits(std::size_t(Side) * Side, 0);
    double landed = 0, samples = 0;
    for (auto _ : state) {
        landed += double(DevelopByWords<false>(
            e, words, {}, Side, Side, SamplesPerIteration,
            [&](int x, int y, double) { ++hits[std::size_t(y) * Side + std::size_t(x)]; }));
        samples += SamplesPerIteration;
    }
    benchmark::DoNotOptimize(hits.data());
    SetPerPoint(state, landed);
    state.counters["landing"] = landed / samples;
    state.counters["per_sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(WordSamples)->Apply(DeepCases);

// A point of the fitted view's plain picture by the renderer's loop, into the same counts.
struct CountSink {
    std::uint32_t* Hits;
    void Put(int x, int y, tk::Pixel) const {
        if (unsigned(x) < unsigned(Side) && unsigned(y) < unsigned(Side))
            ++Hits[std::size_t(y) * Side + std::size_t(x)];
    }
};
void FittedPoints(benchmark::State& state) {
    EngineState e = DeepIn(int(state.range(0)), 0);
    std::vector<std::uint32_t> hits(std::size_t(Side) * Side, 0);
    double points = 0;
    for (auto _ : state) {
        RenderWith(e, 0, SamplesPerIteration, CountSink{hits.data()});
        points += SamplesPerIteration;
    }
    benchmark::DoNotOptimize(hits.data());
    SetPerPoint(state, points);
}
BENCHMARK(FittedPoints)->DenseRange(0, 2)->ArgName("table");

// The deep view as the renderer draws it, its words in use: the picture's state, its words
// found for the area.
EngineState DeepWithWords(int table, int exponent) {
    const DeepTable t = DeepTables()[std::size_t(table)];
    EngineState e = DeepIn(table, exponent);
    e.FittedScale = FittedPicture(t, Side, Side).Scale;
    e.FillsView = true;
    RefreshWords(e, Side, Side, {});
    return e;
}

// A deep view's samples by the renderer's loop (RunPoints with a WordsFill) into the counts.
void DeepLoopSamples(benchmark::State& state) {
    EngineState e = DeepWithWords(int(state.range(0)), int(state.range(1)));
    if (!WordsInUse(e)) {
        state.SkipWithError("no words");
        return;
    }
    std::vector<std::uint32_t> hits(std::size_t(Side) * Side, 0);
    double landed = 0;
    for (auto _ : state) {
        AreaFill fill{
            .Width = Side, .Height = Side, .Budget = SamplesPerIteration, .Wanted = INT_MAX};
        FillWith(e, fill, CountSink{hits.data()});
        landed += fill.Landed;
    }
    benchmark::DoNotOptimize(hits.data());
    SetPerPoint(state, landed);
}
BENCHMARK(DeepLoopSamples)->Apply(DeepCases);

constexpr int SamplesPerLane = 1 << 17;

// K lanes of the picture, each from its own generator state, as the workers' stretches would
// start.
template <std::size_t K> std::array<Lane, K> LanesOf(const EngineState& e) {
    std::array<Lane, K> lanes;
    for (std::size_t j = 0; j < K; ++j) {
        lanes[j].Path = PathOf(e);
        lanes[j].Path.Generator = Advanced(e.Generator, 1000003 * j);
        lanes[j].Iterations = SamplesPerLane;
    }
    return lanes;
}

// A deep view's samples in K lanes side by side, drawn into hit masks as a plain picture's
// stretch draws them; per_point is the time a point that lands.
template <std::size_t K> void DeepLanesOf(benchmark::State& state) {
    const EngineState e = DeepWithWords(int(state.range(0)), int(state.range(1)));
    std::array<Lane, K> lanes = LanesOf<K>(e);
    const LaneFill fill{.Width = Side, .Height = Side, .Coloured = false, .Rule = {}};
    std::array<HitMask, K> masks;
    std::array<HitMask::Sink, K> sinks;
    for (std::size_t j = 0; j < K; ++j) {
        masks[j].Reset(Side, Side);
        sinks[j] = masks[j].Writer();
    }
    double landed = 0;
    for (auto _ : state) {
        for (Lane& lane : lanes) {
            lane.Landed.clear();
            lane.Drawn = 0;
        }
        FillLanesInto(e, fill, sinks, lanes);
        for (const Lane& lane : lanes)
            landed += double(lane.Landed.size()) + lane.Drawn;
    }
    SetPerPoint(state, landed);
}
void DeepFourLanes(benchmark::State& state) {
    DeepLanesOf<4>(state);
}
void DeepEightLanes(benchmark::State& state) {
    DeepLanesOf<8>(state);
}
BENCHMARK(DeepFourLanes)->Apply(DeepCases);
BENCHMARK(DeepEightLanes)->Apply(DeepCases);

// The fitted view in K lanes, every point drawn into a hit mask as a plain picture's stretch
// draws it: what the workers' lanes make of the fitted view on each core.
template <std::size_t K> void FittedLanesOf(benchmark::State& state) {
    const EngineState e = DeepIn(int(state.range(0)), 0);
    std::array<Lane, K> lanes = LanesOf<K>(e);
    std::array<HitMask, K> masks;
    std::array<HitMask::Sink, K> sinks;
    for (std::size_t j = 0; j < K; ++j) {
        masks[j].Reset(Side, Side);
        sinks[j] = masks[j].Writer();
    }
    double points = 0;
    for (auto _ : state) {
        DrawLanes(e, sinks, lanes);
        points += double(K) * SamplesPerLane;
    }
    SetPerPoint(state, points);
}
void FittedFourLanes(benchmark::State& state) {
    FittedLanesOf<4>(state);
}
BENCHMARK(FittedFourLanes)->DenseRange(0, 2)->ArgName("table");

} // namespace
