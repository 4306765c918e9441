// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Collage.h"
#include "engine/EngineState.h"
#include "ui/PictureInFlight.h"

#include <cstdint>
#include <string>

// The maps drawn over the picture, each as the image of the picture's bounding rectangle, and
// dragged there. The overlay belongs to the finished picture on screen (App::Screen), in the
// view it was developed in.
struct CollageState {
    bool On = false; // the user wants the overlay
    // The overlay is over the picture on screen, as CollageShown() said when it was last
    // refreshed; a map too thin to draw is left out of it.
    bool Shown = false;
    int Selected = 0; // the row the arrow keys move, 0 for none
    // What a screen reader hears of the selected map, kept with the overlay it describes.
    std::string Description;
    int Highlighted = 0; // the row whose fields show their map's tint, 0 for none

    // A drag from press to release: what the pointer took hold of, where, and the map and
    // table it started from. While it lasts the view stays that of the picture on screen.
    bool Dragging = false;
    CollageHit Grip;
    PlanePoint PressedAt;
    Coefficients StartMap;
    TransformTable StartTable;

    // The undo step that arrow-key moves of the selected map go on merging into; 0 when the
    // next press starts a new one.
    std::uint32_t KeyGesture = 0;

    // The picture of the table being edited, due again with each change and at most one a
    // display frame, developed in the picture's view from copies of the engine's state and
    // generator, so the program's own draws are left as they were. Every preview of one drag
    // starts from the generator, last map and last pixel of the press (a key move's, from those
    // after its commit), kept in StartEngine: the same table gives the same preview however the
    // pointer's moves fell between the ticks.
    PictureInFlight Preview;
    EngineState StartEngine;
};
