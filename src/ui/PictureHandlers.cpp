// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Collage.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "ui/App.h"
#include "ui/Captions.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Layout.h"
#include "ui/Texts.h"

#include <string>

namespace {

// A running "Проявить" picture becomes the first picture of a continuous run.
void TakeOverForContinuousRun(App& app) {
    app.Run.ContinuousRunning = true;
    app.Run.RunLookShown = true;
    app.Form.Button_povtor.SetWidth(ContinuousButtonRunWidth);
    app.Form.Button_povtor.SetCaption(Texts::ContinuousStop);
    app.Form.BitBtn_sled_true.SetVisible(true);
}

} // namespace

void StartRender(App& app) {
    EngineState& engine = app.Engine;
    Form1& form = app.Form;
    ResetPicture(engine, app.Now());
    if (form.StaticText(1).Visible())
        HideHelp(app);
    form.Label_EROR.SetVisible(false);
    form.CGauge1.SetEnabled(true);
    form.PaintBox1_list.SetVisible(true);
    // Only continuous mode starts a render that "Проявить" did not; the button stays
    // disabled until the run is over.
    if (!app.Run.DevelopStarted)
        form.Button1_Start.SetEnabled(false);
    // A big copy under way copies the picture on screen, which goes now; it gives the gauge
    // back before the gauge is this picture's. One being encoded is all but done, and leaves
    // the gauge to this picture.
    CancelBigCopy(app);
    app.BigCopy.ShowsOnGauge = false;
    form.CGauge1.SetShowText(true);
    form.CGauge1.SetMaxValue(engine.PointCount);
    // The picture's background, which its look brings.
    const tk::Color background = app.Look.Background;
    tk::Raster& screen = form.PaintBox1_list.Canvas();
    screen.SetPenColor(background);
    screen.SetBrushColor(background);
    app.BackBuffer.SetPenColor(background);
    app.BackBuffer.SetBrushColor(background);
    if (!app.Run.KeepTrace) {
        app.BackBuffer.Rectangle(0, 0, form.PaintBox1_list.Width(), form.PaintBox1_list.Height());
        // The screen keeps the earlier picture until the first points of this one: an empty
        // area in between would flicker through a fast run.
        app.Run.ClearPending = true;
    }
    ShowFillOnGauge(app, false);
    app.Screen.Started = true;
    app.Screen.Start = engine;
    StartLook(app);
    // The picture on screen is in progress from now until the tick that finishes it, and its
    // timer ticks while it is.
    app.Picture.Begin({.Workers = true, .MostGridPoints = GridChunkPoints()});
    MarkLookBehind(app);
    form.Timer3.SetEnabled(true);
    ViewPictureStarted(app);
    CollagePictureStarted(app);
}

void Button1_StartClick(App& app) {
    if (!app.Run.DevelopStarted) {
        app.Run.DevelopStarted = true;
        app.Form.Button1_Start.SetCaption(Texts::Stop);
        StartRender(app);
    } else {
        app.Picture.Stop();
    }
}

void Timer3Timer(App& app) {
    EngineState& engine = app.Engine;
    Form1& form = app.Form;
    // The fields that continuous mode has just varied are not committed yet: wait for them.
    if (app.Run.CommitPending)
        return;
    if (app.Run.ContinuousOn && !app.Run.ContinuousRunning)
        TakeOverForContinuousRun(app);
    form.Timer3.SetEnabled(false);
    // The picture's first point: its table and view are settled now, a run's varied fields
    // committed and the view refitted for them.
    if (engine.PointsDone == 1 && engine.PointsIterated == 1)
        app.Screen.Start = engine;

    if (app.Run.ClearPending) {
        app.Run.ClearPending = false;
        tk::Raster& screen = form.PaintBox1_list.Canvas();
        screen.SetPenColor(app.Screen.Look.Background);
        screen.SetBrushColor(app.Screen.Look.Background);
        screen.Rectangle(0, 0, form.PaintBox1_list.Width(), form.PaintBox1_list.Height());
    }
    const ChunkResult chunk = TickPicture(app, app.Picture);
    if (chunk.Finished)
        app.Run.ContinuousRunning = false;
    // The progress shows the last point produced; once a tick is enough for the eye.
    if (chunk.Produced) {
        form.CGauge1.SetProgress(ProgressOf(engine));
        ShowFillOnGauge(app, chunk.Finished);
    }
    form.Label_EROR.SetVisible(engine.OverflowWarning);

    if (chunk.Finished)
        FinishRender(app);
    else
        form.Timer3.SetEnabled(true);
}

void FinishRender(App& app) {
    EngineState& engine = app.Engine;
    Form1& form = app.Form;
    form.Label1_mashtab.SetCaption(PictureScaleCaption(engine));
    // The words and the bar of its end: a picture in a grid may have shown its last bands in
    // ticks that produced no point. Before the refit, which may make the next picture one that
    // fills a view of the user's.
    form.CGauge1.SetProgress(PictureComplete(engine) ? engine.PointCount : ProgressOf(engine));
    ShowFillOnGauge(app, true);
    // Before the refit: the overlay is drawn in the view this picture was developed in.
    app.Screen.Finished = true;
    app.Screen.Bounds = BoundsOf(engine);
    app.Screen.View = ViewOf(engine);
    RefitView(engine, form.PaintBox1_list.Width(), form.PaintBox1_list.Height());
    SettleView(app);
    form.Label_Time.SetCaption(TimeCaption(app.Now() - engine.RenderStartClock));
    RefreshCollage(app);
    DescribePicture(app);
    if (app.Run.DevelopStarted) {
        app.Run.DevelopStarted = false;
        form.Button1_Start.SetCaption(Texts::Develop);
    }
    // A run goes on, or its look is to be restored, at the edit timer's next tick.
    WakeEditTimer(app);
}

// The paint boxes have no paint handler of their own: this once-a-second copy is what
// brings the picture and the strip back after the window was covered.
void Timer1Timer(App& app) {
    Form1& form = app.Form;
    // A picture that has erased the back buffer but drawn nothing yet leaves the screen as
    // it is until its first points. A canvas that already holds its bitmap is left alone: a
    // copy and a repaint would show the same pixels, and an idle window would work for it.
    if (!app.Run.ClearPending && !form.PaintBox1_list.Canvas().SamePixels(app.BackBuffer)) {
        form.PaintBox1_list.Canvas().Draw(0, 0, app.BackBuffer);
        form.PaintBox1_list.Invalidate();
    }
    if (!form.PaintBox2_Diap.Canvas().SamePixels(app.StripBitmap)) {
        form.PaintBox2_Diap.Canvas().Draw(0, 0, app.StripBitmap);
        form.PaintBox2_Diap.Invalidate();
    }
}
