// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "variation/PointCount.h"

#include <string>

// The dialog's result is not looked at: its close event and the colour check of the next
// Timer2 tick take a confirmed colour over.
void Button_ColorClick(App& app) {
    // A continuous run ends after the picture in progress, even if the dialog is cancelled.
    app.Run.ContinuousOn = false;
    app.Form.ColorDialog1.Execute();
    // The dialog has stored a confirmed colour now; the edit timer takes it over.
    WakeEditTimer(app);
}

void ColorDialog1Close(App& app) {
    ApplyPointColour(app, app.Form.ColorDialog1.GetColor());
}

// Random variation comes through here too.
void ApplyPointColour(App& app, tk::Color colour) {
    app.Engine.PointColor = colour;
    DrawSwatch(app);
    RecordStep(app, app.OpenGesture);
    // The maps' outlines keep away from the point colour.
    RefreshCollage(app);
}

void DrawSwatch(App& app) {
    tk::Raster& swatch = app.SwatchBitmap;
    const tk::Color color = app.Engine.PointColor;
    swatch.SetPenColor(color);
    swatch.SetBrushColor(color);
    // Right and bottom are exclusive: an 11 x 11 square, the last row and column unpainted.
    swatch.Rectangle(0, 0, 11, 11);
    app.Form.Button_Color.SetGlyph(swatch);
}

void UpDown_PointClick(App& app) {
    tk::UpDown& spin = app.Form.UpDown_Point;
    const int position = PastGap(spin.Position());
    spin.SetPosition(position);
    app.Engine.PointCount = CountOfPosition(position);

    // Position 0 stands for 0 points, which the field's change handling raises to 1. When the
    // field already reads "0" writing it again raises no change, so the handling is run here
    // to keep the count within its limits all the same.
    std::string text = std::to_string(app.Engine.PointCount);
    if (app.Form.Edit_Point.Text() == text)
        Edit_PointChange(app);
    else
        app.Form.Edit_Point.SetText(std::move(text));
}

// The text is left as the user typed it, even when the count differs from it (leading zeros,
// a sign, a value beyond the limits): rewriting a field under the user's cursor would fight
// the typing.
void Edit_PointChange(App& app) {
    const std::optional<int> count = TypedPointCount(app.Form.Edit_Point.Text());
    if (!count)
        return;
    app.Engine.PointCount = *count;
    // A big copy's gauge stays the copy's; the picture's takes the count when the copy ends.
    if (!app.BigCopy.ShowsOnGauge)
        app.Form.CGauge1.SetMaxValue(*count);
    app.Form.UpDown_Point.SetPosition(PositionOfCount(*count));
    // Typing a count is one step however many keys it takes.
    constexpr std::uint32_t TypingKey = FieldCount + 1;
    RecordStep(app, app.Form.Edit_Point.Typing() ? TypingKey : app.OpenGesture);
}

void Edit_PointExit(App& app) {
    app.History.EndMerge();
}
