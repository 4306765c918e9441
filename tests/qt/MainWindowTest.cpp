// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/EveryControlKind.h"
#include "qt/QtButtons.h"
#include "qt/QtEdit.h"
#include "qt/QtLabels.h"
#include "qt/QtPaintBox.h"
#include "qt/QtProgressBar.h"
#include "qt/QtUpDown.h"
#include "qt/QtWindow.h"
#include "toolkit/ProgressBar.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(MakeMirror, EveryControlKindGetsItsWidget) {
    EveryControlKind k;
    QWidget parent;
    const auto made = [&](tk::Control& c) { return qtb::MakeMirror(c, &parent); };
    EXPECT_NE(dynamic_cast<qtb::EditMirror*>(made(k.edit)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::UpDownMirror*>(made(k.up_down)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::LabelMirror*>(made(k.label)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::StaticTextMirror*>(made(k.static_text)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::ButtonMirror*>(made(k.button)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::GlyphButtonMirror*>(made(k.glyph_button)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::RadioButtonMirror*>(made(k.radio_button)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::GroupBoxMirror*>(made(k.group_box)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::PaintBoxMirror*>(made(k.paint_box)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::ProgressBarMirror*>(made(k.progress_bar)), nullptr);
}

struct MainWindowTest : testing::Test {
    MainWindowTest() {
        window.SetCaption("Генератор Зарвель");
        window.SetSize(558, 375);
        window.OnResize = [this] { ++resizes; };
    }

    tk::Window window;
    int resizes = 0;
};

TEST_F(MainWindowTest, ClientAreaIsTheOuterSizeLessTheFrame) {
    qtb::MainWindow widget(window);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral(u"Генератор Зарвель"));
    EXPECT_EQ(widget.size(), QSize(558 - tk::FrameWidth, 375 - tk::FrameHeight));
    EXPECT_EQ(widget.palette().color(QPalette::Window), QColor(212, 208, 200));
}

// The program marks its title while the picture on screen is not in the look chosen: the title
// bar must follow every change of the caption, not only the first.
TEST_F(MainWindowTest, TheTitleFollowsTheCaption) {
    qtb::MainWindow widget(window);
    window.SetCaption("Генератор Зарвель — картинка в прежнем виде");
    EXPECT_EQ(widget.windowTitle(), QStringLiteral(u"Генератор Зарвель — картинка в прежнем виде"));
    window.SetCaption("Генератор Зарвель");
    EXPECT_EQ(widget.windowTitle(), QStringLiteral(u"Генератор Зарвель"));
}

TEST_F(MainWindowTest, SizesFollowEachOtherWithoutFeedback) {
    qtb::MainWindow widget(window);
    window.Show();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    resizes = 0;

    // The core resizes: the widget follows, and the core hears of it only once, its own.
    window.SetSize(600, 500);
    QApplication::processEvents();
    EXPECT_EQ(widget.size(), QSize(600 - tk::FrameWidth, 500 - tk::FrameHeight));
    EXPECT_EQ(resizes, 1);

    // The user resizes: the core gets the outer size.
    resizes = 0;
    widget.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(window.Width(), 400 + tk::FrameWidth);
    EXPECT_EQ(window.Height(), 300 + tk::FrameHeight);
    EXPECT_EQ(resizes, 1);
}

TEST_F(MainWindowTest, ASizeCorrectedByTheResizeHandlerWins) {
    window.OnResize = [this] {
        ++resizes;
        if (window.Width() < 288)
            window.SetWidth(288);
    };
    qtb::MainWindow widget(window);
    window.Show();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    widget.resize(150, 300);
    QApplication::processEvents();
    EXPECT_EQ(window.Width(), 288);
    EXPECT_EQ(widget.width(), 288 - tk::FrameWidth);
}

TEST_F(MainWindowTest, WindowedControlsLieAboveDrawnOnes) {
    // Created in the order that would put the label and the paint box on top.
    tk::Edit edit;
    tk::GroupBox group;
    tk::RadioButton radio;
    tk::Label label;
    tk::PaintBox box;
    edit.SetBounds(0, 0, 40, 21);
    radio.SetBounds(50, 0, 40, 17);
    group.SetBounds(45, 0, 60, 30);
    label.SetBounds(0, 0, 40, 21);
    label.SetAutoSize(false);
    label.SetBackColor(tk::Black);
    box.SetBounds(50, 0, 40, 17);
    window.AddControl(edit);
    window.AddControl(radio);
    window.AddControl(group);
    window.AddControl(label);
    window.AddControl(box);
    qtb::MainWindow widget(window);
    EXPECT_NE(dynamic_cast<qtb::EditMirror*>(widget.childAt(10, 10)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::RadioButtonMirror*>(widget.childAt(52, 8)), nullptr);
    EXPECT_NE(dynamic_cast<qtb::GroupBoxMirror*>(widget.childAt(100, 25)), nullptr);
}

} // namespace
