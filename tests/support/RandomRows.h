// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"

#include <random>

// Gives `e` a contracting table of `rows` rows drawn from `numbers`: thresholds evenly spaced up
// to 1, a, b, c and d within ±0,6, e and f within ±1. The same sequence gives the same table.
inline void DrawContractingRows(EngineState& e, int rows, std::mt19937& numbers) {
    const auto next = [&](double low, double high) {
        return low + (high - low) * double(numbers()) / double(std::mt19937::max());
    };
    e.RowCount = rows;
    for (int r = 1; r <= rows; ++r)
        Row(e, r) = {.Threshold = r == rows ? 1.0 : double(r) / rows,
                     .Map = {.A = next(-0.6, 0.6),
                             .B = next(-0.6, 0.6),
                             .C = next(-0.6, 0.6),
                             .D = next(-0.6, 0.6),
                             .E = next(-1, 1),
                             .F = next(-1, 1)}};
}
