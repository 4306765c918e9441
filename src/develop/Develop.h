// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/Picture.h"
#include "engine/Zoom.h"
#include "toolkit/Raster.h"

// Produces the next ChunkSize points into the screen and the back buffer, or the rest of the
// picture when fewer remain; a picture told to stop (PointsDone == PointCount) finishes with
// none. A picture that fills its view takes its next chunk by the fill's rules below.
ChunkResult DevelopChunk(EngineState& engine, tk::Raster& screen, tk::Raster& back);

// The same in a look (RenderLookPoints): into the grid when the look needs one, which is first
// resized to the back buffer's size if it has another, or else into the screen and the back
// buffer; a picture that fills its view by the fill's rules, as above.
ChunkResult DevelopLookChunk(EngineState& engine, const Look& look, LookGrid& grid,
                             tk::Raster& screen, tk::Raster& back);

// The two around `render(fill)`, which draws the chunk's points as the picture is drawn.
template <class Render>
ChunkResult DevelopFilled(EngineState& engine, int width, int height, Render render) {
    AreaFill fill = TakeFillChunk(engine, width, height);
    render(fill);
    return EndFillChunk(engine, fill);
}
