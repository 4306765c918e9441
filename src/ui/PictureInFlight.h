// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/GridBands.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/Picture.h"
#include "toolkit/Raster.h"

#include <cstdint>

// A picture in flight: one picture that develops chunk by chunk, a tick at a time, by the rules of
// engine/Picture.h. The picture on screen, the zoom's preview, the collage's preview and a big
// copy are each one of these; another (a variant, a frame) is another instance with its own way
// of ticking, not another state machine. It begins, takes its ticks (TickPicture, ui/Hooks.h),
// and ends with the tick that finishes it, or at once when it is dropped. Whether a picture is
// developing is asked of it, never of the timer that ticks it.
//
// The picture on screen develops in the program's own engine (App::Engine), whose generator is
// the one generator; every other develops in a copy, so that the program's draws are left as
// they were.
class PictureInFlight {
public:
    // Where it is drawn and how it takes its ticks, fixed when it begins.
    struct Way {
        // On the drawing area, in the look of the record of the picture on screen (App::Screen),
        // whose place it takes, and into the area's grid; or apart from the window, on a bitmap,
        // in a look and into a grid of its own.
        bool OnDrawingArea = true;
        // The workers develop its chunks ahead: the picture on screen's alone, since they hold
        // one picture at a time.
        bool Workers = false;
        // A chunk into a grid has at most this many points: a point there costs several plain
        // ones.
        int MostGridPoints = 0;
        // A picture watched as it develops takes one chunk a tick, and shows a band of its grid
        // with each. One nobody watches (a copy) takes chunks until it has worked BudgetMs, or
        // has taken MostChunks under a clock that does not move, and shows its grid once its
        // points are all in.
        bool Watched = true;
        int MostChunks = 1;
        std::int64_t BudgetMs = 0;
    };

    Way How;
    EngineState Engine;
    GridBands Bands;
    // A preview wants to begin again at the next display frame, once the last one has been on
    // screen.
    bool Due = false;
    // Apart from the window: its bitmap, look and grid, the grid empty unless the look needs one.
    tk::Raster Image;
    ::Look Look;
    LookGrid Grid;

    bool InProgress() const { return Running_; }

    // It begins from Engine as it stands, with its bands from the top.
    void Begin(const Way& way);
    // "Остановить", and whatever else ends it before its end: it finishes at its next tick,
    // drawing nothing more. One that fills its view keeps the count it had in it, for its gauge
    // to show where it stopped.
    void Stop();
    // It is over at once, and nothing more of it is drawn: a preview given up, a copy dropped.
    void Drop();
    // What its tick came to: a point produced after a stop (a raised count) forgets the stop,
    // and the tick that finishes it ends it.
    void Ticked(const ChunkResult& tick);

private:
    bool Running_ = false;
    int StoppedAt_ = 0; // told to stop: the points it had then; 0 otherwise
};
