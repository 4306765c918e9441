// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/PastedNumber.h"
#include "engine/Collage.h"
#include "engine/NumberText.h"
#include "engine/Picture.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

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
std::optional<Coefficients> DraggedMap(const App& app, int x, int y) {
    const CollageState& c = app.Collage;
    const ScreenPicture& screen = app.Screen;
    const PlanePoint travel = ModelTravel(screen.View, x - c.PressedAt.X, y - c.PressedAt.Y);
    const DragDecimals decimals = DecimalsForView(screen.View, screen.Bounds);
    if (c.Grip.Part == CollagePart::Inside) {
        Coefficients map = c.StartMap;
        map.E += travel.X;
        map.F += travel.Y;
        return RoundChanged(map, c.StartMap, decimals);
    }
    const Corner corner = CornerOfPart(c.Grip.Part);
    const PlanePoint from = Apply(c.StartMap, CornerOf(screen.Bounds, corner));
    const std::optional<Coefficients> map =
        MoveHandle(c.StartMap, screen.Bounds, corner, {from.X + travel.X, from.Y + travel.Y});
    if (!map)
        return std::nullopt;
    return RoundChanged(*map, c.StartMap, decimals);
}

void DragTo(App& app, int x, int y) {
    if (const std::optional<Coefficients> map = DraggedMap(app, x, y))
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
    const PlanePoint travel = ModelTravel(app.Screen.View, dx, dy);
    const DragDecimals decimals = DecimalsForView(app.Screen.View, app.Screen.Bounds);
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
    c.StartEngine = app.Engine;
    c.Preview.Due = true;
    WakeEditTimer(app);
    RefreshCollage(app);
    return true;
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

void CollagePictureStarted(App& app) {
    CollageState& c = app.Collage;
    if (c.Dragging)
        EndDrag(app);
    c.Preview.Drop();
    RefreshCollage(app);
}

void PaintBox1_listMouseDown(App& app, tk::MouseButton button, int x, int y) {
    CollageState& c = app.Collage;
    if (button != tk::MouseButton::Left || c.Dragging || !CollageShown(app))
        return;
    std::vector<Parallelogram> shapes;
    for (int row = 1; row <= app.Engine.RowCount; ++row)
        shapes.push_back(CollageRowShape(app, row));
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
        c.StartEngine = app.Engine;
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
    case tk::BoxKey::Left:
    case tk::BoxKey::Right:
    case tk::BoxKey::Up:
    case tk::BoxKey::Down:
        return MoveSelected(app, key, shift);
    default: // the view's keys
        return false;
    }
}

void CollagePreviewTick(App& app) {
    CollageState& c = app.Collage;
    PictureInFlight& preview = c.Preview;
    if (!preview.Due && !preview.InProgress())
        return;
    // A picture of the program's own has taken the drawing area over.
    if (HistoryRefused(app) || !app.Screen.Finished) {
        preview.Drop();
        return;
    }
    if (preview.Due) {
        // A new preview starts only once the last one has been on screen: at most one a
        // display frame, however fast the pointer moves.
        if (app.Form.PaintBox1_list.PresentationPending())
            return;
        // The table being edited, from the drag's start, in the view and the look of the
        // picture it stands for.
        EngineState from = app.Engine;
        from.Generator = c.StartEngine.Generator;
        from.CurrentTransform = c.StartEngine.CurrentTransform;
        from.LastPixelX = c.StartEngine.LastPixelX;
        from.LastPixelY = c.StartEngine.LastPixelY;
        from.Scale = app.Screen.View.Scale;
        from.OffsetX = app.Screen.View.OffsetX;
        from.OffsetY = app.Screen.View.OffsetY;
        from.FillsView = app.Screen.Start.FillsView;
        from.FittedScale = app.Screen.Start.FittedScale;
        BeginPreview(app, preview, from);
    }
    // Large counts develop a chunk a tick, as pictures do, so the window keeps answering.
    TickPicture(app, preview);
}

bool CollageHasWork(const App& app) {
    return app.Collage.Preview.Due || app.Collage.Preview.InProgress();
}
