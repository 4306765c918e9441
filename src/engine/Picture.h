// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"

#include <cstdint>
#include <string>

// The rules of counting and ending one picture, developed chunk by chunk: its start, its next
// chunk, the view that fills, the iterations' cap, its end and its stop, and the texts and sizes
// that go with it. Every route that develops a picture (develop/Develop.h) counts by these
// rules and by no others; the window's handlers decide when each runs and show the results.

// A new picture from the origin: the point, its colour coordinate, the bounds and the render
// clock reset, the overflow limit worked out afresh for the current table and scale, the first
// point counted as done, and the words of a deep view let go.
void ResetPicture(EngineState& engine, std::int64_t now);

// "Остановить", and whatever else ends a picture before its end: it finishes at its next chunk,
// which produces no point, whether it counts a range of points or fills its view.
void StopPicture(EngineState& engine);

struct ChunkResult {
    bool Finished = false; // the picture is complete, or was stopped
    bool Produced = false; // at least one point was produced
};

// The points of the next chunk, From .. To-1, with PointsDone moved to To: ChunkSize points,
// or the rest of the picture when fewer remain, or none for a stopped picture, which is then
// finished.
struct ChunkSpan {
    int From = 0, To = 0;
    bool Finished = false;
};
ChunkSpan TakeChunk(EngineState& engine);

// A picture in a view of the user's fills it (FillsView): its point count counts the points that
// land in the view, the first point among them as for every picture, and it develops until the
// view is full, or until this many times as many points have been iterated, whichever comes
// first. From DeepZoom times the fitted view's scale on, each iteration is a sample drawn from
// the view's words (engine/DeepView.h), and the same rules count the samples that land.
inline constexpr int FillIterationsPerPoint = 1000;
inline std::int64_t MostIterations(int point_count) {
    return std::int64_t(FillIterationsPerPoint) * point_count;
}

// The one rule of "full": a view that wants `wanted` more points is full once `landed` of them
// have landed. The point loop asks it after each point that lands, a chunk when it ends, and the
// workers of each stretch they take in, so that all three end a picture at the same point.
inline bool ViewFull(int landed, int wanted) {
    return landed >= wanted;
}

// One chunk of a picture that fills its view, as the point loop runs it: at most Budget points,
// only those that land on the Width x Height pixels of the area drawn counted in Landed, and
// none after the one with which the view is full (Wanted of them landed).
struct AreaFill {
    static constexpr bool Fills = true;
    double Width = 0, Height = 0;
    int Budget = 0; // the points the chunk may iterate
    int Wanted = 0; // the points the view still wants
    int Iterated = 0, Landed = 0;
};
// The loop of a picture with no view to fill: every point drawn, as ever.
struct NoFill {
    static constexpr bool Fills = false;
};

// The next chunk of a picture that fills its view, on an area of width x height pixels: at most
// ChunkSize points, and no more than the iterations' cap leaves; none for a stopped or full
// picture. Then the chunk's points counted into the picture, which is finished when it is full
// or has reached the cap.
AreaFill TakeFillChunk(const EngineState& engine, int width, int height);
ChunkResult EndFillChunk(EngineState& engine, const AreaFill& fill);

// Whether the picture has all its points: PointCount of them, or for a picture that fills its
// view, a full view or as many as its iterations' cap brings.
bool PictureComplete(const EngineState& engine);

// How far the picture has come, of PointCount: the points done, or for a picture that fills its
// view, of the points in it and of the iterations whichever has come further.
int ProgressOf(const EngineState& engine);

// The points a renderer tick produces, from how long the start-up took: a slow machine gets
// small chunks, so that the window keeps answering while a picture develops.
int ChunkSizeFromStartup(std::int64_t startup_ms);

// "0,5310" for 531 ms.
std::string ElapsedText(std::int64_t elapsed_ms);
