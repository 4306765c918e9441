// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/DrawnOn.h"
#include "engine/EngineState.h"
#include "engine/Picture.h"

// The loop alone, as DevelopChunk (develop/Develop.h) runs it for a chunk and the workers for a
// stretch they draw themselves: the points of one chunk on `on`, in its look, from the engine's
// state, which they leave after them, keeping the promise written in Develop.h. For each point,
// one draw, the row it selects, the step from (CurX, CurY), the pixel it maps to and the widened
// bounds: exactly UniformDraw, SelectRow, StepPoint and MapToPixel applied one after another.

// The points k = from .. to-1 of a picture with no view to fill.
void RenderPoints(EngineState& engine, int from, int to, const DrawnOn& on);

// A chunk of a picture that fills its view (engine/Picture.h), whose area is the back buffer: only
// the points that land on it are drawn, and the chunk stops as the fill says.
void RenderPoints(EngineState& engine, AreaFill& fill, const DrawnOn& on);
