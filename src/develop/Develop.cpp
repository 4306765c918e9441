// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Develop.h"

#include "develop/RenderLoop.h"

ChunkResult DevelopChunk(EngineState& engine, tk::Raster& screen, tk::Raster& back) {
    if (engine.FillsView)
        return DevelopFilled(engine, back.Width(), back.Height(),
                             [&](AreaFill& fill) { RenderPoints(engine, fill, screen, back); });
    const ChunkSpan span = TakeChunk(engine);
    RenderPoints(engine, span.From, span.To, screen, back);
    return {.Finished = span.Finished, .Produced = span.From < span.To};
}

ChunkResult DevelopLookChunk(EngineState& engine, const Look& look, LookGrid& grid,
                             tk::Raster& screen, tk::Raster& back) {
    if (engine.FillsView)
        return DevelopFilled(engine, back.Width(), back.Height(), [&](AreaFill& fill) {
            RenderLookPoints(engine, fill, look, grid, screen, back);
        });
    const ChunkSpan span = TakeChunk(engine);
    RenderLookPoints(engine, span.From, span.To, look, grid, screen, back);
    return {.Finished = span.Finished, .Produced = span.From < span.To};
}
