#include "qt/QtEdit.h"
#include "qt/QtPaintBox.h"
#include "qt/QtWindow.h"
#include "support/TestApp.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The whole program's window mirrored, with the manual clock driving its timers.
struct ProgramWindowTest : testing::Test {
    ProgramWindowTest() {
        t.form().Window.Show();
        widget.show();
    }

    QWidget* WidgetAt(const tk::Control& control) {
        return widget.childAt(control.Left() + control.Width() / 2,
                              control.Top() + control.Height() / 2);
    }

    TestApp t{false};
    qtb::MainWindow widget{t.form().Window};
};

TEST_F(ProgramWindowTest, EveryControlHasOneMirror) {
    const auto& controls = t.form().Window.Controls();
    ASSERT_FALSE(controls.empty());
    int mirrors = 0;
    for (QObject* child : widget.children())
        if (dynamic_cast<tk::ControlObserver*>(child))
            ++mirrors;
    EXPECT_EQ(mirrors, int(controls.size()));
    EXPECT_EQ(widget.size(), QSize(t.form().Window.ClientWidth(), t.form().Window.ClientHeight()));
}

TEST_F(ProgramWindowTest, TypingInAFieldChangesTheCoreField) {
    tk::Edit& edit = t.form().Edit(2);
    auto* field = dynamic_cast<qtb::EditMirror*>(WidgetAt(edit));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QString::fromStdString(edit.Text()));
    field->setCursorPosition(int(field->text().size()));
    QTest::keyClick(field, Qt::Key_5);
    EXPECT_EQ(field->text(), QString::fromStdString(edit.Text()));
    EXPECT_EQ(edit.Text().back(), '5');
}

TEST_F(ProgramWindowTest, TheStripShowsItsCanvas) {
    t.Settle();
    tk::PaintBox& strip = t.form().PaintBox2_Diap;
    auto* mirror = dynamic_cast<qtb::PaintBoxMirror*>(WidgetAt(strip));
    ASSERT_NE(mirror, nullptr);
    const QImage shown = mirror->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(strip.Width(), strip.Height()));
    for (int y = 0; y < strip.Height(); y += 7)
        for (int x = 0; x < strip.Width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), tk::ToPixel(strip.Canvas().GetPixel(x, y)))
                << x << "," << y;
}

} // namespace
