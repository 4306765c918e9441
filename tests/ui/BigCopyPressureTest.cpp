// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TableText.h"
#include "ui/BigCopyFixture.h"
#include "ui/Handlers.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A big copy meets the user's other copies, a machine short of memory, and a run.
struct BigCopyUnderPressure : BigCopyFixture {};

struct LaterCopy {
    const char* Name;
    std::function<void(TestApp&)> Act;
    bool WithImage;
};

const LaterCopy LaterCopies[] = {
    {"Ctrl+C", [](TestApp& t) { ASSERT_TRUE(t.form().Window.PressChord(Keys::Copy)); }, true},
    {"the table alone",
     [](TestApp& t) { t.form().PaintBox1_list.ChooseMenuItem(int(MenuId::CopyTable)); }, false},
};

// The user's last copy is what the clipboard holds: the big copy asked for before it is
// dropped, and a note says so, whether it was still developing or already being encoded.
TEST_F(BigCopyUnderPressure, ALaterCopyTakesTheClipboardAndTheBigOneNeverLands) {
    for (const bool encoding : {false, true}) {
        for (const LaterCopy& later : LaterCopies) {
            SCOPED_TRACE(std::string(later.Name) + (encoding ? ", encoding" : ", developing"));
            t.engine().PointCount = 400000;
            Develop();
            t.Clipboard.HoldLargeItems = encoding;
            StartCopy(4);
            if (encoding) {
                ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Encoding; }, 100000));
            } else {
                t.Advance(1);
            }
            ASSERT_EQ(app().BigCopy.Factor, 4);
            const int notes = t.form().Window.NotesShown();

            later.Act(t);
            EXPECT_EQ(app().BigCopy.Factor, 0);
            EXPECT_EQ(t.form().Window.NotesShown(), notes + 1);
            EXPECT_EQ(t.form().Window.Note(), Texts::BigCopyReplaced);
            EXPECT_EQ(t.form().CGauge1.MaxValue(), 400000) << "the gauge shows the picture";
            t.Clipboard.FinishLargeItem();
            t.Advance(1000);
            EXPECT_TRUE(t.Clipboard.LargeItemPut());
            EXPECT_EQ(t.Clipboard.Text(), FormatTableText(t.engine()));
            ASSERT_EQ(t.Clipboard.HasImage(), later.WithImage);
            if (later.WithImage) {
                EXPECT_EQ(t.Clipboard.Image().Width(), area().Width());
                EXPECT_TRUE(t.Clipboard.Image().SamePixels(app().BackBuffer));
            }
            EXPECT_EQ(t.Exceptions(), 0);
        }
    }
}

// A bitmap the machine cannot spare ends the copy before it starts, with a note: the window,
// the gauge and the clipboard are as they were, and a smaller copy still works.
TEST_F(BigCopyUnderPressure, ACopyWhoseBitmapCannotBeHadEndsWithANote) {
    for (const bool shaded : {false, true}) {
        SCOPED_TRACE(shaded ? "shaded" : "plain");
        if (shaded) {
            ASSERT_TRUE(t.form().Window.PressChord(Keys::Density));
        }
        Develop();
        t.Clipboard.SetText("what the user copied");
        const int gauge_max = t.form().CGauge1.MaxValue();
        const std::size_t pixels = std::size_t(area().Width()) * std::size_t(area().Height());
        // Room for a 2× bitmap (four times the area's pixels), not for a 4× one.
        t.Platform.LargestBitmapBytes = 4 * pixels * sizeof(tk::Pixel);

        StartCopy(4);
        EXPECT_EQ(app().BigCopy.Factor, 0);
        EXPECT_EQ(t.form().Window.Note(), Texts::BigCopyNoMemory);
        EXPECT_EQ(t.form().CGauge1.MaxValue(), gauge_max);
        EXPECT_EQ(app().BigCopy.Image.Bits(), nullptr);
        EXPECT_TRUE(app().BigCopy.Grid.Empty());
        t.Advance(1000);
        EXPECT_EQ(t.Clipboard.Text(), "what the user copied");
        EXPECT_EQ(t.Exceptions(), 0);

        StartCopy(2);
        ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Factor == 0; }, 100000));
        EXPECT_EQ(t.Clipboard.Image().Width(), 2 * area().Width());
        t.Platform.LargestBitmapBytes = std::numeric_limits<std::size_t>::max();
    }
}

// A run's picture starts behind its varied fields, which the next drain commits: the copy
// develops the table and the view the picture was developed in, not those before the variation.
TEST_F(BigCopyUnderPressure, ARunsLastPictureIsCopiedWithItsOwnTable) {
    t.engine().PointCount = 300000;
    const std::string before = FormatTableText(t.engine());
    t.form().Button_povtor.Click();
    ASSERT_TRUE(t.Clock.RunUntil(
        [&] { return app().Run.ContinuousRunning && t.engine().PointsDone > 1; }, 1000));
    t.form().Button_povtor.Click();
    ASSERT_TRUE(t.Clock.RunUntil(
        [&] { return !app().Run.ContinuousRunning && !t.form().Timer3.Enabled(); }, 100000));
    const std::string shown = FormatTableText(t.engine());
    ASSERT_NE(shown, before) << "the run varied nothing";
    StartCopy(2);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Factor == 0; }, 100000));
    EXPECT_EQ(t.Clipboard.Text(), shown);
}

} // namespace
