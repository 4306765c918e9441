// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/Zoom.h"
#include "toolkit/Raster.h"

#include <cstdint>
#include <string>

// The rules of one picture, developed chunk by chunk: its start, one chunk of points, and the
// texts and sizes that go with it. The window's handlers decide when each runs and show the
// results.

// A new picture from the origin: the point, its colour coordinate, the bounds and the render
// clock reset, the overflow limit worked out afresh for the current table and scale, and the
// first point counted as done.
void ResetPicture(EngineState& engine, std::int64_t now);

struct ChunkResult {
    bool Finished = false; // the picture has reached PointCount
    bool Produced = false; // at least one point was produced
};

// The points of the next chunk, From .. To-1, with PointsDone moved to To: ChunkSize points,
// or the rest of the picture when fewer remain, or none for a picture told to stop
// (PointsDone == PointCount), which is then finished.
struct ChunkSpan {
    int From = 0, To = 0;
    bool Finished = false;
};
ChunkSpan TakeChunk(EngineState& engine);

// A picture that fills its view (FillsView) holds PointCount points in it, the first point
// counted as for every picture, or stops at MostIterations(PointCount) points produced. Its next
// chunk on an area of width x height pixels: at most ChunkSize points, none for a picture told
// to stop; then the chunk's points counted into the picture, which is finished when either
// limit is reached.
AreaFill TakeFillChunk(const EngineState& engine, int width, int height);
ChunkResult EndFillChunk(EngineState& engine, const AreaFill& fill);
// Whether the picture has all its points: PointCount of them, or for a picture that fills its
// view, as many as its iterations' limit brings.
bool PictureComplete(const EngineState& engine);

// How far the picture has come, of PointCount: the points done, or for a picture that fills its
// view, of the points in it and of the iterations whichever has come further.
int ProgressOf(const EngineState& engine);

// The points a renderer tick produces, from how long the start-up took: a slow machine gets
// small chunks, so that the window keeps answering while a picture develops.
int ChunkSizeFromStartup(std::int64_t startup_ms);

// "0,5310" for 531 ms.
std::string ElapsedText(std::int64_t elapsed_ms);
