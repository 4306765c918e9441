// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/TableText.h"
#include "engine/Collage.h"
#include "engine/EngineState.h"
#include "engine/Look.h"

#include <string>

// The picture on screen, kept once: set where a picture starts and where it finishes, and read
// by everyone who needs it (the collage's overlay and drags, the preview, the copies). The
// view is refitted right after a picture, so its view and bounds are kept here.
struct ScreenPicture {
    bool Started = false;  // a picture has started since the program did
    bool Finished = false; // and one has been finished
    // The engine at the first point of what the drawing area shows: the picture's, or a
    // preview's (the collage's of a table being edited, a zoom's of a view to come), which stands
    // there in the picture's place until the next picture starts. What a copy carries, and what
    // a big copy develops again. The bounds and view below stay the finished picture's.
    EngineState Start;
    ::Look Look;   // the look it is drawn in; a preview of it has the same
    ::Look Chosen; // the look chosen for it, which the memory may have made simpler
    // The look chosen since has more than its counts can show (RetonedLook): a colouring, a
    // palette or a smoothing of its own, which the next picture will have.
    bool LookBehind = false;
    PictureBounds Bounds; // the finished picture's points
    PictureView View;     // and the view they were drawn in
};

// The text every copy of the drawing area carries, and a paste of it brings back: the table,
// point count and colour that drew its pixels, and the look they were drawn in. The fields may
// hold another table by now; "Копировать таблицу" copies theirs.
inline std::string CopiedText(const ScreenPicture& screen) {
    return FormatTableText(screen.Start, screen.Look);
}
