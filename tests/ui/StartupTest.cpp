// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApp.h"
#include "ui/FormLookup.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::string CaptionOf(tk::Control& control) {
    switch (control.Kind()) {
    case tk::ControlKind::Label:
        return static_cast<tk::Label&>(control).Caption();
    case tk::ControlKind::StaticText:
        return static_cast<tk::StaticText&>(control).Caption();
    case tk::ControlKind::Button:
    case tk::ControlKind::GlyphButton:
        return static_cast<tk::Button&>(control).Caption();
    case tk::ControlKind::RadioButton:
        return static_cast<tk::RadioButton&>(control).Caption();
    case tk::ControlKind::Edit:
        return static_cast<tk::Edit&>(control).Text();
    default:
        return {};
    }
}

} // namespace

TEST(Startup, WindowBeforeItsFirstLayout) {
    TestApp t(/*show=*/false);
    const tk::Window& window = t.form().Window;
    EXPECT_EQ(window.Caption(), "Генератор Зарвель");
    EXPECT_EQ(window.Left(), 134);
    EXPECT_EQ(window.Top(), -5);
    EXPECT_EQ(window.Width(), 558);
    EXPECT_EQ(window.Height(), 375);
    EXPECT_EQ(t.app().Strip.Capacity, 10);
    EXPECT_EQ(t.app().SwatchBitmap.Width(), 12);
    EXPECT_EQ(t.app().SwatchBitmap.Height(), 12);
}

TEST(Startup, FieldsShowTheDefaultTable) {
    TestApp t(/*show=*/false);
    struct Case {
        FieldId Id;
        const char* Text;
    };
    // Rows 1 and 2 in field order (threshold, a, b, e, c, d, f), then hidden rows, which get
    // their texts too; row 10 differs from rows 5..9 in c and f.
    const Case cases[] = {
        {1, "0,01"},   {2, "0"},      {3, "0"},     {4, "0"},    {5, "0"},
        {6, "0,16"},   {7, "0"},      {8, "0,8"},   {9, "0,85"}, {10, "0,04"},
        {11, "0"},     {12, "-0,04"}, {13, "0,85"}, {14, "1,6"}, {29, "1"},
        {30, "-0,15"}, {35, "0,44"},  {64, "1"},    {68, "0,5"}, {70, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.form().Edit(c.Id).Text(), c.Text) << "Edit" << c.Id;
    EXPECT_EQ(t.form().Edit_Point.Text(), "70000");
}

// Needs the edit queue: every start-up text queues its field, in field order.
TEST(Startup, StartupTextsQueueAllSeventyFields) {
    TestApp t(/*show=*/false);
    ASSERT_EQ(t.app().Queue.Length(), FieldCount);
    for (FieldId id = 1; id <= FieldCount; ++id)
        EXPECT_EQ(t.app().Queue.PopFront(), id);
}

TEST(Startup, RowsOneToFourShownTheRestHidden) {
    TestApp t;
    Form1& form = t.form();
    for (FieldId id = 1; id <= FieldCount; ++id) {
        const bool shown = RowOfField(id) <= 4;
        EXPECT_EQ(form.Edit(id).Visible(), shown) << "Edit" << id;
        EXPECT_EQ(form.UpDown(id).Visible(), shown) << "UpDown" << id;
        if (!IsThresholdField(id)) {
            EXPECT_EQ(form.LetterLabel(id).Visible(), shown) << "label of Edit" << id;
        }
    }
    for (int row = 1; row <= 9; ++row)
        EXPECT_EQ(form.FineUpDown(row).Visible(), row <= 4) << "fine spin of row " << row;
    EXPECT_TRUE(form.Edit(64).ReadOnly());
    EXPECT_FALSE(form.Edit(57).ReadOnly());

    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(form.StaticText(n).Visible());
    EXPECT_FALSE(form.PaintBox1_list.Visible());
    EXPECT_FALSE(form.Label_EROR.Visible());
    EXPECT_FALSE(form.BitBtn_sled_false.Visible());
    EXPECT_FALSE(form.BitBtn_sled_true.Visible());
    EXPECT_TRUE(form.RadioButton1.Checked());
    EXPECT_FALSE(form.RadioButton2.Checked());
}

TEST(Startup, ControlsAtTheirDesignPlacesWithTheirCaptions) {
    TestApp t(/*show=*/false);
    struct Case {
        const char* Name;
        int Left, Top, Width, Height;
        std::string_view Caption;
    };
    const Case cases[] = {
        {"Edit1", 344, 16, 40, 21, "0,01"},
        {"UpDown1", 384, 16, 8, 21, ""},
        {"UpDown1_min", 392, 16, 8, 21, ""},
        {"Label_a1", 400, 16, 8, 21, "a"},
        {"Edit2", 408, 16, 32, 21, "0"},
        {"UpDown2", 440, 16, 8, 21, ""},
        {"Label_b1", 448, 16, 8, 21, "b"},
        {"Label_e1", 496, 16, 8, 21, "e"},
        {"Edit4", 504, 16, 32, 21, "0"},
        {"UpDown4", 536, 16, 8, 21, ""},
        {"Label_c1", 400, 37, 8, 21, "c"},
        {"Label_d2", 448, 77, 8, 21, "d"},
        {"Edit13", 456, 77, 32, 21, "0,85"},
        {"UpDown57_min", 392, 336, 8, 21, ""},
        {"Edit64", 344, 376, 40, 21, "1"},
        {"Label_f10", 496, 397, 8, 21, "f"},
        {"UpDown70", 536, 397, 8, 21, ""},
        {"PaintBox1_list", 8, 8, 321, 321, ""},
        {"PaintBox2_Diap", 328, 8, 16, 321, ""},
        {"CGauge1", 8, 330, 521, 17, ""},
        {"Label_Diapaz", 344, 0, 51, 13, "Диапазон"},
        {"Label_Coef", 424, 0, 72, 13, "Коэффицэнты"},
        {"Label_Point", 344, 416, 90, 13, "Количество точек"},
        {"Edit_Point", 432, 416, 61, 21, "70000"},
        {"UpDown_Point", 489, 416, 12, 21, ""},
        {"Button_Color", 504, 416, 42, 21, "Цвет"},
        {"Label1_mashtab", 347, 432, 3, 13, ""},
        {"Button1_Start", 344, 448, 65, 22, "Проявить"},
        {"RadioGroup1", 408, 443, 137, 47, ""},
        {"Button_variant", 412, 453, 57, 19, "Изменить"},
        {"RadioButton1", 468, 453, 73, 17, "Слегка"},
        {"RadioButton2", 468, 470, 73, 17, "Все коэф."},
        {"Button_povtor", 344, 469, 125, 18, "Непрерывно"},
        {"BitBtn_sled_false", 240, 432, 18, 18, ""},
        {"BitBtn_sled_true", 272, 424, 18, 18, ""},
        {"Label_Time", 344, 489, 89, 13, "Время обработки"},
        {"Label_EROR", 48, 384, 142, 13, "Уменьшите коэффициэнты!"},
        {"StaticText1", 8, 8, 313, 73, Texts::Help[0]},
        {"StaticText4", 8, 200, 313, 57, Texts::Help[3]},
        {"StaticText5", 8, 251, 313, 70, Texts::Help[4]},
    };
    for (const Case& c : cases) {
        tk::Control& control = ControlNamed(t.form(), c.Name);
        EXPECT_EQ(control.Left(), c.Left) << c.Name;
        EXPECT_EQ(control.Top(), c.Top) << c.Name;
        EXPECT_EQ(control.Width(), c.Width) << c.Name;
        EXPECT_EQ(control.Height(), c.Height) << c.Name;
        EXPECT_EQ(CaptionOf(control), c.Caption) << c.Name;
    }
    EXPECT_EQ(t.form().Edit(1).BackColor(), tk::Black);
    EXPECT_EQ(t.form().Edit(1).FontColor(), tk::White);
    EXPECT_EQ(t.form().Edit(2).BackColor(), tk::White);
    EXPECT_EQ(t.form().LetterLabel(2).Align(), tk::TextAlign::Center);
    EXPECT_FALSE(t.form().LetterLabel(2).AutoSize());
    EXPECT_EQ(t.form().Label_EROR.FontColor(), tk::Red);
    EXPECT_EQ(t.form().Label_Diapaz.FontColor(), tk::White);
    EXPECT_EQ(t.form().Label_Diapaz.BackColor(), tk::Black);
    // The done part is black over the scroll-bar colour; the blue beneath never shows.
    EXPECT_EQ(t.form().CGauge1.ForeColor(), tk::Black);
    EXPECT_EQ(t.form().CGauge1.BackColor(), tk::SystemColor::ScrollBar);
    EXPECT_EQ(t.form().CGauge1.OwnColor(), tk::Blue);
    EXPECT_FALSE(t.form().CGauge1.ShowText());
}

TEST(Startup, SpinRangesAndStartPositions) {
    TestApp t(/*show=*/false);
    struct Case {
        const char* Name;
        int Min, Max, Increment, Position;
    };
    // d and f swap their ranges between rows 2 and 3.
    const Case cases[] = {
        {"UpDown1", 0, 1000, 10, 200},      {"UpDown1_min", 0, 1000, 1, 200},
        {"UpDown2", -1000, 1000, 10, 200},  {"UpDown4", -2000, 2000, 10, 200},
        {"UpDown6", -1000, 1000, 10, 200},  {"UpDown7", -2000, 2000, 10, 200},
        {"UpDown13", -1000, 1000, 10, 200}, {"UpDown14", -2000, 2000, 10, 200},
        {"UpDown20", -2000, 2000, 10, 200}, {"UpDown21", -1000, 1000, 10, 200},
        {"UpDown62", -2000, 2000, 10, 200}, {"UpDown64", 0, 1000, 10, 200},
        {"UpDown70", -1000, 1000, 10, 200}, {"UpDown57_min", 0, 1000, 1, 200},
        {"UpDown_Point", 0, 315, 1, 149},
    };
    for (const Case& c : cases) {
        auto& spin = static_cast<tk::UpDown&>(ControlNamed(t.form(), c.Name));
        EXPECT_EQ(spin.Min(), c.Min) << c.Name;
        EXPECT_EQ(spin.Max(), c.Max) << c.Name;
        EXPECT_EQ(spin.Increment(), c.Increment) << c.Name;
        EXPECT_EQ(spin.Position(), c.Position) << c.Name;
    }
}

TEST(Startup, TimersAndColourDialog) {
    TestApp t(/*show=*/false);
    Form1& form = t.form();
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_EQ(form.Timer1.Interval(), 1000);
    EXPECT_TRUE(form.Timer2.Enabled());
    EXPECT_EQ(form.Timer2.Interval(), 100);
    EXPECT_FALSE(form.Timer3.Enabled());
    EXPECT_EQ(form.Timer3.Interval(), 1);
    EXPECT_EQ(form.ColorDialog1.GetColor(), tk::Green);
}

TEST(Startup, EveryControlNamedOnceAndStackedOverWhatItCovers) {
    TestApp t(/*show=*/false);
    const auto& controls = t.form().Window.Controls();
    // 70 fields, 70 spins, 9 fine spins, 60 letter labels and 25 single controls.
    EXPECT_EQ(controls.size(), 234u);
    std::set<std::string> names;
    for (tk::Control* control : controls) {
        EXPECT_FALSE(control->Name().empty());
        EXPECT_TRUE(names.insert(control->Name()).second) << "twice: " << control->Name();
    }
    auto index_of = [&](const tk::Control& control) {
        return std::find(controls.begin(), controls.end(), &control) - controls.begin();
    };
    Form1& form = t.form();
    for (int n = 1; n <= 5; ++n)
        EXPECT_GT(index_of(form.StaticText(n)), index_of(form.PaintBox1_list));
    EXPECT_GT(index_of(form.Label_EROR), index_of(form.PaintBox1_list));
    EXPECT_GT(index_of(form.RadioButton1), index_of(form.RadioGroup1));
    EXPECT_GT(index_of(form.Button_variant), index_of(form.RadioGroup1));
}

// Each handler is bound to its control; the handlers themselves are tested with their
// subsystems. Row 10's threshold spin alone has no click action.
TEST(Startup, HandlersBound) {
    TestApp t(/*show=*/false);
    Form1& form = t.form();
    for (FieldId id = 1; id <= FieldCount; ++id) {
        EXPECT_TRUE(form.Edit(id).OnChange && form.Edit(id).OnExit) << "Edit" << id;
        EXPECT_EQ(bool(form.UpDown(id).OnClick), id != 64) << "UpDown" << id;
    }
    for (int row = 1; row <= 9; ++row)
        EXPECT_TRUE(form.FineUpDown(row).OnClick) << row;
    EXPECT_TRUE(form.PaintBox2_Diap.OnMouseDown && form.PaintBox2_Diap.OnMouseMove &&
                form.PaintBox2_Diap.OnMouseUp);
    for (tk::Button* button :
         {&form.Button_Color, &form.Button1_Start, &form.Button_variant, &form.Button_povtor,
          static_cast<tk::Button*>(&form.BitBtn_sled_false),
          static_cast<tk::Button*>(&form.BitBtn_sled_true)})
        EXPECT_TRUE(button->OnClick) << button->Name();
    EXPECT_TRUE(form.Edit_Point.OnChange && form.UpDown_Point.OnClick);
    EXPECT_TRUE(form.Timer1.OnTimer && form.Timer2.OnTimer && form.Timer3.OnTimer);
    EXPECT_TRUE(form.ColorDialog1.OnClose && form.Window.OnResize);
}

TEST(Startup, TraceButtonsGetTheirGlyphs) {
    TestApp t(/*show=*/false);
    for (const tk::GlyphButton* trace : {&t.form().BitBtn_sled_true, &t.form().BitBtn_sled_false}) {
        EXPECT_TRUE(trace->HasGlyph()) << trace->Name();
        EXPECT_EQ(trace->Glyph().Width(), 14) << trace->Name();
        EXPECT_EQ(trace->Glyph().GetPixel(6, 0), tk::Black) << trace->Name();
    }
}

// The whole start-up: the 70 queued fields are committed without an error, and the spins
// follow the table.
TEST(Startup, SettlesIntoTheDefaultTable) {
    TestApp t;
    t.Settle();
    EXPECT_EQ(t.Exceptions(), 0);
    EXPECT_EQ(t.engine().RowCount, 4);
    EXPECT_EQ(t.form().UpDown(1).Position(), 10);
    EXPECT_EQ(t.form().FineUpDown(1).Position(), 10);
    EXPECT_EQ(t.form().UpDown(6).Position(), 160);
    EXPECT_FALSE(t.form().Edit(29).Visible());
}

TEST(Startup, FirstPictureReplacesTheHelpForGood) {
    TestApp t;
    t.Settle();
    t.form().Button1_Start.Click();
    EXPECT_FALSE(t.form().StaticText(1).Visible());
    EXPECT_FALSE(t.form().StaticText(5).Visible());
    EXPECT_TRUE(t.form().PaintBox1_list.Visible());
    t.form().Window.UserResize(800, 600);
    EXPECT_FALSE(t.form().StaticText(1).Visible());
}

// The drawing area and the help that stands over it tell the pointer and a screen reader that
// the menu is there, and what it holds; the help's own text stays as it is.
TEST(Startup, TheAreaAndTheHelpPointToTheMenu) {
    TestApp t;
    const std::string hint =
        "Правый щелчок или Shift+F10 — меню: примеры, раскраска, увеличение, копии";
    tk::PaintBox& area = t.form().PaintBox1_list;
    EXPECT_EQ(area.ToolTip(), hint);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(t.form().StaticText(n).ToolTip(), hint) << n;
        EXPECT_EQ(t.form().StaticText(n).AccessibleDescription(), hint) << n;
        EXPECT_EQ(t.form().StaticText(n).Caption(), Texts::Help[std::size_t(n - 1)]) << n;
    }
    const auto ends_with_hint = [&] {
        const std::string& d = area.AccessibleDescription();
        return d.size() >= hint.size() && d.compare(d.size() - hint.size(), hint.size(), hint) == 0;
    };
    EXPECT_TRUE(ends_with_hint()) << area.AccessibleDescription();
    t.Settle();
    t.engine().ChunkSize = 100000;
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 10000));
    EXPECT_TRUE(ends_with_hint()) << area.AccessibleDescription();
    EXPECT_NE(area.AccessibleDescription().find(t.form().Label_Time.Caption()), std::string::npos);
}

// F1, from anywhere in the window, and "Справка" in the menu bring the help back over the
// picture, which stays under it, until Esc or the next picture. Before the first picture the
// help stands in the area's place, and Esc leaves it there.
TEST(Startup, F1BringsTheHelpBackOverThePictureUntilEscOrTheNextPicture) {
    TestApp t;
    t.Settle();
    Form1& form = t.form();
    const auto help_shown = [&] {
        return std::ranges::all_of(form.StaticTexts,
                                   [](const tk::StaticText& help) { return help.Visible(); });
    };
    const auto help_hidden = [&] {
        return std::ranges::none_of(form.StaticTexts,
                                    [](const tk::StaticText& help) { return help.Visible(); });
    };
    EXPECT_TRUE(form.Window.PressChord(Keys::Cancel));
    EXPECT_TRUE(help_shown());
    // Over the hidden area the help is as it always was: the window shows between its letters.
    EXPECT_FALSE(form.StaticText(1).Opaque());

    t.engine().ChunkSize = 100000;
    form.Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !form.Timer3.Enabled(); }, 10000));
    ASSERT_TRUE(help_hidden());
    const tk::Raster picture = form.PaintBox1_list.Canvas();

    EXPECT_TRUE(form.Window.PressChord(Keys::Help));
    EXPECT_TRUE(help_shown());
    EXPECT_TRUE(form.PaintBox1_list.Visible());
    // Over a picture it hides what lies under it, so that it can be read.
    for (const tk::StaticText& help : form.StaticTexts)
        EXPECT_TRUE(help.Opaque());
    t.Advance(2000);
    EXPECT_TRUE(help_shown());
    EXPECT_TRUE(form.PaintBox1_list.Canvas().SamePixels(picture));
    EXPECT_TRUE(form.Window.PressChord(Keys::Cancel));
    EXPECT_TRUE(help_hidden());

    const std::vector<tk::MenuItem> menu = form.PaintBox1_list.ContextMenu();
    const auto item = std::ranges::find(menu, int(MenuId::Help), &tk::MenuItem::Id);
    ASSERT_NE(item, menu.end());
    EXPECT_EQ(item->Text, "Справка");
    EXPECT_EQ(item->Shortcut, "F1");
    EXPECT_TRUE(item->Enabled);
    form.PaintBox1_list.ChooseMenuItem(int(MenuId::Help));
    EXPECT_TRUE(help_shown());
    form.Button1_Start.Click();
    EXPECT_TRUE(help_hidden());
}

TEST(Timer1, CopiesTheOffScreenBitmapsOntoThePaintBoxes) {
    TestApp t;
    App& app = t.app();
    app.BackBuffer.SetPixel(5, 7, tk::Red);
    app.StripBitmap.SetPixel(3, 9, tk::Blue);
    // As if the window had been covered: the screen lost what was drawn on it.
    t.form().PaintBox1_list.Canvas().Fill(tk::White);
    t.form().PaintBox2_Diap.Canvas().Fill(tk::White);

    Timer1Timer(app);

    EXPECT_EQ(t.form().PaintBox1_list.Canvas().GetPixel(5, 7), tk::Red);
    EXPECT_EQ(t.form().PaintBox1_list.Canvas().GetPixel(6, 7), app.BackBuffer.GetPixel(6, 7));
    EXPECT_EQ(t.form().PaintBox2_Diap.Canvas().GetPixel(3, 9), tk::Blue);
}
