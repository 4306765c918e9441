// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

// The tone dialog: each move re-tones the picture on screen from its counts at once, without
// developing a point, and sets the tone of the pictures after it.

namespace {

// The sliders' tone; what the dialog has no slider for stays as it was.
ToneSettings DialogTone(const tk::SliderDialog& dialog, ToneSettings tone) {
    tone.Brightness = dialog.Value(int(ToneSlider::Brightness));
    tone.Gamma = dialog.Value(int(ToneSlider::Gamma));
    tone.Vibrancy = dialog.Value(int(ToneSlider::Vibrancy));
    return tone;
}

} // namespace

// The picture on screen in its tone again, from the counts it keeps, through the soft filter
// when its tone has one. A picture drawn plain, or smoothed but not toned, has nothing a tone
// changes.
void RetoneScreenPicture(App& app) {
    const LookGrid& grid = app.Grid;
    tk::PaintBox& area = app.Form.PaintBox1_list;
    tk::Raster& screen = area.Canvas();
    if (grid.Empty() || !app.Screen.Look.Density)
        return;
    // The counts follow the bitmaps' size when the window is resized; counts that do not
    // match them are not shown.
    if (grid.Width != app.BackBuffer.Width() || grid.Height != app.BackBuffer.Height() ||
        grid.Width != screen.Width() || grid.Height != screen.Height())
        return;
    // The picture's own point colour: a colour chosen since is the next picture's.
    ShowLook(grid, app.Screen.Look, app.Screen.Start.PointColor, tk::SystemColor::ButtonFace,
             app.BackBuffer, 0, grid.Height);
    // The screen shows the back buffer, earlier pictures of a trace too (a copy costs less than
    // a second toning), but while a picture that has drawn nothing yet leaves the screen as it
    // is until its first points.
    if (app.Run.ClearPending)
        return;
    screen.Draw(0, 0, app.BackBuffer);
    area.Invalidate();
}

// The tone is that of the density: it changes a picture toned by "Плотность", on screen or
// among the next ones, and nothing else. Without one, "Тон…" is greyed and says so.
bool ToneActs(const App& app) {
    return app.Look.Density || app.Screen.Look.Density;
}

void ShowToneInDialog(App& app) {
    tk::SliderDialog& dialog = app.Form.ToneDialog1;
    dialog.SetValue(int(ToneSlider::Brightness), app.Look.Tone.Brightness);
    dialog.SetValue(int(ToneSlider::Gamma), app.Look.Tone.Gamma);
    dialog.SetValue(int(ToneSlider::Vibrancy), app.Look.Tone.Vibrancy);
}

// A session, from the dialog's opening to its "ОК", is one undo step however many moves it
// took; a cancel leaves none.
void OpenToneDialog(App& app) {
    if (!ToneActs(app))
        return;
    // Edits still waiting are a step of their own, before the tone's.
    if (!app.Queue.Empty())
        DrainEditQueue(app);
    ShowToneInDialog(app);
    const ToneSettings shown = app.Screen.Look.Tone;
    if (app.Form.ToneDialog1.Execute()) {
        RecordStep(app);
        return;
    }
    // The cancel has put the next pictures' tone back; the picture on screen, which may have
    // had another, gets its own back.
    if (app.Screen.Look.Tone == shown)
        return;
    app.Screen.Look.Tone = shown;
    RetoneScreenPicture(app);
}

void ToneDialog1Change(App& app) {
    const tk::SliderDialog& dialog = app.Form.ToneDialog1;
    app.Look.Tone = DialogTone(dialog, app.Look.Tone);
    if (!dialog.Open())
        return; // a cancel: OpenToneDialog restores the picture on screen
    app.Screen.Look.Tone = app.Look.Tone;
    RetoneScreenPicture(app);
}
