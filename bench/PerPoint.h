// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// The points a case produced, as items and as seconds a point ("per_point", printed with an
// SI prefix).
inline void SetPerPoint(benchmark::State& state, double points) {
    state.SetItemsProcessed(static_cast<std::int64_t>(points));
    state.counters["per_point"] =
        benchmark::Counter(points, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
