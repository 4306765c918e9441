// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/PastedNumber.h"
#include "engine/Collage.h"
#include "engine/NumberText.h"
#include "engine/Picture.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The overlay belongs to a finished picture on screen; while a picture develops or a run goes
// on there is none to draw over, and nothing may be dragged.
bool CollageShown(const App& app) {
    const CollageState& c = app.Collage;
    return c.On && c.HasPicture && app.Form.PaintBox1_list.Visible() && !HistoryRefused(app);
}

Parallelogram RowShape(const App& app, int row) {
    const CollageState& c = app.Collage;
    return ToCanvas(c.View, ImageOfBounds(Row(app.Engine, row).Map, c.Bounds));
}

tk::OverlayPoint OnOverlay(PlanePoint p) {
    return {.X = p.X, .Y = p.Y};
}

// A map that throws the picture millions of pixels away has nothing to show on the screen,
// and a painter's fixed-point coordinates would not hold it.
bool Drawable(const Parallelogram& shape) {
    constexpr double FarthestPixel = 1e6;
    return std::ranges::all_of(shape, [](PlanePoint p) {
        return std::fabs(p.X) <= FarthestPixel && std::fabs(p.Y) <= FarthestPixel;
    });
}

std::vector<tk::OverlayShape> Overlay(const App& app) {
    const std::array<tk::Color, MaxRows> colours = CollageColours(app.Engine.PointColor);
    std::vector<tk::OverlayShape> overlay;
    const int selected = app.Collage.Selected;
    int selected_at = -1;
    for (int row = 1; row <= app.Engine.RowCount; ++row) {
        const Parallelogram shape = RowShape(app, row);
        if (!Drawable(shape))
            continue;
        if (row == selected)
            selected_at = int(overlay.size());
        tk::OverlayShape drawn{.Colour = colours[std::size_t(row - 1)],
                               .Emphasised = row == selected,
                               .Label = std::to_string(row),
                               .LabelAt = OnOverlay(LabelPlace(shape))};
        for (const PlanePoint& corner : shape)
            drawn.Outline.push_back(OnOverlay(corner));
        for (const Corner corner : HandleCorners)
            drawn.Handles.push_back(OnOverlay(shape[std::size_t(int(corner))]));
        overlay.push_back(std::move(drawn));
    }
    // The selected map is drawn last, over the others.
    if (selected_at >= 0)
        std::rotate(overlay.begin() + selected_at, overlay.begin() + selected_at + 1,
                    overlay.end());
    return overlay;
}

// The coefficient fields of the map the keys or the pointer hold take that map's tint.
void Highlight(App& app, int row) {
    CollageState& c = app.Collage;
    const std::array<tk::Color, MaxRows> colours = CollageColours(app.Engine.PointColor);
    for (int r : {c.Highlighted, row}) {
        if (r < 1 || r > MaxRows)
            continue;
        const tk::Color back = r == row ? FieldTint(colours[std::size_t(r - 1)]) : tk::White;
        for (FieldId id = ThresholdField(r) + 1; id < ThresholdField(r) + 7; ++id)
            if (app.Form.Edit(id).BackColor() != back)
                app.Form.Edit(id).SetColors(back, tk::Black);
    }
    c.Highlighted = row;
}

// Writes the texts of `map` into the row's coefficient fields that do not show them yet, or
// whose text stands for another value than the table holds; the drain commits them. The texts
// are those a paste writes, so that a value below 0,0001, which the field's own notation puts
// with an exponent, is written in fixed notation the field takes. A map with a coefficient no
// field can hold is not written at all: the row stays as it was.
void WriteRowMap(App& app, int row, const Coefficients& map) {
    TransformTable wanted = app.Engine.Table;
    wanted[std::size_t(row - 1)].Map = map;
    const FieldId first = ThresholdField(row) + 1;
    std::array<std::string, 6> texts;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::optional<std::string> text = PastedFieldText(FieldValue(wanted, first + int(k)));
        if (!text)
            return;
        texts[k] = std::move(*text);
    }
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const FieldId id = first + int(k);
        if (texts[k] != app.Form.Edit(id).Text() ||
            ParseFieldText(texts[k], FieldValue(wanted, id)) != FieldValue(app.Engine, id))
            WriteFieldText(app, id, std::move(texts[k]));
    }
}

// The map that the pointer, moved to (x, y) since the press, makes of the one it took hold of;
// nothing when the three handles would lie on one line.
std::optional<Coefficients> DraggedMap(const CollageState& c, int x, int y) {
    const PlanePoint travel = ModelTravel(c.View, x - c.PressedAt.X, y - c.PressedAt.Y);
    const DragDecimals decimals = DecimalsForView(c.View, c.Bounds);
    if (c.Grip.Part == CollagePart::Inside) {
        Coefficients map = c.StartMap;
        map.E += travel.X;
        map.F += travel.Y;
        return RoundChanged(map, c.StartMap, decimals);
    }
    const Corner corner = CornerOfPart(c.Grip.Part);
    const PlanePoint from = Apply(c.StartMap, CornerOf(c.Bounds, corner));
    const std::optional<Coefficients> map =
        MoveHandle(c.StartMap, c.Bounds, corner, {from.X + travel.X, from.Y + travel.Y});
    if (!map)
        return std::nullopt;
    return RoundChanged(*map, c.StartMap, decimals);
}

void DragTo(App& app, int x, int y) {
    if (const std::optional<Coefficients> map = DraggedMap(app.Collage, x, y))
        WriteRowMap(app, app.Collage.Grip.Row, *map);
}

// The last texts are committed still in the picture's view; then the view is refitted once,
// as after any commit, if the drag changed the table at all. The drag's drains were all
// under one gesture, so it is one step.
void EndDrag(App& app) {
    CollageState& c = app.Collage;
    if (!app.Queue.Empty())
        DrainEditQueue(app);
    c.Dragging = false;
    app.OpenGesture = 0;
    if (app.Engine.Table != c.StartTable)
        FitDrawingArea(app);
    RefreshCollage(app);
}

// Tab walks through the maps and past the last one out of the drawing area, so the keyboard
// never gets caught in the picture; Shift+Tab walks back the same way.
bool SelectNext(App& app, bool forward) {
    CollageState& c = app.Collage;
    const int rows = app.Engine.RowCount;
    int next = 0;
    if (forward)
        next = c.Selected < rows ? c.Selected + 1 : 0;
    else
        next = c.Selected == 0 ? rows : c.Selected - 1;
    c.Selected = next;
    c.KeyGesture = 0;
    RefreshCollage(app);
    return next != 0;
}

// One pixel of the picture's view, ten with Shift: one commit a press, and the presses that
// follow one another one undo step.
bool MoveSelected(App& app, tk::BoxKey key, bool shift) {
    CollageState& c = app.Collage;
    if (c.Selected < 1 || c.Selected > app.Engine.RowCount)
        return false;
    const double step = shift ? 10 : 1;
    const double dx = key == tk::BoxKey::Left ? -step : key == tk::BoxKey::Right ? step : 0;
    const double dy = key == tk::BoxKey::Up ? -step : key == tk::BoxKey::Down ? step : 0;
    // Edits still waiting are a step of their own.
    if (!app.Queue.Empty())
        DrainEditQueue(app);
    const PlanePoint travel = ModelTravel(c.View, dx, dy);
    const DragDecimals decimals = DecimalsForView(c.View, c.Bounds);
    Coefficients map = Row(app.Engine, c.Selected).Map;
    map.E = RoundToDecimals(map.E + travel.X, decimals.Translation);
    map.F = RoundToDecimals(map.F + travel.Y, decimals.Translation);
    if (c.KeyGesture == 0) {
        BeginGesture(app);
        c.KeyGesture = app.OpenGesture;
    }
    app.OpenGesture = c.KeyGesture;
    WriteRowMap(app, c.Selected, map);
    DrainEditQueue(app);
    app.OpenGesture = 0;
    c.PreviewSeed = app.Engine;
    c.PreviewDue = true;
    WakeEditTimer(app);
    RefreshCollage(app);
    return true;
}

// Three decimals are enough to hear where a corner lies; a coordinate too large for them
// is read as the fields show numbers.
std::string CoordinateText(double v) {
    return std::fabs(v) < 1e15 ? FormatRounded(v, 3) : FormatFieldValue(v);
}

std::string CornerText(PlanePoint p) {
    std::string text = "(";
    text += CoordinateText(p.X);
    text += "; ";
    text += CoordinateText(p.Y);
    text += ")";
    return text;
}

} // namespace

void ToggleCollage(App& app) {
    CollageState& c = app.Collage;
    if (c.Dragging)
        EndDrag(app);
    c.On = !c.On;
    c.KeyGesture = 0;
    if (!c.On)
        c.Selected = 0;
    RefreshCollage(app);
}

void RefreshCollage(App& app) {
    CollageState& c = app.Collage;
    tk::PaintBox& area = app.Form.PaintBox1_list;
    const bool shown = CollageShown(app);
    if (!shown && area.Overlay().empty() && c.Highlighted == 0 && !area.TakesKeys())
        return;
    if (c.Selected > app.Engine.RowCount)
        c.Selected = 0;
    area.SetOverlay(shown ? Overlay(app) : std::vector<tk::OverlayShape>{});
    area.SetTakesKeys(shown);
    Highlight(app, shown ? c.Selected : 0);
    DescribePicture(app);
}

void CollagePictureStarted(App& app) {
    CollageState& c = app.Collage;
    if (c.Dragging)
        EndDrag(app);
    c.PreviewDue = false;
    c.PreviewRunning = false;
    RefreshCollage(app);
}

void CollagePictureFinished(App& app) {
    CollageState& c = app.Collage;
    c.HasPicture = true;
    c.Bounds = BoundsOf(app.Engine);
    c.View = ViewOf(app.Engine);
    RefreshCollage(app);
}

void PaintBox1_listMouseDown(App& app, tk::MouseButton button, int x, int y) {
    CollageState& c = app.Collage;
    if (button != tk::MouseButton::Left || c.Dragging || !CollageShown(app))
        return;
    std::vector<Parallelogram> shapes;
    for (int row = 1; row <= app.Engine.RowCount; ++row)
        shapes.push_back(RowShape(app, row));
    // The pointer stands for the middle of the pixel under it.
    const CollageHit hit = HitCollage(shapes, {x + 0.5, y + 0.5}, c.Selected);
    c.Selected = hit.Row;
    c.KeyGesture = 0;
    if (hit.Row != 0) {
        // Edits still waiting are a step of their own, made in the usual way.
        if (!app.Queue.Empty())
            DrainEditQueue(app);
        c.Dragging = true;
        c.Grip = hit;
        c.PressedAt = {double(x), double(y)};
        c.StartMap = Row(app.Engine, hit.Row).Map;
        c.StartTable = app.Engine.Table;
        c.PreviewSeed = app.Engine;
        // Press to release is one step, however many drains the moves take.
        BeginGesture(app);
    }
    RefreshCollage(app);
}

void PaintBox1_listMouseMove(App& app, int x, int y) {
    if (app.Collage.Dragging)
        DragTo(app, x, y);
}

void PaintBox1_listMouseUp(App& app, tk::MouseButton button, int x, int y) {
    if (!app.Collage.Dragging || button != tk::MouseButton::Left)
        return;
    DragTo(app, x, y);
    EndDrag(app);
}

bool PaintBox1_listKeyDown(App& app, tk::BoxKey key, bool shift) {
    if (!CollageShown(app) || app.Collage.Dragging)
        return false;
    switch (key) {
    case tk::BoxKey::Tab:
        return SelectNext(app, true);
    case tk::BoxKey::BackTab:
        return SelectNext(app, false);
    default:
        return MoveSelected(app, key, shift);
    }
}

void CollagePreviewTick(App& app) {
    CollageState& c = app.Collage;
    if (!c.PreviewDue && !c.PreviewRunning)
        return;
    // A picture of the program's own has taken the drawing area over.
    if (HistoryRefused(app) || !c.HasPicture) {
        c.PreviewDue = false;
        c.PreviewRunning = false;
        return;
    }
    tk::PaintBox& area = app.Form.PaintBox1_list;
    if (c.PreviewDue) {
        // A new preview starts only once the last one has been on screen: at most one a
        // display frame, however fast the pointer moves.
        if (area.PresentationPending())
            return;
        c.PreviewDue = false;
        c.PreviewRunning = true;
        c.Preview = app.Engine;
        c.Preview.Generator = c.PreviewSeed.Generator;
        c.Preview.CurrentTransform = c.PreviewSeed.CurrentTransform;
        c.Preview.LastPixelX = c.PreviewSeed.LastPixelX;
        c.Preview.LastPixelY = c.PreviewSeed.LastPixelY;
        c.Preview.Scale = c.View.Scale;
        c.Preview.OffsetX = c.View.OffsetX;
        c.Preview.OffsetY = c.View.OffsetY;
        if (c.Preview.ChunkSize < 1)
            c.Preview.ChunkSize = c.Preview.PointCount;
        ResetPicture(c.Preview, app.Now());
        area.Canvas().Fill(tk::SystemColor::ButtonFace);
        app.BackBuffer.Fill(tk::SystemColor::ButtonFace);
        // The preview shows the picture it stands for as that was shaded, or plain.
        StartShading(app);
    }
    // Large counts develop a chunk a tick, as pictures do, so the window keeps answering.
    const ChunkResult chunk = app.PictureShaded
                                  ? DevelopShadedChunk(app, c.Preview)
                                  : DevelopChunk(c.Preview, area.Canvas(), app.BackBuffer);
    if (chunk.Finished) {
        c.PreviewRunning = false;
        EndShading(app);
    }
    area.Invalidate();
}

bool CollageHasWork(const App& app) {
    return app.Collage.PreviewDue || app.Collage.PreviewRunning;
}

std::string CollageDescription(const App& app) {
    const CollageState& c = app.Collage;
    if (!CollageShown(app))
        return {};
    if (c.Selected < 1 || c.Selected > app.Engine.RowCount)
        return std::string(Texts::CollageNoneSelected);
    const Coefficients& map = Row(app.Engine, c.Selected).Map;
    std::string text(Texts::CollageSelected);
    text += std::to_string(c.Selected);
    text += Texts::CollageLowerLeft;
    text += CornerText(Apply(map, CornerOf(c.Bounds, Corner::LowerLeft)));
    text += Texts::CollageLowerRight;
    text += CornerText(Apply(map, CornerOf(c.Bounds, Corner::LowerRight)));
    text += Texts::CollageUpperLeft;
    text += CornerText(Apply(map, CornerOf(c.Bounds, Corner::UpperLeft)));
    return text;
}
