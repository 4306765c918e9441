// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/PictureInFlight.h"

#include <string>

// A big copy of the picture on screen under way. The copy develops apart from everything the
// window shows, a picture in flight with its own engine, bitmap and counts in the look of the
// picture on screen, freed once its image is on the clipboard. It starts afresh with each copy.
struct BigCopyState {
    int Factor = 0;        // the copy under way is Factor times the area's size; 0 for none
    bool Encoding = false; // developed, its PNG being made
    // What the copy carries: the picture's text as the copy started, whatever the picture on
    // screen has become by the time the copy is done (a new tone, a preview in its place).
    std::string Text;
    PictureInFlight Picture;
    bool ShowsOnGauge = false; // the gauge shows the copy's progress, not a picture's
    int GaugeProgress = 0;     // what the gauge showed of the picture before the copy
    std::string GaugeText;
};
