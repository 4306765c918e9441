#include "variation/Continuous.h"

#include "engine/Renderer.h"
#include "ui/App.h"
#include "ui/Texts.h"
#include "variation/TraceGlyphs.h"
#include "variation/Variation.h"

#include <string>

void Button_povtorClick(App& app) {
    EngineState& engine = app.Engine;
    if (engine.ContinuousOn) {
        // Stop: the picture in progress, if any, is completed at the renderer's next tick with
        // no further points.
        engine.ContinuousOn = false;
        engine.PointsDone = engine.PointCount;
    } else if (!engine.ContinuousRunning) {
        engine.ContinuousOn = true;
    }
    // Otherwise the last picture of a stopped run is still being completed; a new run must
    // not begin before it is. The look of the buttons follows at the next timer tick.
}

void ContinuousStep(App& app) {
    EngineState& engine = app.Engine;
    Form1& form = app.Form;
    if (engine.ContinuousOn && !engine.ContinuousRunning) {
        engine.ContinuousRunning = true;
        form.Button_povtor.SetWidth(PovtorRunWidth);
        form.Button_povtor.SetCaption(std::string(Texts::ContinuousStop));
        // A run restarted before the previous one was tidied up keeps its trace choice.
        if (engine.KeepTrace)
            form.BitBtn_sled_false.SetVisible(true);
        else
            form.BitBtn_sled_true.SetVisible(true);
        Button_variantClick(app);
        // The render starts now, inside the edit timer's tick, but its ticks must wait until
        // the next drain has committed the varied fields and refitted the view.
        engine.CommitPending = true;
        StartRender(app);
        return;
    }
    // The run is over (or never began): restore the idle look. This runs on every idle tick
    // and changes nothing after the first time.
    form.Button_povtor.SetCaption(std::string(Texts::Continuous));
    form.BitBtn_sled_true.SetVisible(false);
    form.BitBtn_sled_false.SetVisible(false);
    form.Button_povtor.SetWidth(PovtorIdleWidth);
    form.Button1_Start.SetEnabled(true);
    engine.KeepTrace = false;
}

void BitBtn_sled_trueClick(App& app) {
    app.Engine.KeepTrace = true;
    app.Form.BitBtn_sled_true.SetVisible(false);
    app.Form.BitBtn_sled_false.SetVisible(true);
}

void BitBtn_sled_falseClick(App& app) {
    app.Engine.KeepTrace = false;
    app.Form.BitBtn_sled_false.SetVisible(false);
    app.Form.BitBtn_sled_true.SetVisible(true);
}

void InitTraceButtons(App& app) {
    app.Form.BitBtn_sled_true.SetGlyph(GlyphRaster(TraceOnPattern));
    app.Form.BitBtn_sled_false.SetGlyph(GlyphRaster(TraceOffPattern));
}
