// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Picture.h"
#include "engine/Zoom.h"
#include "ui/App.h"
#include "ui/Captions.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <cmath>
#include <string>

// Zoom and pan. Every change of the view starts a new picture in it: while the wheel turns or
// the drag goes on, a preview is developed in the new view, at most one a display frame, and
// once the pointer has rested the picture itself follows, as "Проявить" develops it.

namespace {

// How long the pointer rests before the picture of the new view starts: a wheel turned by hand
// gives its notches closer together than this.
constexpr std::int64_t RestMs = 250;

// An arrow pans by this share of the drawing area's side, one pixel with Shift.
constexpr double ArrowPanShare = 0.1;

// The view is the user's to change while a picture is on the screen, and neither a run nor a
// drag of a map is under way.
bool ViewChangeable(const App& app) {
    return app.Form.PaintBox1_list.Visible() && app.Screen.Started && !app.Run.ContinuousOn &&
           !app.Run.ContinuousRunning && !app.Collage.Dragging;
}

// The attractor the limits are measured on: the picture on the screen, or the one developing.
PictureBounds AttractorBounds(const App& app) {
    return app.Screen.Finished ? app.Screen.Bounds : BoundsOf(app.Engine);
}

// The new view becomes the user's. A picture of "Проявить" still developing ends at its next
// tick, and the view is the engine's once it has; a preview follows at the next frame.
void ChangeView(App& app, const PictureView& to) {
    ViewState& view = app.View;
    if (!view.Zoomed) {
        view.Fitted = ViewOf(app.Engine);
        view.Zoomed = true;
    }
    view.View = to;
    view.Preview.Due = view.PictureDue = true;
    view.ChangedAt = app.Now();
    if (app.Picture.InProgress() && app.Run.DevelopStarted)
        app.Picture.Stop();
    TakeUserView(app);
    app.Form.Label1_mashtab.SetCaption(ViewScaleCaption(to.Scale));
    // The maps belong to the picture on screen, which goes.
    RefreshCollage(app);
    DescribePicture(app);
    WakeEditTimer(app);
}

// One zoom by `factor` about the canvas point `at`; false, with a note, past the limits.
bool ZoomBy(App& app, PlanePoint at, double factor) {
    const PictureView to = ZoomAt(ShownView(app), at, factor);
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    const ZoomCheck check =
        CheckScale(to.Scale, LimitsOf(AttractorBounds(app), area.Width(), area.Height()));
    if (check != ZoomCheck::Allowed) {
        app.Form.Window.ShowNote(
            std::string(check == ZoomCheck::TooDeep ? Texts::ZoomTooDeep : Texts::ZoomTooFar));
        return false;
    }
    ChangeView(app, to);
    return true;
}

void ZoomNotches(App& app, int notches, PlanePoint at) {
    if (!ViewChangeable(app))
        return;
    const double factor = notches > 0 ? ZoomStep : 1 / ZoomStep;
    for (int n = 0; n < std::abs(notches) && ZoomBy(app, at, factor); ++n) {
    }
}

void PanTo(App& app, int x, int y) {
    ViewState& view = app.View;
    ChangeView(app, PanBy(view.PressView, x - view.PressedAt.X, y - view.PressedAt.Y));
}

// The preview is the picture to come, from a copy of the engine: the same view, table and
// generator.
void StartZoomPreview(App& app) {
    ViewState& view = app.View;
    // A preview of the collage's stands for the view on screen, which goes now.
    CollagePictureStarted(app);
    if (!view.EarlierKept) {
        view.EarlierKept = true;
        view.Earlier = app.BackBuffer;
        view.EarlierRecord = app.Screen;
    }
    BeginPreview(app, view.Preview, app.Engine);
}

} // namespace

void PaintBox1_listMouseWheel(App& app, int notches, int x, int y) {
    // The pointer stands for the middle of the pixel under it.
    ZoomNotches(app, notches, {x + 0.5, y + 0.5});
    // A pan under way goes on from the zoomed view.
    ViewState& view = app.View;
    if (view.Panning) {
        view.PressedAt = {double(x), double(y)};
        view.PressView = view.View;
    }
}

bool ViewMouseDown(App& app, tk::MouseButton button, int x, int y) {
    ViewState& view = app.View;
    const bool pans =
        button == tk::MouseButton::Middle || (button == tk::MouseButton::Left && view.SpaceHeld);
    if (!pans || view.Panning || !ViewChangeable(app))
        return false;
    view.Panning = true;
    view.PanButton = button;
    view.PressedAt = {double(x), double(y)};
    view.PressView = ShownView(app);
    return true;
}

bool ViewMouseMove(App& app, int x, int y) {
    if (!app.View.Panning)
        return false;
    PanTo(app, x, y);
    return true;
}

bool ViewMouseUp(App& app, tk::MouseButton button, int x, int y) {
    ViewState& view = app.View;
    if (!view.Panning || button != view.PanButton)
        return view.Panning;
    view.Panning = false;
    // A release where the press was leaves the view as it was.
    if (x != int(view.PressedAt.X) || y != int(view.PressedAt.Y) || ViewChangePending(app))
        PanTo(app, x, y);
    return true;
}

bool ViewKeyDown(App& app, tk::BoxKey key, bool shift) {
    ViewState& view = app.View;
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    const PlanePoint middle = {area.Width() * 0.5, area.Height() * 0.5};
    switch (key) {
    case tk::BoxKey::Space:
        view.SpaceHeld = true;
        return true;
    case tk::BoxKey::ZoomIn:
    case tk::BoxKey::ZoomOut:
        ZoomNotches(app, key == tk::BoxKey::ZoomIn ? 1 : -1, middle);
        return ViewChangeable(app);
    case tk::BoxKey::Home:
        FitViewClick(app);
        return true;
    case tk::BoxKey::Left:
    case tk::BoxKey::Right:
    case tk::BoxKey::Up:
    case tk::BoxKey::Down: {
        // While the maps are shown the arrows are theirs, a map selected or not.
        if (CollageShown(app) || !ViewChangeable(app))
            return false;
        const double step_x = shift ? 1 : std::round(area.Width() * ArrowPanShare);
        const double step_y = shift ? 1 : std::round(area.Height() * ArrowPanShare);
        // The view moves the way the arrow points, and the picture the other way.
        const double dx = key == tk::BoxKey::Left ? step_x : key == tk::BoxKey::Right ? -step_x : 0;
        const double dy = key == tk::BoxKey::Up ? step_y : key == tk::BoxKey::Down ? -step_y : 0;
        ChangeView(app, PanBy(ShownView(app), dx, dy));
        return true;
    }
    case tk::BoxKey::Tab:
    case tk::BoxKey::BackTab:
        return false;
    }
    return false;
}

void ViewKeyUp(App& app, tk::BoxKey key) {
    if (key == tk::BoxKey::Space)
        app.View.SpaceHeld = false;
}

// The fit's picture follows at once: there is no pointer to wait for.
void FitViewClick(App& app) {
    ViewState& view = app.View;
    if (!view.Zoomed || !ViewChangeable(app))
        return;
    ForgetViewChange(app);
    ReturnToFit(app);
    view.PictureDue = true;
    view.ChangedAt = app.Now() - RestMs;
    if (app.Picture.InProgress()) {
        if (app.Run.DevelopStarted)
            app.Picture.Stop();
    } else {
        // The scale of the picture that follows, as a zoom shows its own at once.
        app.Form.Label1_mashtab.SetCaption(ScaleCaption(view.Fitted.Scale));
    }
    RefreshCollage(app);
    DescribePicture(app);
    WakeEditTimer(app);
}

bool ViewHasWork(const App& app) {
    return ViewChangePending(app) || app.View.DescriptionDue;
}

void ViewTick(App& app) {
    ViewState& view = app.View;
    tk::PaintBox& area = app.Form.PaintBox1_list;
    if (view.DescriptionDue) {
        view.DescriptionDue = false;
        DescribePicture(app);
    }
    // A run has taken the drawing area over; a picture in progress ends first, and the view is
    // the engine's once it has.
    if (app.Run.ContinuousOn || app.Run.ContinuousRunning || !area.Visible()) {
        ForgetViewChange(app);
        return;
    }
    if (app.Picture.InProgress())
        return;
    if (view.Preview.Due && !area.PresentationPending())
        StartZoomPreview(app);
    if (view.Preview.InProgress())
        TickPicture(app, view.Preview);
    if (view.PictureDue && !view.Panning && app.Now() - view.ChangedAt >= RestMs) {
        ForgetViewChange(app);
        Button1_StartClick(app);
    }
}
