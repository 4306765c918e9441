// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Density.h"
#include "engine/EngineState.h"
#include "toolkit/Raster.h"

#include <cstdint>
#include <string>

// A big copy of the picture on screen under way. The copy develops apart from everything the
// window shows: its own engine, bitmap and counts, freed once its image is on the clipboard.
// It starts afresh with each copy.
struct BigCopyState {
    int Factor = 0;        // the copy under way is Factor times the area's size; 0 for none
    bool Shaded = false;   // the picture it copies was shaded, and so is the copy
    bool Encoding = false; // developed, its PNG being made
    // Once developed, a shaded copy is shaded in bands of rows: first its most-hit pixel is
    // looked for, then its rows shaded. -1 before, the rows done so far in each pass.
    int CountedRows = -1, ShadedRows = 0;
    std::uint32_t MostHits = 0;
    EngineState Engine;
    tk::Raster Image;
    HitCounts Hits;
    bool ShowsOnGauge = false;           // the gauge shows the copy's progress, not a picture's
    int GaugeMax = 0, GaugeProgress = 0; // what the gauge showed before the copy
    std::string GaugeText;
};
