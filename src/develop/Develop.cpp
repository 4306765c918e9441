// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Develop.h"

#include "develop/DeepLoop.h"
#include "develop/ParallelDevelop.h"
#include "develop/RenderLoop.h"

// Prepares the picture, then passes the chunk to the workers or draws it here, as a fill or as a
// range of points.
ChunkResult DevelopChunk(EngineState& engine, const DrawnOn& on, ParallelDevelop* workers) {
    PrepareFillChunk(engine, on);
    if (workers)
        return workers->Crew_->Develop(engine, on);
    if (engine.FillsView) {
        AreaFill fill = TakeFillChunk(engine, on.Back.Width(), on.Back.Height());
        RenderPoints(engine, fill, on);
        return EndFillChunk(engine, fill);
    }
    // An empty span, From equal to To, reports Produced as false, while Finished still comes from
    // TakeChunk.
    const ChunkSpan span = TakeChunk(engine);
    RenderPoints(engine, span.From, span.To, on);
    return {.Finished = span.Finished, .Produced = span.From < span.To};
}
