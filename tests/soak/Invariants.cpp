// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak/Invariants.h"

#include "editing/History.h"
#include "editing/TableText.h"
#include "editing/ThresholdCommit.h"
#include "engine/Collage.h"
#include "engine/FieldId.h"
#include "engine/Picture.h"
#include "engine/Tone.h"
#include "engine/Zoom.h"
#include "ui/App.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

namespace {

// The thresholds and their texts, for a report that can be replayed by hand.
std::string DescribeThresholds(App& app) {
    std::ostringstream out;
    out.precision(17);
    out << "RowCount " << app.Engine.RowCount << ", thresholds";
    for (int row = 1; row <= MaxRows; ++row)
        out << ' ' << Row(app.Engine, row).Threshold << " \""
            << app.Form.Edit(ThresholdField(row)).Text() << '"';
    return out.str();
}

// Every control that comes and goes with row `row` shows `shown`; the name of the first that
// does not, or nothing.
std::string RowVisibilityFault(Form1& form, int row, bool shown) {
    const FieldId threshold = ThresholdField(row);
    for (FieldId id = threshold; id < threshold + 7; ++id) {
        if (form.Edit(id).Visible() != shown)
            return "Edit" + std::to_string(id);
        // Row 10's threshold is fixed at 1: its spin is never on screen.
        const bool spin_shown = shown && id != ThresholdField(MaxRows);
        if (form.UpDown(id).Visible() != spin_shown)
            return "UpDown" + std::to_string(id);
        if (id != threshold && form.LetterLabel(id).Visible() != shown)
            return "letter label of field " + std::to_string(id);
    }
    if (row < MaxRows && form.FineUpDown(row).Visible() != shown)
        return "fine spin of row " + std::to_string(row);
    return {};
}

} // namespace

bool Drained(const App& app) {
    return app.Queue.Empty() && app.PreviousQueueLength == 0;
}

std::string TableFault(App& app) {
    const EngineState& engine = app.Engine;
    const int rows = engine.RowCount;
    if (rows < 1 || rows > MaxRows)
        return "RowCount " + std::to_string(rows);

    std::string fault;
    for (int row = 1; row <= MaxRows && fault.empty(); ++row) {
        const double p = Row(engine, row).Threshold;
        if (!(p >= 0.0 && p <= 1.0))
            fault = "threshold of row " + std::to_string(row) + " outside 0..1";
        else if (row < rows && !ThresholdsInOrder(p, Row(engine, row + 1).Threshold))
            fault = "threshold of row " + std::to_string(row) + " above the next";
        else if (row >= rows && p != 1.0)
            fault = "threshold of row " + std::to_string(row) + " (last or inactive) not 1";
        else if (std::string control = RowVisibilityFault(app.Form, row, row <= rows);
                 !control.empty())
            fault =
                control + (row <= rows ? " hidden" : " shown") + " in row " + std::to_string(row);
    }
    if (fault.empty())
        return {};
    return fault + "; " + DescribeThresholds(app);
}

std::string NonFiniteFault(const EngineState& engine) {
    auto bad = [](double v) { return !std::isfinite(v); };
    for (int row = 1; row <= MaxRows; ++row) {
        const TransformRow& r = Row(engine, row);
        for (double v : {r.Threshold, r.Map.A, r.Map.B, r.Map.C, r.Map.D, r.Map.E, r.Map.F})
            if (bad(v))
                return "row " + std::to_string(row) + " holds " + std::to_string(v);
    }
    const Coefficients& m = engine.CurrentTransform;
    for (double v : {m.A, m.B, m.C, m.D, m.E, m.F})
        if (bad(v))
            return "CurrentTransform holds " + std::to_string(v);
    const struct {
        const char* Name;
        double Value;
    } scalars[] = {
        {"Scale", engine.Scale},     {"OffsetX", engine.OffsetX},
        {"OffsetY", engine.OffsetY}, {"MinX", engine.MinX},
        {"MaxX", engine.MaxX},       {"MinY", engine.MinY},
        {"MaxY", engine.MaxY},       {"CurX", engine.CurX},
        {"CurY", engine.CurY},       {"OverflowLimit", engine.OverflowLimit},
    };
    for (const auto& s : scalars)
        if (bad(s.Value))
            return std::string(s.Name) + " is " + std::to_string(s.Value);
    return {};
}

std::string OverflowLabelFault(App& app) {
    if (app.Form.Label_EROR.Visible() && !app.Engine.OverflowWarning)
        return "Label_EROR shown without a clamp";
    return {};
}

std::string CollageFault(App& app) {
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    // A run asked for hides the maps at the edit timer's next tick, when its picture starts.
    if (app.Form.Timer3.Enabled() && !area.Overlay().empty())
        return "maps drawn over a picture in progress";
    if (!app.Collage.Shown && app.Collage.Highlighted != 0)
        return "row " + std::to_string(app.Collage.Highlighted) + " tinted with no maps drawn";
    if (!app.Collage.On && (app.Collage.Shown || !area.Overlay().empty()))
        return "maps drawn while switched off";
    // The view's keys are there for every picture, with the maps or without.
    if (!area.TakesKeys())
        return "the drawing area takes no focus from a click";
    return {};
}

std::string LookFault(App& app) {
    const LookGrid& grid = app.Grid;
    const Look& look = app.Screen.Look;
    if (!NeedsGrid(look))
        return grid.Empty() ? std::string() : "a grid kept for a picture drawn without one";
    if (grid.Empty() && grid.Width * grid.Height != 0)
        return "a picture drawn in a grid without one";
    if (grid.Cells != look.Smoothing || grid.Coloured != (look.Colours != Colouring::Single))
        return "the grid does not have the look's cells or colours";
    const tk::Raster& back = app.BackBuffer;
    // A tick that waited for its commits has not looked at the area's size yet.
    if (app.Run.CommitPending)
        return {};
    if (grid.Width != back.Width() || grid.Height != back.Height())
        return "the grid is " + std::to_string(grid.Width) + " x " + std::to_string(grid.Height) +
               " for an area of " + std::to_string(back.Width()) + " x " +
               std::to_string(back.Height());
    const bool shown_whole = !app.Form.Timer3.Enabled() || GridBandRows(grid, look) >= grid.Height;
    // The soft filter lays a pixel's spread share over the background as the smoothing's filter
    // does, rounded to the nearest level: a faint one may round to the background.
    const bool soft = look.Density && look.Tone.Softness > 0;
    if (look.Smoothing != 1 || soft || !shown_whole || grid.Empty())
        return {};
    const tk::Pixel background = tk::ToPixel(look.Background);
    if (look.Colours == Colouring::Single && tk::ToPixel(app.Screen.Start.PointColor) == background)
        return {};
    // A sample of the area, for speed, and the last point drawn.
    const auto shown = [&](std::size_t i) {
        return grid.HitsOf(i) == 0 || back.Bits()[i] != background;
    };
    for (std::size_t i = 0; i < grid.CellCount(); i += 61)
        if (!shown(i))
            return "a hit pixel shows the background, at " + std::to_string(i);
    const int x = app.Engine.LastPixelX, y = app.Engine.LastPixelY;
    if (back.Contains(x, y) && !shown(std::size_t(y) * std::size_t(back.Width()) + std::size_t(x)))
        return "the last point's pixel shows the background";
    return {};
}

std::string BigCopyFault(App& app) {
    const BigCopyState& copy = app.BigCopy;
    const PictureInFlight& picture = copy.Picture;
    if (copy.Factor == 0 && (picture.Image.Width() != 0 || !picture.Grid.Empty()))
        return "a big copy's memory kept after it ended";
    if (copy.Factor != 0 && !copy.Encoding && picture.Image.Width() == 0)
        return "a big copy under way without its bitmap";
    if (copy.Factor != 0 && picture.Engine.PointsDone > picture.Engine.PointCount)
        return "a big copy beyond its points";
    return {};
}

std::string ViewFault(App& app) {
    const ViewState& view = app.View;
    const EngineState& engine = app.Engine;
    if (!app.Form.Timer3.Enabled()) {
        if (view.Zoomed != engine.FillsView)
            return view.Zoomed ? "a zoomed view's next picture would not fill it"
                               : "the fit's next picture would fill its view";
        if (view.Zoomed && !(ViewOf(engine) == view.View))
            return "the engine's view is not the user's";
        // The rule a zoomed view is drawn by follows from its scale beside the window's fit.
        if (view.Zoomed && engine.FittedScale != view.Fitted.Scale)
            return "the engine's fit is not the window's";
    }
    if (!app.Form.CGauge1.Text().empty() && !app.Screen.Start.FillsView)
        return "the gauge speaks of a view that the picture does not fill";
    if (ViewChangePending(app) && !app.Form.PaintBox1_list.Overlay().empty())
        return "maps drawn over a picture of another view";
    if (view.EarlierKept && !ViewChangePending(app))
        return "the picture under a zoom's previews kept after the zoom";
    return {};
}

std::string FlightFault(App& app) {
    if (app.Picture.InProgress() != app.Form.Timer3.Enabled())
        return app.Picture.InProgress() ? "the picture on screen in progress with its timer off"
                                        : "the renderer's timer ticking no picture in progress";
    // The drawing area shows one picture at a time: a preview gives way to the picture, and the
    // zoom's to the collage's.
    const bool zoom = app.View.Preview.InProgress(), collage = app.Collage.Preview.InProgress();
    if (app.Picture.InProgress() && (zoom || collage))
        return "a preview develops over the picture in progress";
    if (zoom && collage)
        return "the zoom's preview and the collage's develop together";
    const BigCopyState& copy = app.BigCopy;
    if (copy.Picture.InProgress() != (copy.Factor != 0 && !copy.Encoding))
        return copy.Picture.InProgress() ? "a big copy's picture in progress with no copy under way"
                                         : "a big copy under way whose picture is not in progress";
    return {};
}

std::string FillEndFault(App& app) {
    const EngineState& engine = app.Engine;
    // A picture in a grid has its points all in before its last pass of bands is shown.
    const bool showing_bands = NeedsGrid(app.Screen.Look) && app.Picture.Bands.Closing;
    if (app.Form.Timer3.Enabled() && engine.FillsView && !showing_bands &&
        (engine.PointsDone >= engine.PointCount ||
         engine.PointsIterated >= MostIterations(engine.PointCount)))
        return "a picture that filled its view did not end at its count or its limit";
    return {};
}

std::string CopyFault(App& app, const TableSnapshot* drawn) {
    const tk::ClipboardHost& clipboard = app.Platform.Clipboard;
    if (!app.Form.PaintBox1_list.Visible())
        return clipboard.Text() == FormatTableText(app.Engine, app.Look)
                   ? std::string()
                   : "Ctrl+C before the first picture left the clipboard without the fields' table";
    const std::string record = CopiedText(app.Screen);
    if (clipboard.Text() != record || clipboard.ImageText() != record)
        return "Ctrl+C left the clipboard without the text of the record of the picture on screen";
    if (!drawn)
        return {};
    EngineState start;
    start.Table = drawn->Table;
    start.RowCount = drawn->RowCount;
    start.PointColor = drawn->PointColor;
    start.PointCount = drawn->PointCount;
    if (record != FormatTableText(start, app.Screen.Look))
        return "Ctrl+C carried another table, count or colour than the picture started with:\n" +
               record + "---\n" + FormatTableText(start, app.Screen.Look);
    return {};
}

std::string ShownLookFault(App& app) {
    const Look& shown = app.Screen.Look;
    if (!app.Screen.Started)
        return {};
    if (shown.Tone != app.Look.Tone || shown.Background != app.Look.Background)
        return "the picture on screen did not take the tone and the background chosen";
    const Look& chosen = app.Look;
    const Look& drawn = app.Screen.Chosen;
    const bool behind = drawn.Colours != chosen.Colours || drawn.Smoothing != chosen.Smoothing ||
                        drawn.Density != chosen.Density ||
                        (drawn.Palette != chosen.Palette && (drawn.Colours != Colouring::Single ||
                                                             chosen.Colours != Colouring::Single));
    const bool titled = app.Form.Window.Caption() != Texts::WindowCaption;
    if (behind != titled)
        return behind ? "a picture out of date not marked so in the title"
                      : "a picture in the look chosen marked as out of date";
    const LookGrid& grid = app.Grid;
    const tk::Raster& back = app.BackBuffer;
    if (!app.Screen.Finished || app.Picture.InProgress() || ViewChangePending(app) ||
        app.Collage.Preview.InProgress() || app.Collage.Preview.Due || !NeedsGrid(shown) ||
        grid.Empty() || app.Beneath.Width() != 0 || grid.Width != back.Width() ||
        grid.Height != back.Height())
        return {};
    tk::Raster fresh(back.Width(), back.Height());
    fresh.Fill(shown.Background);
    ShowLook(grid, shown, app.Screen.Start.PointColor, shown.Background, fresh, 0, grid.Height);
    if (!fresh.SamePixels(back))
        return "the picture on screen is not its counts shown afresh in its look";
    return {};
}

std::string LookUndoFault(App& app, const Look& look, const std::string& table) {
    if (app.Look != look)
        return "Ctrl+Z after a change of look did not bring the look before back";
    if (FormatTableText(app.Engine) != table)
        return "Ctrl+Z after a change of look changed the table:\n" + table + "---\n" +
               FormatTableText(app.Engine);
    return {};
}

std::string HelpFault(App& app, bool f1) {
    Form1& form = app.Form;
    const bool shown = f1 || !form.PaintBox1_list.Visible();
    for (const tk::StaticText& help : form.StaticTexts)
        if (help.Visible() != shown)
            return std::string(f1 ? "F1" : "Esc") + " left the help " +
                   (help.Visible() ? "shown" : "hidden");
    return {};
}

std::string DrainedFault(App& app) {
    for (std::string fault :
         {TableFault(app), NonFiniteFault(app.Engine), OverflowLabelFault(app), CollageFault(app),
          BigCopyFault(app), ViewFault(app), FlightFault(app)})
        if (!fault.empty())
            return fault;
    return {};
}
