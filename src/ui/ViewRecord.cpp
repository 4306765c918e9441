// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Collage.h"
#include "ui/App.h"
#include "ui/Captions.h"
#include "ui/Hooks.h"

// The view's record: which view the engine develops the next picture in, the fit's or the
// user's. Leaves: they read and set state, and call nothing.

namespace {

// The fit's scale goes with the view: from 16 times it on, a view that fills is drawn from its
// words (engine/DeepView.h).
void SetView(EngineState& engine, const PictureView& view, bool fills, double fitted_scale) {
    engine.Scale = view.Scale;
    engine.OffsetX = view.OffsetX;
    engine.OffsetY = view.OffsetY;
    engine.FillsView = fills;
    engine.FittedScale = fitted_scale;
}

void ForgetEarlierPicture(ViewState& view) {
    view.EarlierKept = false;
    view.Earlier = tk::Raster();
}

// The picture the previews drew over, on the screen and in the back buffer, kept at the top-left
// of an area resized since as a resize keeps it, and its record: the table, count, colour and
// look that drew it, which the previews took over. The counts in the grid are a preview's: they go,
// and the picture put back is re-toned no more than one drawn without a grid.
void PutBackEarlierPicture(App& app) {
    ViewState& view = app.View;
    tk::Raster& back = app.BackBuffer;
    if (back.Width() != view.Earlier.Width() || back.Height() != view.Earlier.Height())
        back.Fill(view.EarlierRecord.Look.Background);
    back.Draw(0, 0, view.Earlier);
    tk::PaintBox& area = app.Form.PaintBox1_list;
    area.Canvas().Draw(0, 0, back);
    area.Invalidate();
    app.Screen = view.EarlierRecord;
    app.Grid = LookGrid();
    ForgetEarlierPicture(view);
}

} // namespace

// The user's view becomes the engine's for the next picture. A picture in progress keeps the
// view it develops in, which its record takes when it ends: the user's comes after it.
void TakeUserView(App& app) {
    if (!app.Picture.InProgress())
        SetView(app.Engine, app.View.View, true, app.View.Fitted.Scale);
}

// The fit has just set the engine's view, and is what "Вписать" brings back. A user's view takes
// its place; a plain picture in progress goes on in the fit, as every picture did, and one that
// fills its view in that view. Once the view is the fit's again, the next picture is plain.
void SettleView(App& app) {
    ViewState& view = app.View;
    EngineState& engine = app.Engine;
    if (view.Zoomed)
        view.Fitted = ViewOf(engine);
    if (app.Picture.InProgress()) {
        if (engine.FillsView)
            SetView(engine, ViewOf(app.Screen.Start), true, app.Screen.Start.FittedScale);
    } else if (view.Zoomed) {
        SetView(engine, view.View, true, view.Fitted.Scale);
    } else {
        engine.FillsView = false;
    }
}

// The fit comes back, at once or, under a picture in progress, with the fit after it; a zoom or
// pan under way is forgotten, and the picture its previews drew over comes back. Nothing starts:
// the caption is the scale of the picture on screen, and the description follows it.
void ReturnToFit(App& app) {
    ViewState& view = app.View;
    if (!view.Zoomed)
        return;
    view.Zoomed = false;
    if (view.EarlierKept)
        PutBackEarlierPicture(app);
    ForgetViewChange(app);
    if (!app.Picture.InProgress()) {
        SetView(app.Engine, view.Fitted, false, view.Fitted.Scale);
        if (app.Screen.Finished)
            app.Form.Label1_mashtab.SetCaption(
                PictureScaleCaption(app.Screen.View.Scale, app.Screen.Start.FillsView));
        view.DescriptionDue = true;
    }
}

void ForgetViewChange(App& app) {
    ViewState& view = app.View;
    // A preview part-way developed leaves no counts behind.
    if (view.Preview.InProgress() && !app.Grid.Empty())
        app.Grid.Clear();
    view.Preview.Drop();
    view.PictureDue = view.Panning = false;
    ForgetEarlierPicture(view);
}

// The picture starts in the engine's view, the one a zoom or pan under way waits for, whoever
// started it: the preview gives way to it, and no second picture follows once the pointer rests.
// A pan still held goes on, and its next move changes the view again.
void ViewPictureStarted(App& app) {
    ViewState& view = app.View;
    view.Preview.Drop();
    view.PictureDue = false;
    ForgetEarlierPicture(view);
}

bool ViewChangePending(const App& app) {
    const ViewState& view = app.View;
    return view.Preview.Due || view.Preview.InProgress() || view.PictureDue;
}

// A zoom goes on from the view the user chose last; otherwise from the picture on the screen,
// which the refit after it no longer describes.
PictureView ShownView(const App& app) {
    if (app.View.Zoomed)
        return app.View.View;
    if (app.Screen.Finished && !app.Picture.InProgress())
        return app.Screen.View;
    return ViewOf(app.Engine);
}

void ShowFillOnGauge(App& app, bool done) {
    const EngineState& engine = app.Engine;
    app.Form.CGauge1.SetText(engine.FillsView ? FillCaption(engine, done) : std::string());
}
