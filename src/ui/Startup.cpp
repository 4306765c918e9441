#include "ui/Startup.h"

#include "editing/NumberText.h"
#include "ui/App.h"
#include "variation/PointColor.h"

void FormCreate(App& app) {
    app.Strip.Capacity = 10;

    app.SwatchBitmap.SetHeight(12);
    app.SwatchBitmap.SetWidth(12);
    DrawSwatch(app);

    app.Form.Window.SetHeight(375);

    // Each new text raises the field's change event, so all 70 ids queue up and the first
    // ticks of Timer2 commit them; the hidden rows get their texts too.
    for (FieldId id = 1; id <= FieldCount; ++id)
        app.Form.Edit(id).SetText(FormatFieldValue(FieldValue(app.Engine, id)));
}

// The paint boxes have no paint handler of their own: this once-a-second copy is what
// brings the picture and the strip back after the window was covered.
void Timer1Timer(App& app) {
    Form1& form = app.Form;
    form.PaintBox1_list.Canvas().Draw(0, 0, app.BackBuffer);
    form.PaintBox1_list.Invalidate();
    form.PaintBox2_Diap.Canvas().Draw(0, 0, app.StripBitmap);
    form.PaintBox2_Diap.Invalidate();
}

void HideHelp(App& app) {
    for (tk::StaticText& help : app.Form.StaticTexts)
        help.SetVisible(false);
}
