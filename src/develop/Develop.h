// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/DrawnOn.h"
#include "engine/EngineState.h"
#include "engine/Picture.h"

#include <chrono>
#include <cstdint>
#include <memory>

// The front door of develop/: a picture develops chunk by chunk through DevelopChunk, whoever
// asks (the window, its previews, a big copy, the tools, the tests and the benchmarks), with or
// without the workers, and nothing else of develop/ is needed to draw one.
//
// The promise. Every route a chunk may take (the loop alone or the workers, a worker's stretch
// on its own or side by side in lanes; plain or in any look; a range of points or a view that
// fills) leaves the same pixels on the screen and in the back buffer, the same counts (the
// picture's points done and iterated, the grid's points) and grid cells (hits and colour sums),
// and the same state after it, bit for bit: the point, the map in use, the generator, the last
// pixel, the bounds, the overflow warning and the colour coordinate. Which route a chunk takes
// is the machine's business and shows nowhere else. Every other header of develop/ that draws
// points keeps this promise and says so by pointing here; tests/support/Developed.h checks
// it for every route.

class WorkerCrew;
class BandCrew;

// The workers that develop a large picture's chunks ahead on every core, for DevelopChunk to
// take in (how, develop/ParallelDevelop.h). They hold one picture at a time: a chunk of another
// drops the one they develop ahead.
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
        // The fewest cells a show of a grid's rows (ShowGrid) must have for the workers to show
        // it in bands: waking them costs more than a small show.
        std::int64_t LeastShownCells = std::int64_t(1) << 20;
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

    // The workers drop the picture they develop ahead, if any, and sleep.
    void Abandon();

    // Read when a picture's workers start; Workers when the threads start, at the first
    // large chunk; LongestStall at every wait.
    Settings Config;
    const Tally& Counts() const { return Tally_; }

    // One worker for each core the program may run on; none on a machine with one core, where
    // a worker would only take turns with the caller.
    static int DefaultWorkers();

private:
    friend ChunkResult DevelopChunk(EngineState& engine, const DrawnOn& on,
                                    ParallelDevelop* workers);
    friend void ShowGrid(const LookGrid& grid, const Look& look, tk::Color point,
                         tk::Raster& raster, int from, int to, ParallelDevelop* workers);
    Tally Tally_;
    std::unique_ptr<WorkerCrew> Crew_;
    // The threads that show a grid's rows in bands (ShowGrid), apart from the stretches' so that
    // a picture's stretches developed ahead are not dropped for it; made at the first large show.
    std::unique_ptr<BandCrew> Bands_;
};

// Develops the next chunk of the picture whose state is `engine` on what `on` names, by the
// picture's rules (engine/Picture.h): ChunkSize points from PointsDone, or the rest when fewer
// remain; for a picture that fills its view, a chunk of at most ChunkSize iterations that ends
// where the view is full; for a stopped picture none, and it is finished. Given `workers`, they
// develop the chunks ahead where that gains; without, the caller's loop draws alone. Whether
// the chunk is a range or a fill, and in which look, is settled once for the chunk, and the
// loop over its points is the one for that kind.
ChunkResult DevelopChunk(EngineState& engine, const DrawnOn& on,
                         ParallelDevelop* workers = nullptr);

// Rows from .. to-1 of `raster` shown from `grid` in `look`, over the look's background, as
// engine/Tone.h's ShowLook shows them, `point` being the colour of a single-coloured picture.
// Given `workers`, rows enough for it are shown in bands side by side on every core, from one
// exposure worked out first: the same pixels as the rows shown at once, since each band is shown
// from the rows around it as the whole is. The caller shows a band too, and waits for the rest.
void ShowGrid(const LookGrid& grid, const Look& look, tk::Color point, tk::Raster& raster, int from,
              int to, ParallelDevelop* workers = nullptr);
