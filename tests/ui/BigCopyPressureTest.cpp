// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TableText.h"
#include "ui/BigCopyFixture.h"
#include "ui/Handlers.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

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

// A bitmap, or a grid, the machine cannot spare greys its size in the menu with the reason as its
// tip; asked for all the same, the copy is refused with that reason as a note before it starts:
// the window, the gauge and the clipboard are as they were, and a smaller copy still works.
TEST_F(BigCopyUnderPressure, ACopyWhoseBitmapCannotBeHadIsGreyedAndRefusedWithItsReason) {
    for (const bool shaded : {false, true}) {
        SCOPED_TRACE(shaded ? "shaded" : "plain");
        if (shaded) {
            ASSERT_TRUE(t.form().Window.PressChord(Keys::Density));
        }
        Develop();
        t.Clipboard.SetText("what the user copied");
        const int gauge_max = t.form().CGauge1.MaxValue();
        const std::size_t pixels = std::size_t(area().Width()) * std::size_t(area().Height());
        // Room for a 2× bitmap (four times the area's pixels), not for a 4× one. The counts of a
        // shaded copy take 4 bytes a cell as its pixels do, and are weighed first.
        t.Platform.LargestBitmapBytes = 4 * pixels * sizeof(tk::Pixel);
        const auto megabytes = [](std::size_t bytes, bool up) {
            return std::to_string(up ? (bytes + (1 << 20) - 1) >> 20 : bytes >> 20);
        };
        ASSERT_LT(16 * pixels * sizeof(tk::Pixel), std::size_t(1) << 30) << "in megabytes";
        const std::string reason =
            std::string(shaded ? "Сетке" : "Картинке") + " этой копии нужно " +
            megabytes(16 * pixels * sizeof(tk::Pixel), true) + " МБ памяти, а можно не больше " +
            megabytes(4 * pixels * sizeof(tk::Pixel), false) + " МБ";
        const std::vector<tk::MenuItem> menu = area().ContextMenu();
        const auto copies =
            std::ranges::find(menu, std::string(Texts::MenuBigCopy), &tk::MenuItem::Text);
        ASSERT_NE(copies, menu.end());
        ASSERT_EQ(copies->Children.size(), 3u);
        EXPECT_TRUE(copies->Enabled);
        EXPECT_TRUE(copies->Children[0].Enabled);
        EXPECT_EQ(copies->Children[0].Tip, "");
        for (const tk::MenuItem* larger : {&copies->Children[1], &copies->Children[2]}) {
            EXPECT_FALSE(larger->Enabled) << larger->Text;
            EXPECT_FALSE(larger->Tip.empty()) << larger->Text;
        }
        EXPECT_EQ(copies->Children[1].Tip, reason);

        StartCopy(4);
        EXPECT_EQ(app().BigCopy.Factor, 0);
        EXPECT_EQ(t.form().Window.Note(), reason);
        EXPECT_EQ(t.form().CGauge1.MaxValue(), gauge_max);
        EXPECT_EQ(app().BigCopy.Picture.Image.Bits(), nullptr);
        EXPECT_TRUE(app().BigCopy.Picture.Grid.Empty());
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
