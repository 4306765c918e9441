// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Collage.h"
#include "engine/Colours.h"
#include "engine/NumberText.h"
#include "ui/App.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

// What the collage shows: the maps' outlines over the finished picture on screen, the tint of
// the selected map's fields, and the words a screen reader says of the selected map.

namespace {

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
        const Parallelogram shape = CollageRowShape(app, row);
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

// The selected map's corners, or that none is selected; nothing while no maps are drawn.
std::string Description(const App& app, bool shown) {
    const CollageState& c = app.Collage;
    if (!shown)
        return {};
    if (c.Selected < 1 || c.Selected > app.Engine.RowCount)
        return std::string(Texts::CollageNoneSelected);
    const Coefficients& map = Row(app.Engine, c.Selected).Map;
    const PictureBounds& bounds = app.Screen.Bounds;
    std::string text(Texts::CollageSelected);
    text += std::to_string(c.Selected);
    text += Texts::CollageLowerLeft;
    text += CornerText(Apply(map, CornerOf(bounds, Corner::LowerLeft)));
    text += Texts::CollageLowerRight;
    text += CornerText(Apply(map, CornerOf(bounds, Corner::LowerRight)));
    text += Texts::CollageUpperLeft;
    text += CornerText(Apply(map, CornerOf(bounds, Corner::UpperLeft)));
    return text;
}

} // namespace

// The overlay belongs to a finished picture on screen; while a picture develops or a run goes
// on, or a zoom or pan has not yet its picture, there is none to draw over, and nothing may be
// dragged.
bool CollageShown(const App& app) {
    return app.Collage.On && app.Screen.Finished && app.Form.PaintBox1_list.Visible() &&
           !HistoryRefused(app) && !ViewChangePending(app);
}

Parallelogram CollageRowShape(const App& app, int row) {
    return ToCanvas(app.Screen.View, ImageOfBounds(Row(app.Engine, row).Map, app.Screen.Bounds));
}

void RefreshCollage(App& app) {
    CollageState& c = app.Collage;
    tk::PaintBox& area = app.Form.PaintBox1_list;
    const bool shown = CollageShown(app);
    if (!shown && !c.Shown && c.Highlighted == 0)
        return;
    c.Shown = shown;
    if (c.Selected > app.Engine.RowCount)
        c.Selected = 0;
    area.SetOverlay(shown ? Overlay(app) : std::vector<tk::OverlayShape>{});
    Highlight(app, shown ? c.Selected : 0);
    c.Description = Description(app, shown);
    DescribePicture(app);
}
