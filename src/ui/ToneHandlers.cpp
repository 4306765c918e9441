// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Develop.h"
#include "engine/Look.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <algorithm>
#include <string>

// The tone dialog, and the look of the picture on screen: each move re-tones the picture on
// screen from its counts at once, without developing a point, and sets the tone of the pictures
// after it; so does every change of the next pictures' look that the counts can show.

namespace {

// The sliders' tone.
ToneSettings DialogTone(const tk::SliderDialog& dialog) {
    return {.Brightness = dialog.Value(int(ToneSlider::Brightness)),
            .Gamma = dialog.Value(int(ToneSlider::Gamma)),
            .Vibrancy = dialog.Value(int(ToneSlider::Vibrancy)),
            .Softness = dialog.Value(int(ToneSlider::Softness)),
            .Falloff = dialog.Value(int(ToneSlider::Falloff))};
}

// The counts of the picture on screen, when it has them at the bitmaps' size: they follow a
// resize of the window, and counts that do not match the bitmaps are not shown.
bool CountsKept(const App& app) {
    const LookGrid& grid = app.Grid;
    const tk::Raster& screen = app.Form.PaintBox1_list.Canvas();
    return !grid.Empty() && NeedsGrid(app.Screen.Look) && grid.Width == app.BackBuffer.Width() &&
           grid.Height == app.BackBuffer.Height() && grid.Width == screen.Width() &&
           grid.Height == screen.Height();
}

// The back buffer as it was under the picture on screen: its background, or the earlier pictures
// of a trace as they were when it started (kept at the top-left of an area resized since, the
// rest the background). A re-tone starts from it, so that no pixel keeps what the picture showed
// before that the new tone does not: the wider halo of a softness lowered since, or a pixel that
// a toned picture lit and an untoned one leaves.
void RedrawBeneath(App& app) {
    tk::Raster& back = app.BackBuffer;
    back.Fill(app.Screen.Look.Background);
    if (!app.Beneath.Width())
        return;
    back.Draw(0, 0, app.Beneath);
}

// The screen shows the back buffer, earlier pictures of a trace too (a copy costs less than a
// second toning), but while a picture that has drawn nothing yet leaves the screen as it is
// until its first points.
void ShowBackBuffer(App& app) {
    if (app.Run.ClearPending)
        return;
    tk::PaintBox& area = app.Form.PaintBox1_list;
    area.Canvas().Draw(0, 0, app.BackBuffer);
    area.Invalidate();
}

void ReplacePixels(tk::Raster& raster, tk::Color before, tk::Color after) {
    tk::Pixel* bits = raster.Bits();
    std::replace(bits, bits + std::size_t(raster.Width()) * std::size_t(raster.Height()),
                 tk::ToPixel(before), tk::ToPixel(after));
}

// The pixels of the old background, in the back buffer and in what lies beneath a trace, take
// the new: the plain picture's points and the earlier pictures stay as they are. So does the
// picture a zoom's previews were drawn over, which comes back if the zoom is given up.
void ReplaceBackground(App& app, tk::Color before, tk::Color after) {
    ReplacePixels(app.BackBuffer, before, after);
    ReplacePixels(app.Beneath, before, after);
    ViewState& view = app.View;
    if (view.EarlierKept && view.EarlierRecord.Look.Background != after) {
        ReplacePixels(view.Earlier, view.EarlierRecord.Look.Background, after);
        view.EarlierRecord.Look.Background = view.EarlierRecord.Chosen.Background = after;
    }
    // What a resize adds to the area is the background too, on the screen as in the back buffer.
    for (tk::Raster* raster : {&app.BackBuffer, &app.Form.PaintBox1_list.Canvas()}) {
        raster->SetPenColor(after);
        raster->SetBrushColor(after);
    }
}

} // namespace

// The picture on screen in its look again, from the counts it keeps, through the soft filter
// when its tone has one, over what lies beneath it, on the workers' cores: the same pixels as
// the picture would show developed again in this look. A picture drawn plain has no counts.
void RetoneScreenPicture(App& app) {
    if (!CountsKept(app))
        return;
    RedrawBeneath(app);
    // The picture's own point colour: a colour chosen since is the next picture's.
    ShowGrid(app.Grid, app.Screen.Look, app.Screen.Start.PointColor, app.BackBuffer, 0,
             app.Grid.Height, &app.Parallel);
    ShowBackBuffer(app);
}

// What the picture on screen can show of the look chosen it shows at once: its tone, from the
// counts it keeps, and its background. The picture in progress takes them too, for its bands to
// come; a big copy under way keeps the look it started with.
void ShowChosenLook(App& app) {
    ScreenPicture& screen = app.Screen;
    const Look before = screen.Look;
    screen.Look = RetonedLook(screen.Look, app.Look);
    screen.Chosen = RetonedLook(screen.Chosen, app.Look);
    const bool background = screen.Look.Background != before.Background;
    if (background)
        ReplaceBackground(app, before.Background, screen.Look.Background);
    if (CountsKept(app) && (background || (screen.Look.Density && screen.Look.Tone != before.Tone)))
        RetoneScreenPicture(app);
    else if (background)
        ShowBackBuffer(app);
    const bool was_behind = screen.LookBehind;
    MarkLookBehind(app);
    if (!was_behind && screen.LookBehind)
        app.Form.Window.ShowNote(std::string(Texts::LookBehindNote));
}

// Until the next picture, a picture on screen that its counts cannot show in the look chosen
// says so in the window's title and in what a screen reader hears of it.
void MarkLookBehind(App& app) {
    ScreenPicture& screen = app.Screen;
    screen.LookBehind = screen.Started && !LooksAlike(screen.Chosen, app.Look);
    std::string title(Texts::WindowCaption);
    if (screen.LookBehind)
        title += Texts::LookBehindTitle;
    if (app.Form.Window.Caption() != title)
        app.Form.Window.SetCaption(std::move(title));
    DescribePicture(app);
}

// The tone is that of the density: it changes a picture toned by "Плотность", on screen or
// among the next ones, and nothing else. Without one, "Тон…" is greyed and says so.
bool ToneActs(const App& app) {
    return app.Look.Density || app.Screen.Look.Density;
}

void ShowToneInDialog(App& app) {
    tk::SliderDialog& dialog = app.Form.ToneDialog1;
    const ToneSettings& tone = app.Look.Tone;
    dialog.SetValue(int(ToneSlider::Brightness), tone.Brightness);
    dialog.SetValue(int(ToneSlider::Gamma), tone.Gamma);
    dialog.SetValue(int(ToneSlider::Vibrancy), tone.Vibrancy);
    dialog.SetValue(int(ToneSlider::Softness), tone.Softness);
    dialog.SetValue(int(ToneSlider::Falloff), tone.Falloff);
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
    if (app.Screen.Look.Density)
        RetoneScreenPicture(app);
}

void ToneDialog1Change(App& app) {
    const tk::SliderDialog& dialog = app.Form.ToneDialog1;
    app.Look.Tone = DialogTone(dialog);
    if (!dialog.Open())
        return; // a cancel: OpenToneDialog restores the picture on screen
    ShowChosenLook(app);
}
