#include "engine/Iteration.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// One point of the renderer's inner loop without the drawing: draw, choose a row, step.
static void PointStep(benchmark::State& state) {
    constexpr int PointsPerIteration = 1000;
    EngineState engine;
    ComputeOverflowLimit(engine);
    for (auto _ : state) {
        for (int i = 0; i < PointsPerIteration; ++i) {
            SelectRow(engine, UniformDraw(engine.Generator));
            StepPoint(engine, engine.CurX, engine.CurY);
        }
        benchmark::DoNotOptimize(engine.CurX);
        benchmark::DoNotOptimize(engine.CurY);
    }
    const double points = double(state.iterations()) * PointsPerIteration;
    state.SetItemsProcessed(static_cast<std::int64_t>(points));
    // Seconds per point, printed with an SI prefix (n for nanoseconds).
    state.counters["per_point"] =
        benchmark::Counter(points, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PointStep);
