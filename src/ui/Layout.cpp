// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Layout.h"

#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "ui/App.h"
#include "ui/Captions.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

namespace {

// The coefficient grid: the threshold column at x0 and the three coefficient columns, each a
// letter label, a field and its spin.
void PlaceGrid(Form1& form, int x0) {
    const int threshold_width = form.Edit(1).Width();
    const int x1 = x0 + threshold_width + 24;
    const int x2 = x1 + form.Edit(2).Width() + 16;
    const int x3 = x2 + form.Edit(3).Width() + 16;
    const int columns[3] = {x1, x2, x3};
    const int column_widths[3] = {form.Edit(2).Width(), form.Edit(3).Width(), form.Edit(4).Width()};

    for (int row = 1; row <= MaxRows; ++row) {
        const FieldId threshold = ThresholdField(row);
        form.Edit(threshold).SetLeft(x0);
        form.UpDown(threshold).SetLeft(x0 + threshold_width);
        if (row < MaxRows)
            form.FineUpDown(row).SetLeft(x0 + threshold_width + 8);
        // a, b, e on the first line and c, d, f on the second share the three columns.
        for (int k = 1; k <= 6; ++k) {
            const FieldId id = threshold + k;
            const int column = (k - 1) % 3;
            form.Edit(id).SetLeft(columns[column]);
            form.UpDown(id).SetLeft(columns[column] + column_widths[column]);
            form.LetterLabel(id).SetLeft(columns[column] - 8);
        }
    }
}

} // namespace

// The chunk size is measured from how long the start-up took, so only the first layout
// can measure it.
void MeasureChunkSize(App& app, std::int64_t since) {
    app.Engine.ChunkSize = ChunkSizeFromStartup(app.Now() - since);
    app.Engine.ChunkSizePending = false;
}

void HideHelp(App& app) {
    for (tk::StaticText& help : app.Form.StaticTexts)
        help.SetVisible(false);
}

// The help lies over the drawing area until the next picture or Esc, on the window's colour so
// that it can be read over a picture; the picture stays under it.
void ShowHelp(App& app) {
    const bool over_picture = app.Form.PaintBox1_list.Visible();
    for (tk::StaticText& help : app.Form.StaticTexts) {
        help.SetOpaque(over_picture);
        help.SetVisible(true);
    }
}

// Before the first picture the help stands in the drawing area's place, and stays.
void DismissHelp(App& app) {
    if (app.Form.PaintBox1_list.Visible() && app.Form.StaticText(1).Visible())
        HideHelp(app);
}

// The window's sizes here are outer sizes, frame and title bar included: the offsets 53, 45
// and 23 below are measured from them.
void FormResize(App& app) {
    Form1& form = app.Form;
    tk::Window& window = form.Window;

    const int min_h = 2 * form.Edit(1).Height() * app.Engine.RowCount + 161;
    const int min_w = form.Edit(1).Width() + form.Edit(2).Width() + form.Edit(3).Width() +
                      form.Edit(4).Width() + 152;
    // Each correction raises this handler again at once; that nested run lays out the same
    // places, and this one then goes on from the corrected size.
    if (window.Height() < min_h)
        window.SetHeight(min_h);
    if (window.Width() < min_w)
        window.SetWidth(min_w);

    // A window too narrow for the help hides it; F1 brings it back.
    if (form.StaticText(1).Visible() && window.Width() < 550)
        HideHelp(app);

    // What a resize adds to the back buffer is blank, the picture's background; what it had
    // stays at the top-left.
    app.BackBuffer.SetPenColor(app.Screen.Look.Background);
    app.BackBuffer.SetBrushColor(app.Screen.Look.Background);

    const int hd = window.Height() - 53;
    form.PaintBox1_list.SetHeight(hd);
    app.BackBuffer.SetHeight(hd);
    app.StripBitmap.SetHeight(hd);
    form.PaintBox2_Diap.SetHeight(hd);

    const int wd = window.Width() - min_w + 48;
    form.PaintBox1_list.SetWidth(wd);
    app.BackBuffer.SetWidth(wd);
    form.PaintBox2_Diap.SetLeft(form.PaintBox1_list.Left() + wd);

    form.CGauge1.SetTop(window.Height() - 45);
    form.CGauge1.SetWidth(window.Width() - 23);

    // The right-hand column is stacked upward from the progress bar.
    form.Label_Time.SetTop(form.CGauge1.Top() - form.Label_Time.Height());
    form.Button_povtor.SetTop(form.Label_Time.Top() - form.Button_povtor.Height());
    form.Button1_Start.SetTop(form.Button_povtor.Top() - form.Button1_Start.Height() - 1);

    const int x0 = wd + 24;
    form.Button1_Start.SetLeft(x0);
    form.Button_povtor.SetLeft(x0);

    form.RadioGroup1.SetLeft(x0 + form.Button1_Start.Width());
    form.RadioGroup1.SetTop(form.Button1_Start.Top() - 5);
    form.Button_variant.SetLeft(form.RadioGroup1.Left() + 3);
    form.Button_variant.SetTop(form.RadioGroup1.Top() + 8);
    form.RadioButton1.SetTop(form.RadioGroup1.Top() + 10);
    form.RadioButton2.SetTop(form.RadioGroup1.Top() + 27);
    form.RadioButton1.SetLeft(form.RadioGroup1.Left() + 60);
    form.RadioButton2.SetLeft(form.RadioButton1.Left());

    form.Label_Time.SetLeft(x0);

    form.Label1_mashtab.SetTop(form.Button1_Start.Top() - form.Label1_mashtab.Height() - 5);
    form.Label1_mashtab.SetLeft(x0);

    form.Edit_Point.SetTop(form.Label1_mashtab.Top() - form.Edit_Point.Height());
    form.Label_Point.SetTop(form.Edit_Point.Top());
    form.Label_Point.SetLeft(x0);
    form.Edit_Point.SetLeft(form.Label_Point.Left() + form.Label_Point.Width());
    form.UpDown_Point.SetTop(form.Edit_Point.Top());
    form.UpDown_Point.SetLeft(form.Edit_Point.Left() + form.Edit_Point.Width());

    app.Engine.Scale = FitView(app.Engine, wd, hd);
    SettleView(app);
    form.Label_EROR.SetVisible(app.Engine.OverflowWarning);
    form.Label1_mashtab.SetCaption(PictureScaleCaption(app.Engine));
    DescribePicture(app);

    form.Label_Diapaz.SetLeft(x0);
    form.Label_Coef.SetLeft(form.Label_Diapaz.Left() + 88);

    form.Label_EROR.SetLeft(x0);
    form.Label_EROR.SetTop(form.Label_Point.Top() - form.Label_EROR.Height());

    form.Button_Color.SetLeft(form.UpDown_Point.Left() + form.UpDown_Point.Width());
    form.Button_Color.SetTop(form.UpDown_Point.Top());

    // The two trace buttons share one place; at most one of them is shown at a time.
    for (tk::GlyphButton* trace : {&form.BitBtn_sled_false, &form.BitBtn_sled_true}) {
        trace->SetTop(form.Button_povtor.Top());
        trace->SetLeft(form.Button_povtor.Left() + ContinuousButtonRunWidth);
    }

    PlaceGrid(form, x0);

    // The chunk size is measured from how long the start-up took, so only the first layout
    // can measure it.
    if (app.Engine.ChunkSizePending)
        MeasureChunkSize(app, app.Engine.StartupClock);

    StripRedraw(app);
}
