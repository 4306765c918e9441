// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/Develop.h"
#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/Picture.h"
#include "toolkit/Raster.h"

#include <chrono>
#include <cstdint>
#include <memory>

// Develops the chunks of a large picture on every core, each chunk exactly as DevelopChunk
// draws it, or DevelopLookChunk in a look: the same pixels or counts, the same bounds and
// warning, the same point, map, last pixel, generator and colour coordinate after it. Workers
// develop the stretches of the chunks ahead (Stretch.h); each tick waits for its chunk's stretches
// and takes them in order, each one only if it begins exactly where the picture stands, and draws
// any other itself with the loop. The caller draws nothing that a worker would have: which
// stretches come from the workers does not depend on how quickly the threads are scheduled, unless
// a worker loses its core for long. Between ticks nothing of the picture is touched but by the
// caller, so a chunk takes the colour of its tick as before, and an edit, a refit, a resize or a
// stop between two ticks is seen at the next one: the workers' stretches no longer follow it, and
// are dropped.
//
// Where the processor has the vectors, a worker takes up to four stretches of a filled view, or
// of a plain picture, at once and develops them side by side in lanes (DevelopInLanes), each
// exactly what it would have developed alone.
//
// The workers are started at the first large chunk and sleep on a condition variable while
// there is nothing to develop.
class ParallelDevelop {
public:
    struct Settings {
        // Worker threads; 0 keeps every chunk on the caller's loop.
        int Workers = DefaultWorkers();
        // The fewest points a stretch holds: a chunk of fewer than two stretches is drawn by
        // the loop alone. Handing a stretch over and merging its pixels costs less than the
        // points it spares the loop from about this many on.
        int LeastStretch = 30000;
        // The fewest points a picture must have left for the workers to take part: they
        // take a while to wake, which only a longer picture repays.
        int LeastPicture = 500000;
        // The draws a worker takes from its guess before its stretch begins: more than the
        // steps a contracting table needs to bring two points together bit for bit.
        int WarmUp = 4096;
        // How long a tick waits for a stretch that does not move on: a worker takes a stretch
        // soon after the one before, and counts a block of points about every third of a
        // millisecond, so one that does neither for this long has lost its core to something
        // else, and the tick draws it itself. With no wait, every stretch not ready the moment
        // its tick comes to it is drawn by the tick, as on a machine under load.
        std::chrono::microseconds LongestStall = std::chrono::milliseconds(20);
    };

    // What became of the stretches, for the benchmark and the tests.
    struct Tally {
        long long Taken = 0;     // developed by a worker and taken into the picture as it was,
                                 // or, the one within which a view fills, drawn by the loop
                                 // from the state the worker showed to be the picture's
        long long Redrawn = 0;   // developed by a worker from a guess that did not meet the
                                 // picture's path, and drawn again by the loop
        long long DrawnHere = 0; // drawn by the caller's loop: no worker brought it forward
                                 // for a while, or the workers had stopped
    };

    ParallelDevelop();
    explicit ParallelDevelop(Settings settings);
    ~ParallelDevelop();
    ParallelDevelop(const ParallelDevelop&) = delete;
    ParallelDevelop& operator=(const ParallelDevelop&) = delete;

    // DevelopChunk's rules, drawn with the workers' help where it gains, for a picture that
    // fills its view too: its chunk of iterations in stretches, each keeping what landed.
    ChunkResult DevelopChunk(EngineState& engine, tk::Raster& screen, tk::Raster& back);
    // DevelopLookChunk's rules (Picture.h) the same way: the same pixels, or the same counts
    // and colour sums in the grid, and the same state after them, colour coordinate and all.
    ChunkResult DevelopLookChunk(EngineState& engine, const Look& look, LookGrid& grid,
                                 tk::Raster& screen, tk::Raster& back);

    // The workers drop the picture they develop ahead, if any, and sleep.
    void Abandon();

    // Read when a picture's workers start; Workers when the threads start, at the first
    // large chunk; LongestStall at every wait.
    Settings Config;
    const Tally& Counts() const { return Tally_; }

    // One worker for each core; none on a machine with one core, where a worker would only
    // take turns with the caller.
    static int DefaultWorkers();

private:
    struct Job;
    struct Pool;
    struct Drawing;

    // The points, or a filled picture's iterations, From .. To-1 of a tick.
    struct Span {
        std::int64_t From = 0, To = 0;
    };

    ChunkResult DevelopFilledChunk(EngineState& engine, const Drawing& drawing);
    // The span's stretches in order: `merge(stretch, plan)` takes in one a worker developed that
    // follows, `loop(plan)` draws one the loop's way; either returns whether the picture is
    // complete, which ends the tick there.
    template <class Loop, class Merge>
    void DevelopSpan(EngineState& engine, const Span& span, const Drawing& drawing,
                     const Loop& loop, const Merge& merge);
    bool JobGoesOn(const EngineState& engine, const Span& span, const Drawing& drawing) const;
    Job* StartJob(const EngineState& engine, const Span& span, const Drawing& drawing);
    bool StartWorkers();

    std::unique_ptr<Pool> Pool_;
    Tally Tally_;
};
