// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/SpinRanges.h"
#include "engine/Look.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Layout.h"
#include "ui/Menu.h"
#include "ui/Texts.h"
#include "variation/PointCount.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct Bounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Gives a control its name and design place and registers it with the window; later
// registrations lie on top of earlier ones.
template <class C> C& Place(tk::Window& window, C& control, std::string name, Bounds b) {
    control.SetName(std::move(name));
    control.SetBounds(b.Left, b.Top, b.Width, b.Height);
    window.AddControl(control);
    return control;
}

// The two lines of row r.
constexpr int FirstLineTop(int row) {
    return 16 + 40 * (row - 1);
}
constexpr int SecondLineTop(int row) {
    return 37 + 40 * (row - 1);
}
constexpr int RowControlHeight = 21;

// Coefficients stand in three columns, a/c, b/d and e/f, each a letter label, a field and
// its spin; the first line holds the threshold and a, b, e, the second c, d, f.
constexpr int ColumnOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::B:
    case FieldKind::D:
        return 1;
    case FieldKind::E:
    case FieldKind::F:
        return 2;
    default:
        return 0;
    }
}
constexpr bool OnFirstLine(FieldKind kind) {
    return kind == FieldKind::Threshold || kind == FieldKind::A || kind == FieldKind::B ||
           kind == FieldKind::E;
}

constexpr int SpinStartPosition = 200;

std::string Numbered(std::string_view prefix, int n, std::string_view suffix = {}) {
    std::string name(prefix);
    name += std::to_string(n);
    name += suffix;
    return name;
}

// The 70 fields, their spins, the nine fine spins and the 60 letter labels, row by row.
void CreateTableControls(App& app) {
    Form1& form = app.Form;
    tk::Window& window = form.Window;
    for (int row = 1; row <= MaxRows; ++row) {
        // Rows beyond the default four appear when a commit activates them.
        const bool visible = row <= app.Engine.RowCount;
        for (FieldId id = ThresholdField(row); id <= ThresholdField(row) + 6; ++id) {
            const FieldKind kind = KindOfField(id);
            const int top = OnFirstLine(kind) ? FirstLineTop(row) : SecondLineTop(row);
            const int column_left = 400 + 48 * ColumnOf(kind);
            const bool threshold = kind == FieldKind::Threshold;

            if (!threshold) {
                const std::string_view letter =
                    Texts::Letters[std::size_t(int(kind) - int(FieldKind::A))];
                std::string name = "Label_";
                name += letter;
                tk::Label& label = Place(
                    window, form.LetterLabel(id), Numbered(name, row),
                    {.Left = column_left, .Top = top, .Width = 8, .Height = RowControlHeight});
                label.SetCaption(std::string(letter));
                label.SetAlign(tk::TextAlign::Center);
                label.SetAutoSize(false);
                label.SetVisible(visible);
            }

            tk::Edit& edit = Place(
                window, form.Edit(id), Numbered("Edit", id),
                threshold ? Bounds{.Left = 344, .Top = top, .Width = 40, .Height = RowControlHeight}
                          : Bounds{.Left = column_left + 8,
                                   .Top = top,
                                   .Width = 32,
                                   .Height = RowControlHeight});
            edit.SetText(std::string(Texts::InitialFieldText));
            if (threshold)
                edit.SetColors(tk::Black, tk::White);
            // Row 10's threshold is always 1: it closes the table.
            edit.SetReadOnly(id == ThresholdField(MaxRows));
            edit.SetVisible(visible);
            edit.OnChange = [&app, id] { EditChange(app, id); };
            edit.OnExit = [&app, id] { EditExit(app, id); };

            tk::UpDown& spin = Place(window, form.UpDown(id), Numbered("UpDown", id),
                                     {.Left = threshold ? 384 : column_left + 40,
                                      .Top = top,
                                      .Width = 8,
                                      .Height = RowControlHeight});
            const SpinRange range = FieldSpinRange(id);
            // The range first: it would pull an earlier position into itself.
            spin.SetRange(range.Min, range.Max, SpinIncrement);
            spin.SetPosition(SpinStartPosition);
            if (id == ThresholdField(MaxRows)) {
                // Row 10's threshold cannot change, so its spin is never shown or clicked.
                spin.SetVisible(false);
            } else {
                // Every other spin steps its field, d of row 9 included.
                spin.SetVisible(visible);
                spin.OnClick = [&app, id] { UpDownClick(app, id); };
            }

            if (threshold && row < MaxRows) {
                tk::UpDown& fine =
                    Place(window, form.FineUpDown(row), Numbered("UpDown", id, "_min"),
                          {.Left = 392, .Top = top, .Width = 8, .Height = RowControlHeight});
                fine.SetRange(FineSpinRange.Min, FineSpinRange.Max, FineSpinIncrement);
                fine.SetPosition(SpinStartPosition);
                fine.SetVisible(visible);
                fine.OnClick = [&app, row] { FineUpDownClick(app, row); };
            }
        }
    }
}

} // namespace

void CreateForm1(App& app) {
    Form1& form = app.Form;
    tk::Window& window = form.Window;
    window.SetCaption(std::string(Texts::WindowCaption));
    window.SetPosition(134, -5);
    window.SetSize(558, 545);

    // The drawing area is hidden until the first picture; the help stands in its place.
    Place(window, form.PaintBox1_list, "PaintBox1_list",
          {.Left = 8, .Top = 8, .Width = 321, .Height = 321})
        .SetVisible(false);

    tk::PaintBox& strip = Place(window, form.PaintBox2_Diap, "PaintBox2_Diap",
                                {.Left = 328, .Top = 8, .Width = 16, .Height = 321});
    strip.OnMouseDown = [&app](tk::MouseButton button, int x, int y) {
        PaintBox2_DiapMouseDown(app, button, x, y);
    };
    strip.OnMouseMove = [&app](int x, int y) { PaintBox2_DiapMouseMove(app, x, y); };
    strip.OnMouseUp = [&app](tk::MouseButton button, int x, int y) {
        PaintBox2_DiapMouseUp(app, button, x, y);
    };

    tk::ProgressBar& gauge =
        Place(window, form.CGauge1, "CGauge1", {.Left = 8, .Top = 330, .Width = 521, .Height = 17});
    // Blue is the bar's own background, which the borderless bar covers: the done part is
    // drawn in the default black over the scroll-bar colour.
    gauge.SetOwnColor(tk::Blue);
    gauge.SetBackColor(tk::SystemColor::ScrollBar);
    gauge.SetShowText(false);

    CreateTableControls(app);

    tk::Label& range_heading = Place(window, form.Label_Diapaz, "Label_Diapaz",
                                     {.Left = 344, .Top = 0, .Width = 51, .Height = 13});
    range_heading.SetCaption(Texts::RangeHeading);
    range_heading.SetFontColor(tk::White);
    range_heading.SetBackColor(tk::Black);

    Place(window, form.Label_Coef, "Label_Coef", {.Left = 424, .Top = 0, .Width = 72, .Height = 13})
        .SetCaption(Texts::CoefficientsHeading);
    Place(window, form.Label_Point, "Label_Point",
          {.Left = 344, .Top = 416, .Width = 90, .Height = 13})
        .SetCaption(Texts::PointCountLabel);

    tk::Edit& point_count = Place(window, form.Edit_Point, "Edit_Point",
                                  {.Left = 432, .Top = 416, .Width = 61, .Height = 21});
    point_count.SetText(std::string(Texts::InitialPointCount));
    point_count.OnChange = [&app] { Edit_PointChange(app); };
    point_count.OnExit = [&app] { Edit_PointExit(app); };

    tk::UpDown& point_spin = Place(window, form.UpDown_Point, "UpDown_Point",
                                   {.Left = 489, .Top = 416, .Width = 12, .Height = 21});
    point_spin.SetRange(0, PointScaleMax, 1);
    point_spin.SetPosition(PositionOfCount(app.Engine.PointCount));
    point_spin.OnClick = [&app] { UpDown_PointClick(app); };

    tk::Button& colour = Place(window, form.Button_Color, "Button_Color",
                               {.Left = 504, .Top = 416, .Width = 42, .Height = 21});
    colour.SetCaption(Texts::Colour);
    colour.OnClick = [&app] { Button_ColorClick(app); };

    Place(window, form.Label1_mashtab, "Label1_mashtab",
          {.Left = 347, .Top = 432, .Width = 3, .Height = 13});

    tk::Button& start = Place(window, form.Button1_Start, "Button1_Start",
                              {.Left = 344, .Top = 448, .Width = 65, .Height = 22});
    start.SetCaption(Texts::Develop);
    start.OnClick = [&app] { Button1_StartClick(app); };

    tk::GroupBox& group = Place(window, form.RadioGroup1, "RadioGroup1",
                                {.Left = 408, .Top = 443, .Width = 137, .Height = 47});

    tk::Button& vary = Place(window, form.Button_variant, "Button_variant",
                             {.Left = 412, .Top = 453, .Width = 57, .Height = 19});
    vary.SetCaption(Texts::Vary);
    vary.OnClick = [&app] { Button_variantClick(app); };

    tk::RadioButton& one_value = Place(window, form.RadioButton1, "RadioButton1",
                                       {.Left = 468, .Top = 453, .Width = 73, .Height = 17});
    one_value.SetCaption(Texts::VaryOneValue);
    tk::RadioButton& all_values = Place(window, form.RadioButton2, "RadioButton2",
                                        {.Left = 468, .Top = 470, .Width = 73, .Height = 17});
    all_values.SetCaption(Texts::VaryAllCoefficients);
    group.AddRadioButton(one_value);
    group.AddRadioButton(all_values);
    one_value.SetChecked(true);

    tk::Button& continuous =
        Place(window, form.Button_povtor, "Button_povtor",
              {.Left = 344, .Top = 469, .Width = ContinuousButtonIdleWidth, .Height = 18});
    continuous.SetCaption(Texts::Continuous);
    continuous.OnClick = [&app] { Button_povtorClick(app); };

    tk::GlyphButton& erase_trace = Place(window, form.BitBtn_sled_false, "BitBtn_sled_false",
                                         {.Left = 240, .Top = 432, .Width = 18, .Height = 18});
    erase_trace.SetVisible(false);
    erase_trace.OnClick = [&app] { BitBtn_sled_falseClick(app); };

    tk::GlyphButton& keep_trace = Place(window, form.BitBtn_sled_true, "BitBtn_sled_true",
                                        {.Left = 272, .Top = 424, .Width = 18, .Height = 18});
    keep_trace.SetVisible(false);
    keep_trace.OnClick = [&app] { BitBtn_sled_trueClick(app); };
    InitTraceButtons(app);

    Place(window, form.Label_Time, "Label_Time",
          {.Left = 344, .Top = 489, .Width = 89, .Height = 13})
        .SetCaption(Texts::TimeLabel);

    tk::Label& warning = Place(window, form.Label_EROR, "Label_EROR",
                               {.Left = 48, .Top = 384, .Width = 142, .Height = 13});
    warning.SetCaption(Texts::OverflowWarning);
    warning.SetFontColor(tk::Red);
    warning.SetVisible(false);

    // The help lies over the hidden drawing area, so it comes after it, and it passes the
    // area's context menu on: a new user finds the examples there before any picture.
    constexpr std::array<Bounds, 5> help_bounds = {{
        {.Left = 8, .Top = 8, .Width = 313, .Height = 73},
        {.Left = 8, .Top = 72, .Width = 313, .Height = 73},
        {.Left = 8, .Top = 136, .Width = 313, .Height = 73},
        {.Left = 8, .Top = 200, .Width = 313, .Height = 57},
        {.Left = 8, .Top = 251, .Width = 313, .Height = 70},
    }};
    for (int n = 1; n <= 5; ++n) {
        tk::StaticText& help = Place(window, form.StaticText(n), Numbered("StaticText", n),
                                     help_bounds[std::size_t(n - 1)]);
        help.SetCaption(std::string(Texts::Help[std::size_t(n - 1)]));
        help.SetMenuOf(&form.PaintBox1_list);
    }

    // The manual clock orders ticks due at the same moment by first configuration, so the
    // timers are configured in their numbering order.
    form.Timer1.SetInterval(1000);
    form.Timer1.SetEnabled(true);
    form.Timer1.OnTimer = [&app] { Timer1Timer(app); };
    form.Timer2.SetInterval(100);
    form.Timer2.SetEnabled(true);
    form.Timer2.OnTimer = [&app] { Timer2Timer(app); };
    form.Timer3.SetInterval(1);
    form.Timer3.SetEnabled(false);
    form.Timer3.OnTimer = [&app] { Timer3Timer(app); };

    form.ColorDialog1.SetColor(tk::Green);
    form.ColorDialog1.OnClose = [&app] { ColorDialog1Close(app); };

    tk::SliderDialog& tone = form.ToneDialog1;
    tone.SetTitle(std::string(Texts::ToneTitle));
    tone.SetButtonCaptions(std::string(Texts::DialogConfirm), std::string(Texts::DialogCancel));
    // In the order of ToneSlider. Brightness, gamma and softness step by a tenth, vibrancy and
    // the softness's fall-off, shares, by a hundredth: eighty steps or more each, fine enough
    // that a move never jumps.
    tone.AddSlider({.Caption = std::string(Texts::ToneBrightness),
                    .Min = LeastBrightness,
                    .Max = MostBrightness,
                    .Step = 0.1,
                    .Decimals = 1});
    tone.AddSlider({.Caption = std::string(Texts::ToneGamma),
                    .Min = LeastGamma,
                    .Max = MostGamma,
                    .Step = 0.1,
                    .Decimals = 1});
    tone.AddSlider({.Caption = std::string(Texts::ToneVibrancy),
                    .Min = LeastVibrancy,
                    .Max = MostVibrancy,
                    .Step = 0.01,
                    .Decimals = 2});
    tone.AddSlider({.Caption = std::string(Texts::ToneSoftness),
                    .Min = LeastSoftness,
                    .Max = MostSoftness,
                    .Step = 0.1,
                    .Decimals = 1});
    tone.AddSlider({.Caption = std::string(Texts::ToneFalloff),
                    .Min = LeastFalloff,
                    .Max = MostFalloff,
                    .Step = 0.01,
                    .Decimals = 2});
    ShowToneInDialog(app);
    tone.OnChange = [&app] { ToneDialog1Change(app); };

    window.OnResize = [&app] { FormResize(app); };
    NameControls(app);

    // The table's history and the clipboard, from anywhere in the window and from the drawing
    // area's context menu.
    window.AddShortcut(Keys::Undo, [&app] { EditUndo(app); });
    window.AddShortcut(Keys::Redo, [&app] { EditRedo(app); });
    window.AddShortcut(Keys::RedoToo, [&app] { EditRedo(app); });
    window.AddShortcut(Keys::Copy, [&app] { CopyPicture(app); });
    window.AddShortcut(Keys::Paste, [&app] { PasteTable(app); });
    tk::PaintBox& area = form.PaintBox1_list;
    area.OnContextMenu = [&app] { return PaintBox1_listContextMenu(app); };
    area.OnMenuItem = [&app](int id) { PaintBox1_listMenuItem(app, id); };

    // The maps over the picture: the pointer drags them, the keys select and move them.
    window.AddShortcut(Keys::Collage, [&app] { ToggleCollage(app); });
    window.AddShortcut(Keys::Density, [&app] { ToggleDensity(app); });
    // Esc drops what stands in front of the picture: the help brought back, a big copy.
    window.AddShortcut(Keys::Cancel, [&app] {
        DismissHelp(app);
        CancelBigCopy(app);
    });
    window.AddShortcut(Keys::Help, [&app] { ShowHelp(app); });
    // A click with any button gives the area the keys, as Tab does: the view's keys are
    // there for every picture, the maps' while they are shown.
    area.SetTakesKeys(true);
    // A pan takes the middle button, and the left while Space is held; the maps the left
    // otherwise. The maps have the arrows while they are shown, the view the other keys.
    area.OnMouseDown = [&app](tk::MouseButton button, int x, int y) {
        if (!ViewMouseDown(app, button, x, y))
            PaintBox1_listMouseDown(app, button, x, y);
    };
    area.OnMouseMove = [&app](int x, int y) {
        if (!ViewMouseMove(app, x, y))
            PaintBox1_listMouseMove(app, x, y);
    };
    area.OnMouseUp = [&app](tk::MouseButton button, int x, int y) {
        if (!ViewMouseUp(app, button, x, y))
            PaintBox1_listMouseUp(app, button, x, y);
    };
    area.OnKeyDown = [&app](tk::BoxKey key, bool shift) {
        return PaintBox1_listKeyDown(app, key, shift) || ViewKeyDown(app, key, shift);
    };
    area.OnKeyUp = [&app](tk::BoxKey key) { ViewKeyUp(app, key); };
    area.OnWheel = [&app](int notches, int x, int y) {
        PaintBox1_listMouseWheel(app, notches, x, y);
    };
}
