// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

namespace {

constexpr tk::Color Chosen = tk::Rgb(200, 30, 90);

// The painted part of the swatch is an 11 x 11 square of `color` at the top-left; its last
// row and column are never painted.
void ExpectSwatch(const tk::Raster& glyph, tk::Color color) {
    ASSERT_EQ(glyph.Width(), 12);
    ASSERT_EQ(glyph.Height(), 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool painted = x < 11 && y < 11;
            EXPECT_EQ(glyph.GetPixel(x, y) == color, painted) << "at " << x << "," << y;
        }
    }
}

TEST(PointColor, ConfirmedColourTakesEffectAtTheNextTick) {
    TestApp t;
    t.Settle();
    t.Dialogs.Answer(Chosen);
    t.form().Button_Color.Click();

    // The dialog's close event came before it stored the choice.
    EXPECT_EQ(t.Dialogs.Opened, 1);
    EXPECT_EQ(t.engine().PointColor, tk::Green);
    EXPECT_EQ(t.form().ColorDialog1.GetColor(), Chosen);

    t.Advance(t.form().Timer2.Interval());
    EXPECT_EQ(t.engine().PointColor, Chosen);
    ExpectSwatch(t.app().SwatchBitmap, Chosen);
    ExpectSwatch(t.form().Button_Color.Glyph(), Chosen);
}

TEST(PointColor, CancelChangesNothingButEndsAContinuousRun) {
    TestApp t;
    t.Settle();
    t.app().Run.ContinuousOn = true;
    t.form().Button_Color.Click();
    EXPECT_FALSE(t.app().Run.ContinuousOn);

    t.Advance(t.form().Timer2.Interval());
    EXPECT_EQ(t.engine().PointColor, tk::Green);
    EXPECT_EQ(t.form().ColorDialog1.GetColor(), tk::Green);
    ExpectSwatch(t.form().Button_Color.Glyph(), tk::Green);
}

TEST(PointColor, TicksWhileTheDialogIsOpenFindNoChange) {
    TestApp t;
    t.Settle();
    tk::Color seen_while_open = tk::Black;
    t.Dialogs.WhileOpen = [&] {
        t.Advance(20);
        seen_while_open = t.engine().PointColor;
    };
    t.Dialogs.Answer(Chosen);
    Button_ColorClick(t.app());
    EXPECT_EQ(seen_while_open, tk::Green);
    t.Advance(t.form().Timer2.Interval());
    EXPECT_EQ(t.engine().PointColor, Chosen);
}

TEST(PointColor, StartUpPaintsTheSwatchInTheDefaultColour) {
    TestApp t;
    ExpectSwatch(t.form().Button_Color.Glyph(), tk::Green);
    t.Settle();
    EXPECT_EQ(t.engine().PointColor, tk::Green);
}

TEST(PointColor, SwatchIsRepaintedWhateverItHeldBefore) {
    TestApp t;
    t.engine().PointColor = tk::Blue;
    DrawSwatch(t.app());
    t.engine().PointColor = Chosen;
    DrawSwatch(t.app());
    ExpectSwatch(t.app().SwatchBitmap, Chosen);
    ExpectSwatch(t.form().Button_Color.Glyph(), Chosen);
}

} // namespace
