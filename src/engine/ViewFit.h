#pragma once

#include "engine/EngineState.h"
#include "engine/Truncate.h"

// The pre-run fit: a trial run of at most 499 points from the origin, whose bounding box is
// fitted into the w x h area with a margin. Sets OverflowLimit, OffsetX and OffsetY and returns
// the scale S >= 1, which the caller stores as Scale.
int FitView(EngineState& engine, int w, int h);

// The final refit after a render: fits the render's bounds MinX ... MaxY into the area, with a
// narrower margin, and sets Scale, OffsetX and OffsetY for the next render.
void RefitView(EngineState& engine, int w, int h);

// Maps a model point to LastPixelX, LastPixelY. An axis whose coordinate falls outside the open
// interval (0, 32767) keeps the previous pixel coordinate, so such a point is still drawn, on the
// previous point's row or column. Inline because the renderer maps every point.
inline void MapToPixel(EngineState& engine, double x, double y) {
    constexpr double PixelLimit = 32767.0;
    const double sx = (x + engine.OffsetX) * engine.Scale;
    const double sy = (engine.OffsetY - y) * engine.Scale; // y grows upwards on screen
    if (sx > 0 && sx < PixelLimit) {
        engine.LastPixelX = TruncateToInt32(sx);
    }
    if (sy > 0 && sy < PixelLimit) {
        engine.LastPixelY = TruncateToInt32(sy);
    }
}
