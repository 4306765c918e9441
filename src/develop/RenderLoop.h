// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/Zoom.h"
#include "toolkit/Raster.h"

// Produces the points k = from .. to-1 of the current render: for each, one draw, the row
// it selects, the step from (CurX, CurY), the pixel it maps to, set in PointColor on the
// screen and in the back buffer, and the widened bounds. Exactly the points, pixels and
// bounds of UniformDraw, SelectRow, StepPoint and MapToPixel applied one after another.
void RenderPoints(EngineState& engine, int from, int to, tk::Raster& screen, tk::Raster& back);

// The same for a chunk of a picture that fills its view (engine/Zoom.h), whose area is the back
// buffer: only the points that land on it are drawn, and the chunk stops as the fill says.
void RenderPoints(EngineState& engine, AreaFill& fill, tk::Raster& screen, tk::Raster& back);

// The points k = from .. to-1, from the engine's state as the plain loop would produce them
// (the same draws, points, bounds, warning and state after them), drawn in the look: into the
// grid when the look needs one (which then has the area's size), or else straight into the
// screen and the back buffer in each point's palette colour. The colour coordinate is carried
// in the engine's state from point to point. A grid of another size is resized first, keeping
// its counts at the top-left; an empty grid (its memory refused) takes no counts.
void RenderLookPoints(EngineState& engine, int from, int to, const Look& look, LookGrid& grid,
                      tk::Raster& screen, tk::Raster& back);
// The same for a chunk of a picture that fills its view (engine/Zoom.h): the points that land
// in it, and the grid counts those.
void RenderLookPoints(EngineState& engine, AreaFill& fill, const Look& look, LookGrid& grid,
                      tk::Raster& screen, tk::Raster& back);
