// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"

// The pre-run fit: a trial run of at most 499 points from the origin, whose bounding box is
// fitted into the w x h area with a margin. Sets OverflowLimit, OffsetX and OffsetY and returns
// the scale S >= 1, which the caller stores as Scale.
int FitView(EngineState& engine, int w, int h);

// The final refit after a render: fits the render's bounds MinX ... MaxY into the area, with a
// narrower margin, and sets Scale, OffsetX and OffsetY for the next render.
void RefitView(EngineState& engine, int w, int h);

// Whether a mapped coordinate has a pixel of its own on its axis: it lies inside the open
// interval (0, 32767).
inline bool HasOwnPixel(double mapped) {
    return (mapped > 0) & (mapped < 32767.0);
}

// The pixel coordinate of a mapped coordinate on one axis, or `previous` when it has no pixel
// of its own. Chosen without a branch, since the renderer maps every point; the conversion only
// ever sees a value in range.
inline int PixelOnAxis(double mapped, int previous) {
    const bool inside = HasOwnPixel(mapped);
    const int converted = int(inside ? mapped : 0.0);
    return inside ? converted : previous;
}

// Maps a model point to LastPixelX, LastPixelY. An axis whose coordinate falls outside
// (0, 32767) keeps the previous pixel coordinate, so such a point is still drawn, on the
// previous point's row or column. y grows upwards on the screen.
inline void MapToPixel(EngineState& engine, double x, double y) {
    engine.LastPixelX = PixelOnAxis((x + engine.OffsetX) * engine.Scale, engine.LastPixelX);
    engine.LastPixelY = PixelOnAxis((engine.OffsetY - y) * engine.Scale, engine.LastPixelY);
}
