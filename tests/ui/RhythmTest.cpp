// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FieldId.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A display for the drawing area: it shows the canvas when the test says a frame is due,
// as a backend does at the screen's refresh, and remembers whether any frame it showed was
// an erased area with no points on it.
class FakeDisplay {
public:
    explicit FakeDisplay(tk::PaintBox& box) : Box_(box) { Box_.SetPresenter(true); }
    ~FakeDisplay() { Box_.SetPresenter(false); }

    void Frame() {
        if (!Box_.PresentationPending())
            return;
        ++Frames;
        if (Box_.Visible() && Blank())
            ++BlankFrames;
        Box_.Presented();
    }

    int Frames = 0;
    int BlankFrames = 0;

private:
    bool Blank() const {
        const tk::Raster& canvas = Box_.Canvas();
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (canvas.GetPixel(x, y) != tk::SystemColor::ButtonFace)
                    return false;
        return true;
    }

    tk::PaintBox& Box_;
};

} // namespace

TEST(Rhythm, ARunNeverShowsAnErasedAreaWithoutPointsBetweenPictures) {
    TestApp t;
    t.Settle();
    t.engine().ChunkSize = 20000; // a few renderer ticks a picture
    t.form().Edit_Point.UserEdit("50000");
    FakeDisplay display(t.form().PaintBox1_list);
    t.form().Button1_Start.Click();
    t.form().Button_povtor.Click();
    // Two seconds of a 60 Hz display.
    for (int ms = 1; ms <= 2000; ++ms) {
        t.Advance(1);
        if (ms % 16 == 0)
            display.Frame();
    }
    EXPECT_GT(display.Frames, 20);
    EXPECT_EQ(display.BlankFrames, 0);
}

TEST(Rhythm, TheNextPictureOfARunWaitsUntilTheLastWasShown) {
    TestApp t;
    t.Settle();
    t.engine().ChunkSize = 100000; // one renderer tick a picture
    FakeDisplay display(t.form().PaintBox1_list);
    t.form().Button_povtor.Click();
    t.Advance(20);
    ASSERT_FALSE(t.form().Timer3.Enabled()) << "the first picture did not finish";
    const tk::Color first = t.engine().PointColor;

    // Not shown yet: the run waits, however long.
    t.Advance(200);
    EXPECT_EQ(t.engine().PointColor, first);
    EXPECT_FALSE(t.form().Timer3.Enabled());

    display.Frame();
    t.Advance(2);
    EXPECT_NE(t.engine().PointColor, first) << "the next picture did not start once shown";
}

TEST(Rhythm, TheIdleEditTimerSleepsAndEachEventThatGivesItWorkWakesIt) {
    struct Case {
        const char* Name;
        std::function<void(TestApp&)> Act;
    };
    const Case cases[] = {
        {"Typing", [](TestApp& t) { t.Type(FieldOf(2, FieldKind::A), "0,5"); }},
        {"FocusLossRewrite",
         [](TestApp& t) {
             t.Type(FieldOf(2, FieldKind::A), "x");
             t.Settle();
             t.form().Edit(FieldOf(2, FieldKind::A)).LoseFocus();
         }},
        {"SpinClick",
         [](TestApp& t) {
             t.form().UpDown(FieldOf(2, FieldKind::B)).Click(tk::SpinDirection::Up);
         }},
        {"Continuous", [](TestApp& t) { t.form().Button_povtor.Click(); }},
        {"Vary", [](TestApp& t) { t.form().Button_variant.Click(); }},
        {"Colour",
         [](TestApp& t) {
             t.Dialogs.Answer(tk::Rgb(1, 2, 3));
             t.form().Button_Color.Click();
         }},
        {"StripDrag",
         [](TestApp& t) {
             tk::PaintBox& strip = t.form().PaintBox2_Diap;
             const int y = t.app().Strip.Handles[2].Pos + 5;
             strip.MouseDown(tk::MouseButton::Left, 8, y);
             strip.MouseMove(8, y - 30);
             strip.MouseUp(tk::MouseButton::Left, 8, y - 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        t.Settle();
        t.Advance(5);
        ASSERT_FALSE(t.form().Timer2.Enabled()) << "the idle edit timer still ticks";
        c.Act(t);
        EXPECT_TRUE(t.form().Timer2.Enabled());
        t.Advance(3000);
        EXPECT_FALSE(t.form().Timer2.Enabled() && !t.app().Run.ContinuousOn)
            << "the edit timer did not go back to sleep";
    }
}

TEST(Rhythm, AFinishedRunRestoresItsLookAndThenTheEditTimerSleeps) {
    TestApp t;
    t.Settle();
    t.form().Button_povtor.Click();
    t.Advance(50);
    t.form().Button_povtor.Click(); // "Стоп/Stop"
    t.Advance(50);
    EXPECT_FALSE(t.form().BitBtn_sled_true.Visible());
    EXPECT_TRUE(t.form().Button1_Start.Enabled());
    EXPECT_FALSE(t.form().Timer2.Enabled());
}

// The spins of a threshold follow the value kept, not the text the user is still typing.
TEST(Rhythm, SpinsFollowTheStoredThresholdWhileItsTextIsTyped) {
    TestApp t;
    t.Settle();
    const FieldId id = ThresholdField(4);
    t.Type(id, "0,85"); // below row 3's 0.9: the table keeps 0.901
    t.Settle();
    EXPECT_EQ(t.form().Edit(id).Text(), "0,85");
    EXPECT_EQ(Row(t.engine(), 4).Threshold, 0.901);
    EXPECT_EQ(t.form().UpDown(id).Position(), 901);
    EXPECT_EQ(t.form().FineUpDown(4).Position(), 901);
    t.form().UpDown(id).Click(tk::SpinDirection::Up);
    EXPECT_EQ(t.form().Edit(id).Text(), "0,911");
}
