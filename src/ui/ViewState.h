// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Collage.h"
#include "engine/EngineState.h"
#include "engine/Look.h"
#include "toolkit/PaintBox.h"
#include "toolkit/Raster.h"
#include "ui/PictureInFlight.h"
#include "ui/ScreenPicture.h"

#include <cstdint>

// The view of the drawing area while the user zooms and pans. Until the first zoom the view is
// the program's fit, as it always was; from then on it is the user's: the refit after a picture
// and the fit after a commit leave it alone and only note what they would have set, which
// "Вписать" brings back, and its pictures fill it (engine/Picture.h). A continuous run, undo, a
// paste and the examples go back to the fit.
struct ViewState {
    bool Zoomed = false;
    PictureView View;   // the user's, while Zoomed
    PictureView Fitted; // the view the program's fits have set meanwhile

    // A zoom or a pan under way: while it goes on a preview of the new view, due again with
    // each change and at most one a display frame; the picture itself once the pointer has
    // rested. Every preview starts from a copy of the engine, so the program's own generator is
    // left where it was.
    PictureInFlight Preview;
    bool PictureDue = false;    // the picture in the new view is still to start
    std::int64_t ChangedAt = 0; // when the view last changed
    // The picture on screen, kept when the first preview of a change draws over it: undo, a
    // paste or an example give the change up, and the drawing area shows it again. Its pixels,
    // a copy of the back buffer, and its record, which each preview takes over; not the counts
    // of a picture in a grid, which may be hundreds of megabytes: the picture put back has none.
    bool EarlierKept = false;
    tk::Raster Earlier;
    ScreenPicture EarlierRecord;
    // The view given up, the caption set for the picture on screen: its description follows.
    bool DescriptionDue = false;

    // A drag that pans, with the middle button or with the left one while Space is held: the
    // button, where it was pressed and the view then.
    bool Panning = false;
    tk::MouseButton PanButton = tk::MouseButton::Middle;
    PlanePoint PressedAt;
    PictureView PressView;
    bool SpaceHeld = false; // on the drawing area, which has the focus
};
