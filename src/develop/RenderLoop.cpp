// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/RenderLoop.h"

#include "develop/LookSinks.h"
#include "develop/PointLoop.h"

// Chooses the drawing path once per call, before the first point: a look that isn't plain goes to
// RenderInLook, a plain one into the bitmaps.
void RenderPoints(EngineState& engine, int from, int to, const DrawnOn& on) {
    if (!DrawnPlain(on.Shown))
        return RenderInLook(engine, from, to, on);
    IntoBitmaps(on.Screen, on.Back, [&](const auto& sink) { RenderWith(engine, from, to, sink); });
}

void RenderPoints(EngineState& engine, AreaFill& fill, const DrawnOn& on) {
    if (!DrawnPlain(on.Shown))
        return RenderInLook(engine, fill, on);
    // Captured by reference, so the caller's own fill is handed on.
    IntoBitmaps(on.Screen, on.Back, [&](const auto& sink) { FillWith(engine, fill, sink); });
}
