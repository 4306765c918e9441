#pragma once

#include "engine/EngineState.h"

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

// Only called for a coordinate outside [-OverflowLimit, OverflowLimit]. NaN (an overflow such as
// inf - inf) is not above zero and so goes to -OverflowLimit.
inline double ClampCoordinate(EngineState& engine, double v) {
    engine.OverflowWarning = true;
    return v > 0 ? engine.OverflowLimit : -engine.OverflowLimit;
}

// Applies CurrentTransform to (x, y) in place; may be called with CurX and CurY themselves.
inline void StepPoint(EngineState& engine, double& x, double& y) {
    const Coefficients& map = engine.CurrentTransform;
    const double limit = engine.OverflowLimit;
    // y' uses the old x, so both are computed before either is stored.
    double next_x = (x * map.A + y * map.B) + map.E;
    double next_y = (x * map.C + y * map.D) + map.F;
    // Written so that NaN fails the test too: no NaN may reach the point or the bounds.
    if (!(next_x >= -limit && next_x <= limit)) {
        next_x = ClampCoordinate(engine, next_x);
    }
    if (!(next_y >= -limit && next_y <= limit)) {
        next_y = ClampCoordinate(engine, next_y);
    }
    x = next_x;
    y = next_y;
}

// Sets OverflowLimit from a, b, c, d of the active rows and from Scale.
void ComputeOverflowLimit(EngineState& engine);
