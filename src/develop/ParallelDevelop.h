// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/Develop.h"
#include "develop/DrawnOn.h"
#include "engine/EngineState.h"
#include "engine/Picture.h"

#include <cstdint>
#include <memory>
#include <span>

// How the workers of ParallelDevelop (develop/Develop.h) keep the promise written there. They
// develop the stretches of the chunks ahead (Stretch.h); each tick waits for its chunk's
// stretches and takes them in order, each one only if it begins exactly where the picture
// stands, and draws any other itself with the loop. The caller draws nothing that a worker would
// have: which stretches come from the workers does not depend on how quickly the threads are
// scheduled, unless a worker loses its core for long. Between ticks nothing of the picture is
// touched but by the caller, so a chunk takes the colour of its tick as before, and an edit, a
// refit, a resize or a stop between two ticks is seen at the next one: the workers' stretches no
// longer follow it, and are dropped.
//
// Where the processor has the vectors, a worker takes up to four stretches at once, of any
// picture in any look, and develops them side by side in lanes (DevelopInLanes), each exactly
// what it would have developed alone.
//
// The workers are started at the first large chunk and sleep on a condition variable while
// there is nothing to develop.
class WorkerCrew {
public:
    using Settings = ParallelDevelop::Settings;
    using Tally = ParallelDevelop::Tally;

    // Reads `config` and counts into `tally`, both its owner's.
    WorkerCrew(const Settings& config, Tally& tally);
    ~WorkerCrew();
    WorkerCrew(const WorkerCrew&) = delete;
    WorkerCrew& operator=(const WorkerCrew&) = delete;

    // DevelopChunk's chunk with the workers' help where it gains, for a picture that fills its
    // view too: its chunk of iterations in stretches, each keeping what landed.
    ChunkResult Develop(EngineState& engine, const DrawnOn& on);

    void Abandon();

private:
    struct Job;
    struct Pool;
    struct Drawing;

    // The points, or a filled picture's iterations, From .. To-1 of a tick.
    struct Span {
        std::int64_t From = 0, To = 0;
    };

    ChunkResult DevelopFilledChunk(EngineState& engine, const Drawing& drawing);
    // The span's stretches in order: `take(stretch, plan)` takes the state after one a worker
    // developed that follows, or gives nothing where the loop must draw it from the state it
    // follows; `loop(plan)` draws one the loop's way. Each returns whether the picture is
    // complete, which ends the tick there. The pixels and counts of the stretches taken are
    // merged together, on every thread, before the loop draws and at the end of the span.
    template <class Loop, class Take>
    void DevelopSpan(EngineState& engine, const Span& span, const Drawing& drawing,
                     const Loop& loop, const Take& take);
    // The pixels and counts of the stretches `taken`, in their order, band by band on the
    // workers and the caller together.
    void MergeTaken(Job& job, const EngineState& engine, const Drawing& drawing,
                    std::span<const int> taken);
    bool JobGoesOn(const EngineState& engine, const Span& span, const Drawing& drawing) const;
    Job* StartJob(const EngineState& engine, const Span& span, const Drawing& drawing);
    bool StartWorkers();

    const Settings& Config;
    Tally& Tally_;
    std::unique_ptr<Pool> Pool_;
};
