// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Layout.h"
#include "ui/Texts.h"
#include "variation/TraceGlyphs.h"
#include "variation/Variation.h"

#include <string>

namespace {

VaryMode ChosenVaryMode(const Form1& form) {
    if (form.RadioButton1.Checked())
        return VaryMode::Slightly;
    if (form.RadioButton2.Checked())
        return VaryMode::AllCoefficients;
    return VaryMode::ColourOnly;
}

// The look of a run: the narrower "Стоп/Stop" button and the trace button that matches the
// trace choice beside it.
void ShowRunLook(App& app) {
    Form1& form = app.Form;
    app.Run.RunLookShown = true;
    form.Button_povtor.SetWidth(ContinuousButtonRunWidth);
    form.Button_povtor.SetCaption(Texts::ContinuousStop);
    // A run restarted before the previous one was tidied up keeps its trace choice.
    if (app.Run.KeepTrace)
        form.BitBtn_sled_false.SetVisible(true);
    else
        form.BitBtn_sled_true.SetVisible(true);
}

void ShowIdleLook(App& app) {
    Form1& form = app.Form;
    app.Run.RunLookShown = false;
    form.Button_povtor.SetCaption(Texts::Continuous);
    form.BitBtn_sled_true.SetVisible(false);
    form.BitBtn_sled_false.SetVisible(false);
    form.Button_povtor.SetWidth(ContinuousButtonIdleWidth);
    form.Button1_Start.SetEnabled(true);
}

} // namespace

void Button_variantClick(App& app) {
    EngineState& engine = app.Engine;
    // The colour and the varied fields, committed at the next drain, are one step.
    BeginGesture(app);
    const TableVariation variation =
        VaryTable(engine.Table, engine.RowCount, ChosenVaryMode(app.Form), engine.Generator);
    // The dialog gets the colour first, so that the colour check on the edit timer's tick
    // finds the two equal and leaves them alone.
    app.Form.ColorDialog1.SetColor(variation.Colour);
    ApplyPointColour(app, variation.Colour);
    for (int i = 0; i < variation.Count; ++i) {
        const FieldWrite& write = variation.Writes[std::size_t(i)];
        app.Form.Edit(write.Id).SetText(write.Text);
    }
    if (app.Queue.Empty())
        app.OpenGesture = 0;
}

void Button_povtorClick(App& app) {
    RunState& run = app.Run;
    if (run.ContinuousOn) {
        // Stop: the picture in progress, if any, is completed at the renderer's next tick with
        // no further points.
        run.ContinuousOn = false;
        app.Picture.Stop();
    } else if (!run.ContinuousRunning) {
        run.ContinuousOn = true;
    }
    WakeEditTimer(app);
    // Otherwise the last picture of a stopped run is still being completed; a new run must
    // not begin before it is. The look of the buttons follows at the next timer tick.
}

void ContinuousStep(App& app) {
    RunState& run = app.Run;
    if (run.ContinuousOn && !run.ContinuousRunning) {
        // Every picture of a run is seen: the next one waits until the screen has shown the
        // last one, so a run goes no faster than the display refreshes.
        if (app.Form.PaintBox1_list.PresentationPending())
            return;
        run.ContinuousRunning = true;
        ShowRunLook(app);
        // Each picture of a run is a new table, which the view of the last one says nothing of.
        ReturnToFit(app);
        Button_variantClick(app);
        // The render starts now, inside the edit timer's tick, but its ticks must wait until
        // the next drain has committed the varied fields and refitted the view.
        run.CommitPending = true;
        StartRender(app);
        return;
    }
    // The run is over (or never began): restore the idle look. This runs on every idle tick
    // and changes nothing after the first time.
    ShowIdleLook(app);
    run.KeepTrace = false;
}

void BitBtn_sled_trueClick(App& app) {
    app.Run.KeepTrace = true;
    app.Form.BitBtn_sled_true.SetVisible(false);
    app.Form.BitBtn_sled_false.SetVisible(true);
}

void BitBtn_sled_falseClick(App& app) {
    app.Run.KeepTrace = false;
    app.Form.BitBtn_sled_false.SetVisible(false);
    app.Form.BitBtn_sled_true.SetVisible(true);
}

void InitTraceButtons(App& app) {
    app.Form.BitBtn_sled_true.SetGlyph(GlyphRaster(TraceOnPattern));
    app.Form.BitBtn_sled_false.SetGlyph(GlyphRaster(TraceOffPattern));
}
