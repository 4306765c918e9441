#include "variation/PointColor.h"

#include "ui/App.h"

// The dialog's result is not looked at: its close event and the colour check of the next
// Timer2 tick take a confirmed colour over.
void Button_ColorClick(App& app) {
    // A continuous run ends after the picture in progress, even if the dialog is cancelled.
    app.Engine.ContinuousOn = false;
    app.Form.ColorDialog1.Execute();
}

// The one place PointColor changes; random variation comes through here too.
void ColorDialog1Close(App& app) {
    app.Engine.PointColor = app.Form.ColorDialog1.GetColor();
    DrawSwatch(app);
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
