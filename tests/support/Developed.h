// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/Develop.h"
#include "engine/EngineState.h"

// The rest of the picture whose state is `e`, from where it stands to its end, through the front
// door, in chunks of ChunkSize (the whole rest at once when the engine has none yet).
inline void DevelopRest(EngineState& e, const DrawnOn& on, ParallelDevelop* workers = nullptr) {
    if (e.ChunkSize < 1)
        e.ChunkSize = e.PointCount;
    while (!DevelopChunk(e, on, workers).Finished) {
    }
}
