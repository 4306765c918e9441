// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Picture.h"

#include "engine/Iteration.h"
#include "engine/NumberText.h"
#include "engine/Truncate.h"

#include <algorithm>

void ResetPicture(EngineState& engine, std::int64_t now) {
    engine.CurX = 0;
    engine.CurY = 0;
    engine.ColourCoordinate = 0;
    engine.MinX = 0;
    engine.MaxX = 1e-11;
    engine.MinY = 0;
    engine.MaxY = 1e-11;
    engine.RenderStartClock = now;
    ComputeOverflowLimit(engine);
    engine.OverflowWarning = false;
    engine.PointsDone = 1;
    engine.PointsIterated = 1;
    // A deep picture finds its words at its first chunk, and its chaos game settles there.
    engine.Words.reset();
}

void StopPicture(EngineState& engine) {
    engine.PointsDone = engine.PointCount;
}

ChunkSpan TakeChunk(EngineState& engine) {
    ChunkSpan span{.From = engine.PointsDone};
    // Widened: a count near the top of its range plus a large chunk must not wrap.
    const long long end = (long long)engine.PointsDone + engine.ChunkSize;
    if (end > engine.PointCount) {
        engine.PointsDone = engine.PointCount;
        span.Finished = true;
    } else {
        engine.PointsDone = int(end);
    }
    span.To = engine.PointsDone;
    return span;
}

AreaFill TakeFillChunk(const EngineState& engine, int width, int height) {
    AreaFill fill{.Width = double(width), .Height = double(height)};
    // Stopped, or full.
    if (ViewFull(engine.PointsDone, engine.PointCount))
        return fill;
    const std::int64_t left = MostIterations(engine.PointCount) - engine.PointsIterated;
    fill.Budget = int(std::clamp<std::int64_t>(left, 0, engine.ChunkSize));
    fill.Wanted = engine.PointCount - engine.PointsDone;
    return fill;
}

ChunkResult EndFillChunk(EngineState& engine, const AreaFill& fill) {
    engine.PointsDone += fill.Landed;
    engine.PointsIterated += fill.Iterated;
    return {.Finished = PictureComplete(engine), .Produced = fill.Iterated > 0};
}

bool PictureComplete(const EngineState& engine) {
    if (!engine.FillsView)
        return engine.PointsDone >= engine.PointCount;
    return ViewFull(engine.PointsDone, engine.PointCount) ||
           engine.PointsIterated >= MostIterations(engine.PointCount);
}

int ProgressOf(const EngineState& engine) {
    const int done = engine.PointsDone - 1;
    if (!engine.FillsView)
        return done;
    const std::int64_t iterated = engine.PointsIterated / FillIterationsPerPoint;
    return int(std::min<std::int64_t>(std::max<std::int64_t>(done, iterated), engine.PointCount));
}

int ChunkSizeFromStartup(std::int64_t startup_ms) {
    const float seconds = float(double(startup_ms) * 0.001);
    // The chunk for a clock that has not moved is also the largest: without that ceiling a
    // start-up of 1 ms would give 30000000 points a tick, six times more than one of 0 ms,
    // and the window would not answer for a quarter of a second at a time.
    constexpr int LargestChunk = 5000000;
    if (!(seconds > 0))
        return LargestChunk;
    const float points = float((3.0 / double(seconds)) * 10000.0);
    // A chunk of 0 would never let a render finish.
    return std::clamp(TruncateToInt32(double(points)), 1, LargestChunk);
}

// The seconds pass through a single-precision float, as the time text always has, and the
// text is cut to six characters.
std::string ElapsedText(std::int64_t elapsed_ms) {
    const float seconds = float(double(elapsed_ms) * 0.001);
    std::string text = FormatFieldValue(double(seconds));
    if (text.size() > 6)
        text.resize(6);
    return text;
}
