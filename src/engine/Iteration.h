#pragma once

#include "engine/EngineState.h"

#include <cmath>

// One point of the attractor is always UniformDraw, SelectRow, StepPoint, in that order. These
// run once per point in the renderer, hence inline.

// Copies the map of the first row whose threshold is above u into CurrentTransform. All ten rows
// are tested, active or not. When no threshold is above u the previous map stays and is applied
// again.
inline void SelectRow(EngineState& engine, double u) {
    for (const TransformRow& row : engine.Table) {
        if (u < row.Threshold) {
            engine.CurrentTransform = row.Map;
            return;
        }
    }
}

// Whether a coordinate lies within [-limit, limit]. NaN (an overflow such as inf - inf) does
// not, so no NaN reaches the point or the bounds.
inline bool WithinLimit(double v, double limit) {
    return std::fabs(v) <= limit;
}

// The limit on the coordinate's side; NaN is not above zero and goes to -limit.
inline double LimitOnSideOf(double v, double limit) {
    return v > 0 ? limit : -limit;
}

// Only called for a coordinate outside [-OverflowLimit, OverflowLimit].
inline double ClampCoordinate(EngineState& engine, double v) {
    engine.OverflowWarning = true;
    return LimitOnSideOf(v, engine.OverflowLimit);
}

// Applies CurrentTransform to (x, y) in place; may be called with CurX and CurY themselves.
inline void StepPoint(EngineState& engine, double& x, double& y) {
    const Coefficients& map = engine.CurrentTransform;
    const double limit = engine.OverflowLimit;
    // y' uses the old x, so both are computed before either is stored.
    double next_x = (x * map.A + y * map.B) + map.E;
    double next_y = (x * map.C + y * map.D) + map.F;
    if (!WithinLimit(next_x, limit)) {
        next_x = ClampCoordinate(engine, next_x);
    }
    if (!WithinLimit(next_y, limit)) {
        next_y = ClampCoordinate(engine, next_y);
    }
    x = next_x;
    y = next_y;
}

// Sets OverflowLimit from a, b, c, d of the active rows and from Scale.
void ComputeOverflowLimit(EngineState& engine);
