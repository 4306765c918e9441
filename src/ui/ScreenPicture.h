// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Collage.h"
#include "engine/EngineState.h"
#include "engine/Look.h"

// The picture on screen, kept once: set where a picture starts and where it finishes, and read
// by everyone who needs it (the collage's overlay and drags, the preview, the big copy). The
// view is refitted right after a picture, so its view and bounds are kept here.
struct ScreenPicture {
    bool Started = false;  // a picture has started since the program did
    bool Finished = false; // and one has been finished
    EngineState Start;     // the engine at the picture's first point: what a copy develops again
    ::Look Look;           // the look it is drawn in; a preview of it has the same
    ::Look Chosen;         // the look chosen for it, which the memory may have made simpler
    PictureBounds Bounds;  // the finished picture's points
    PictureView View;      // and the view they were drawn in
};

// How far a picture in a grid has been shown: a renderer tick shows a band of its rows, from the
// top again after the last one, and once all its points are in, one more pass from the top ends
// the picture shown whole.
struct GridBands {
    int Next = 0;         // the first row of the next band
    bool Closing = false; // the points are all in, and the pass under way is the last
};
