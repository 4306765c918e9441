// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "toolkit/Raster.h"

#include <string>

// A big copy of the picture on screen under way. The copy develops apart from everything the
// window shows: its own engine, bitmap and counts, freed once its image is on the clipboard.
// It starts afresh with each copy.
struct BigCopyState {
    int Factor = 0;        // the copy under way is Factor times the area's size; 0 for none
    bool Encoding = false; // developed, its PNG being made
    ::Look Look;           // the picture's look, in which the copy develops too
    // What the copy carries: the picture's text as the copy started, whatever the picture on
    // screen has become by the time the copy is done (a new tone, a preview in its place).
    std::string Text;
    // Once developed, a copy in a grid is shown in bands of rows: -1 before, the rows shown
    // so far after.
    int ShownRows = -1;
    EngineState Engine;
    tk::Raster Image;
    LookGrid Grid;             // empty unless the look needs one
    bool ShowsOnGauge = false; // the gauge shows the copy's progress, not a picture's
    int GaugeProgress = 0;     // what the gauge showed of the picture before the copy
    std::string GaugeText;
};
