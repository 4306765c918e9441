#include "engine/Renderer.h"

#include "editing/NumberText.h"
#include "engine/Iteration.h"
#include "engine/RenderLoop.h"
#include "engine/Truncate.h"
#include "engine/ViewFit.h"
#include "ui/App.h"
#include "ui/Startup.h"
#include "ui/Texts.h"
#include "variation/Continuous.h"

#include <algorithm>

void StartRender(App& app) {
    EngineState& engine = app.Engine;
    Form1& form = app.Form;
    engine.CurX = 0;
    engine.CurY = 0;
    engine.MinX = 0;
    engine.MaxX = 1e-11;
    engine.MinY = 0;
    engine.MaxY = 1e-11;
    engine.RenderStartClock = app.Now();
    if (form.StaticText(1).Visible())
        HideHelp(app);
    ComputeOverflowLimit(engine);
    engine.OverflowWarning = false;
    form.Label_EROR.SetVisible(false);
    form.CGauge1.SetEnabled(true);
    form.PaintBox1_list.SetVisible(true);
    // Only continuous mode starts a render while the caption still reads "Проявить"; the
    // button stays disabled until the run is over.
    if (form.Button1_Start.Caption() == Texts::Develop)
        form.Button1_Start.SetEnabled(false);
    form.CGauge1.SetShowText(true);
    form.CGauge1.SetMaxValue(engine.PointCount);
    tk::Raster& screen = form.PaintBox1_list.Canvas();
    screen.SetPenColor(tk::SystemColor::ButtonFace);
    screen.SetBrushColor(tk::SystemColor::ButtonFace);
    if (!engine.KeepTrace) {
        const int w = form.PaintBox1_list.Width(), h = form.PaintBox1_list.Height();
        screen.Rectangle(0, 0, w, h);
        app.BackBuffer.Rectangle(0, 0, w, h);
        form.PaintBox1_list.Invalidate();
    }
    engine.PointsDone = 1;
    form.Timer3.SetEnabled(true);
}

void Button1_StartClick(App& app) {
    if (app.Form.Button1_Start.Caption() == Texts::Develop) {
        app.Form.Button1_Start.SetCaption(std::string(Texts::Stop));
        StartRender(app);
    } else {
        app.Engine.PointsDone = app.Engine.PointCount; // finishes at the next tick
    }
}

namespace {

// A running "Проявить" picture becomes the first picture of a continuous run.
void TakeOverForContinuousRun(App& app) {
    app.Engine.ContinuousRunning = true;
    app.Form.Button_povtor.SetWidth(PovtorRunWidth);
    app.Form.Button_povtor.SetCaption(std::string(Texts::ContinuousStop));
    app.Form.BitBtn_sled_true.SetVisible(true);
}

} // namespace

void Timer3Timer(App& app) {
    EngineState& engine = app.Engine;
    Form1& form = app.Form;
    // The fields that continuous mode has just varied are not committed yet: wait for them.
    if (engine.CommitPending)
        return;
    if (engine.ContinuousOn && !engine.ContinuousRunning)
        TakeOverForContinuousRun(app);
    form.Timer3.SetEnabled(false);

    const int start = engine.PointsDone;
    // Widened: a count near the top of its range plus a large chunk must not wrap.
    const long long end = (long long)engine.PointsDone + engine.ChunkSize;
    bool finished = false;
    if (end > engine.PointCount) {
        engine.PointsDone = engine.PointCount;
        engine.ContinuousRunning = false;
        finished = true;
    } else {
        engine.PointsDone = int(end);
    }

    RenderPoints(engine, start, engine.PointsDone, form.PaintBox1_list.Canvas(), app.BackBuffer);
    // The progress shows the last point produced; once a tick is enough for the eye.
    if (start < engine.PointsDone)
        form.CGauge1.SetProgress(engine.PointsDone - 1);
    form.Label_EROR.SetVisible(engine.OverflowWarning);
    form.PaintBox1_list.Invalidate();

    if (finished)
        FinishRender(app);
    else
        form.Timer3.SetEnabled(true);
}

namespace {

// "0,5310" for 531 ms: the seconds pass through a single-precision float, as the time text
// always has, and the text is cut to six characters.
std::string ElapsedText(std::int64_t elapsed_ms) {
    const float seconds = float(double(elapsed_ms) * 0.001);
    std::string text = FormatFieldValue(double(seconds));
    if (text.size() > 6)
        text.resize(6);
    return text;
}

} // namespace

void FinishRender(App& app) {
    EngineState& engine = app.Engine;
    Form1& form = app.Form;
    form.Label1_mashtab.SetCaption(std::string(Texts::ScalePrefix) +
                                   FormatFieldValue(engine.Scale) +
                                   std::string(Texts::ScaleSuffix));
    RefitView(engine, form.PaintBox1_list.Width(), form.PaintBox1_list.Height());
    form.CGauge1.SetProgress(engine.PointCount);
    form.Label_Time.SetCaption(std::string(Texts::TimePrefix) +
                               ElapsedText(app.Now() - engine.RenderStartClock) +
                               std::string(Texts::TimeSuffix));
    if (form.Button1_Start.Caption() == Texts::Stop)
        form.Button1_Start.SetCaption(std::string(Texts::Develop));
}

void MeasureChunkSize(App& app, std::int64_t since) {
    EngineState& engine = app.Engine;
    const float seconds = float(double(app.Now() - since) * 0.001);
    // The chunk for a clock that has not moved is also the largest: without that ceiling a
    // start-up of 1 ms would give 30000000 points a tick, six times more than one of 0 ms,
    // and the window would not answer for a quarter of a second at a time.
    constexpr int LargestChunk = 5000000;
    if (seconds > 0) {
        const float points = float((3.0 / double(seconds)) * 10000.0);
        // A chunk of 0 would never let a render finish.
        engine.ChunkSize = std::clamp(TruncateToInt32(double(points)), 1, LargestChunk);
    } else {
        engine.ChunkSize = LargestChunk;
    }
    engine.ChunkSizePending = false;
}
