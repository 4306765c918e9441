// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Layout.h"
#include "support/TestApp.h"
#include "ui/FormLookup.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The default window: 558 x 545 outer, four rows.
struct DefaultWindow : testing::Test {
    TestApp t;
    void SetUp() override { t.form().Window.UserResize(558, 545); }
};

} // namespace

TEST_F(DefaultWindow, DrawingAreaStripAndBitmaps) {
    App& app = t.app();
    Form1& form = t.form();
    EXPECT_EQ(form.Window.Width(), 558);
    EXPECT_EQ(form.Window.Height(), 545);
    EXPECT_EQ(form.PaintBox1_list.Left(), 8);
    EXPECT_EQ(form.PaintBox1_list.Top(), 8);
    EXPECT_EQ(form.PaintBox1_list.Width(), 318);
    EXPECT_EQ(form.PaintBox1_list.Height(), 492);
    EXPECT_EQ(app.BackBuffer.Width(), 318);
    EXPECT_EQ(app.BackBuffer.Height(), 492);
    EXPECT_EQ(app.BackBuffer.PenColor(), tk::SystemColor::ButtonFace);
    EXPECT_EQ(app.BackBuffer.BrushColor(), tk::SystemColor::ButtonFace);
    EXPECT_EQ(app.StripBitmap.Height(), 492);
    EXPECT_EQ(form.PaintBox2_Diap.Left(), 326);
    EXPECT_EQ(form.PaintBox2_Diap.Top(), 8);
    EXPECT_EQ(form.PaintBox2_Diap.Width(), 16);
    EXPECT_EQ(form.PaintBox2_Diap.Height(), 492);
    EXPECT_EQ(form.CGauge1.Left(), 8);
    EXPECT_EQ(form.CGauge1.Top(), 500);
    EXPECT_EQ(form.CGauge1.Width(), 535);
    EXPECT_EQ(form.CGauge1.Height(), 17);
}

TEST_F(DefaultWindow, RightColumnStackedUpFromTheProgressBar) {
    struct Case {
        const char* Name;
        int Left, Top;
    };
    const Case cases[] = {
        {"Label_Time", 342, 487},       {"Button_povtor", 342, 469},
        {"Button1_Start", 342, 446},    {"RadioGroup1", 407, 441},
        {"Button_variant", 410, 449},   {"RadioButton1", 467, 451},
        {"RadioButton2", 467, 468},     {"Label1_mashtab", 342, 428},
        {"Label_Point", 342, 407},      {"Edit_Point", 432, 407},
        {"UpDown_Point", 493, 407},     {"Button_Color", 505, 407},
        {"Label_EROR", 342, 394},       {"Label_Diapaz", 342, 0},
        {"Label_Coef", 430, 0},         {"BitBtn_sled_false", 449, 469},
        {"BitBtn_sled_true", 449, 469},
    };
    for (const Case& c : cases) {
        const tk::Control& control = ControlNamed(t.form(), c.Name);
        EXPECT_EQ(control.Left(), c.Left) << c.Name;
        EXPECT_EQ(control.Top(), c.Top) << c.Name;
    }
}

// Columns x0 342, x1 406, x2 454, x3 502; every row is placed, shown or not, and keeps its
// tops.
TEST_F(DefaultWindow, CoefficientGrid) {
    Form1& form = t.form();
    const int field_left[7] = {342, 406, 454, 502, 406, 454, 502};
    const int spin_left[7] = {382, 438, 486, 534, 438, 486, 534};
    for (int row = 1; row <= MaxRows; ++row) {
        const int first_line = 16 + 40 * (row - 1);
        for (int k = 0; k < 7; ++k) {
            const FieldId id = ThresholdField(row) + k;
            const int top = k == 0 || k >= 4 ? (k == 0 ? first_line : first_line + 21) : first_line;
            EXPECT_EQ(form.Edit(id).Left(), field_left[k]) << "Edit" << id;
            EXPECT_EQ(form.Edit(id).Top(), top) << "Edit" << id;
            EXPECT_EQ(form.UpDown(id).Left(), spin_left[k]) << "UpDown" << id;
            EXPECT_EQ(form.UpDown(id).Top(), top) << "UpDown" << id;
            if (k > 0) {
                EXPECT_EQ(form.LetterLabel(id).Left(), field_left[k] - 8) << "label of " << id;
                EXPECT_EQ(form.LetterLabel(id).Top(), top) << "label of " << id;
            }
        }
        if (row < MaxRows) {
            EXPECT_EQ(form.FineUpDown(row).Left(), 390) << row;
            EXPECT_EQ(form.FineUpDown(row).Top(), first_line) << row;
        }
    }
}

TEST_F(DefaultWindow, ScaleCaptionJoinsTheFitWithoutSpaces) {
    const double scale = t.engine().Scale;
    ASSERT_EQ(scale, std::trunc(scale));
    ASSERT_GE(scale, 1.0);
    EXPECT_EQ(t.form().Label1_mashtab.Caption(),
              "Масштаб 1:" + std::to_string(int(scale)) + "пикселам");
}

TEST_F(DefaultWindow, ResizeKeepsThePictureAtTheTopLeftAndBlanksTheRest) {
    App& app = t.app();
    app.BackBuffer.SetPixel(2, 3, tk::Red);
    app.BackBuffer.SetPixel(317, 491, tk::Red);
    t.form().Window.UserResize(700, 600);
    EXPECT_EQ(app.BackBuffer.Width(), 460);
    EXPECT_EQ(app.BackBuffer.Height(), 547);
    EXPECT_EQ(app.BackBuffer.GetPixel(2, 3), tk::Red);
    EXPECT_EQ(app.BackBuffer.GetPixel(317, 491), tk::Red);
    EXPECT_EQ(app.BackBuffer.GetPixel(459, 546), tk::SystemColor::ButtonFace);
}

TEST(Layout, MinimumHeightGrowsWithTheRows) {
    struct Case {
        int Rows;
        int MinHeight;
    };
    for (const Case c : {Case{1, 203}, Case{4, 329}, Case{10, 581}}) {
        TestApp t;
        t.engine().RowCount = c.Rows;
        t.form().Window.UserResize(558, 100);
        EXPECT_EQ(t.form().Window.Height(), c.MinHeight) << c.Rows << " rows";
        EXPECT_EQ(t.form().PaintBox1_list.Height(), c.MinHeight - 53) << c.Rows << " rows";
    }
}

// A commit that activates a row runs the layout directly; the window grows to make room.
TEST(Layout, ActivatingRowsRaisesTheWindow) {
    TestApp t;
    t.engine().RowCount = 10;
    FormResize(t.app());
    EXPECT_EQ(t.form().Window.Height(), 581);
    EXPECT_EQ(t.app().StripBitmap.Height(), 528);
}

TEST(Layout, NarrowWindowIsWidenedToTheMinimum) {
    TestApp t;
    t.form().Window.UserResize(200, 545);
    EXPECT_EQ(t.form().Window.Width(), 288);
    EXPECT_EQ(t.form().PaintBox1_list.Width(), 48);
    EXPECT_EQ(t.app().BackBuffer.Width(), 48);
    EXPECT_EQ(t.form().PaintBox2_Diap.Left(), 56);
}

TEST(Layout, HelpHiddenBelow550AndNeverShownAgain) {
    struct Case {
        int Width;
        bool HelpShown;
    };
    for (const Case c : {Case{549, false}, Case{550, true}}) {
        TestApp t;
        t.form().Window.UserResize(c.Width, 545);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(t.form().StaticText(n).Visible(), c.HelpShown) << c.Width << " " << n;
        t.form().Window.UserResize(800, 545);
        EXPECT_EQ(t.form().StaticText(1).Visible(), c.HelpShown) << c.Width;
    }
}

TEST(Layout, OverflowWarningFollowsTheFit) {
    TestApp t;
    for (int row = 1; row <= 4; ++row)
        Row(t.engine(), row).Map = {.A = 1000, .B = 0, .C = 0, .D = 1000, .E = 1, .F = 1};
    t.form().Window.UserResize(600, 545);
    EXPECT_TRUE(t.form().Label_EROR.Visible());

    t.engine().Table = DefaultTable();
    t.form().Window.UserResize(558, 545);
    EXPECT_FALSE(t.form().Label_EROR.Visible());
}

// Needs the renderer's calibration: 250 ms from start-up to the first layout gives 120000
// points per tick, and later resizes leave it.
TEST(Layout, ChunkSizeMeasuredAtTheFirstLayoutOnly) {
    TestApp t(/*show=*/false);
    t.Clock.Skip(250);
    t.form().Window.Show();
    EXPECT_FALSE(t.engine().ChunkSizePending);
    EXPECT_EQ(t.engine().ChunkSize, 120000);

    t.Clock.Skip(1000);
    t.form().Window.UserResize(600, 545);
    EXPECT_EQ(t.engine().ChunkSize, 120000);
}
