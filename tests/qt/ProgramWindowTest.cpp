// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"
#include "qt/QtEdit.h"
#include "qt/QtPaintBox.h"
#include "qt/QtWindow.h"
#include "support/TestApp.h"
#include "ui/Texts.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <functional>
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

int CountMirrors(const QWidget& window) {
    int mirrors = 0;
    for (QObject* child : window.children())
        if (dynamic_cast<tk::ControlObserver*>(child))
            ++mirrors;
    return mirrors;
}

TEST_F(ProgramWindowTest, VisibleControlsHaveMirrorsAndHiddenOnesGetThemWhenShown) {
    const auto& controls = t.form().Window.Controls();
    const int visible = int(std::count_if(controls.begin(), controls.end(),
                                          [](const tk::Control* c) { return c->Visible(); }));
    ASSERT_LT(visible, int(controls.size()));
    EXPECT_EQ(CountMirrors(widget), visible);
    EXPECT_EQ(widget.size(), QSize(t.form().Window.ClientWidth(), t.form().Window.ClientHeight()));

    // Row 5 opens: its field appears where the core puts it, above the help that covers
    // the drawing area's side of the window.
    t.Settle();
    t.Type(22, "0,95");
    t.Settle();
    ASSERT_TRUE(t.form().Edit(29).Visible());
    EXPECT_NE(dynamic_cast<qtb::EditMirror*>(WidgetAt(t.form().Edit(29))), nullptr);
    EXPECT_GT(CountMirrors(widget), visible);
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

namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget);
    return shown ? shown->text(which) : QString();
}

} // namespace

// What a screen reader hears follows the window: a row's fields when it opens, the drawing
// area's scale and time after a picture, the strip's thresholds after a commit, a button's
// caption when it changes.
TEST_F(ProgramWindowTest, AccessibleNamesAndDescriptionsFollowTheWindow) {
    t.Settle();
    EXPECT_EQ(AccessibleText(WidgetAt(t.form().Edit(15)), QAccessible::Name),
              QStringLiteral(u"Порог, строка 3"));
    EXPECT_EQ(AccessibleText(WidgetAt(t.form().Edit(16)), QAccessible::Name),
              QStringLiteral(u"Коэффициент a, строка 3"));

    t.Type(22, "0,95");
    t.Settle();
    EXPECT_EQ(AccessibleText(WidgetAt(t.form().Edit(35)), QAccessible::Name),
              QStringLiteral(u"Коэффициент f, строка 5"));
    QWidget* strip = WidgetAt(t.form().PaintBox2_Diap);
    EXPECT_EQ(AccessibleText(strip, QAccessible::Name), QStringLiteral(u"Полоса вероятностей"));
    EXPECT_EQ(AccessibleText(strip, QAccessible::Description),
              QStringLiteral(u"Пороги: 0,01; 0,8; 0,9; 0,95; 1"));

    t.engine().ChunkSize = 100000;
    t.form().Button1_Start.Click();
    EXPECT_EQ(AccessibleText(WidgetAt(t.form().Button1_Start), QAccessible::Name),
              QStringLiteral(u"Остановить"));
    t.Advance(5);
    QWidget* picture = WidgetAt(t.form().PaintBox1_list);
    EXPECT_EQ(AccessibleText(picture, QAccessible::Name), QStringLiteral(u"Картинка"));
    EXPECT_EQ(AccessibleText(picture, QAccessible::Description),
              QString::fromStdString(t.form().Label1_mashtab.Caption() + ". " +
                                     t.form().Label_Time.Caption() + ". " +
                                     std::string(Texts::MenuHint)));
    EXPECT_EQ(AccessibleText(WidgetAt(t.form().Button1_Start), QAccessible::Name),
              QStringLiteral(u"Проявить"));
}

// F1 and Esc reach the window from a field that has the focus, as its other shortcuts do.
TEST_F(ProgramWindowTest, F1AndEscWorkFromAField) {
    t.Settle();
    t.engine().ChunkSize = 100000;
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 10000));
    ASSERT_FALSE(t.form().StaticText(1).Visible());
    QWidget* field = WidgetAt(t.form().Edit(9));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QWidget* help = widget.MirrorOf(t.form().StaticText(1));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->autoFillBackground());
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_TRUE(t.form().StaticText(1).Visible());
    EXPECT_TRUE(help->isVisible());
    // Drawn on the window's colour over the picture.
    EXPECT_TRUE(help->autoFillBackground());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(t.form().StaticText(1).Visible());
    EXPECT_EQ(t.form().Edit(9).Text(), "0,85");
}

// Up and Down in a field do what a click on its spin does, through the same commit.
TEST_F(ProgramWindowTest, ArrowKeysInAFieldStepItLikeItsSpin) {
    t.Settle();
    QWidget* field = WidgetAt(t.form().Edit(16)); // a of row 3: 0,2
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(t.form().Edit(16).Text(), "0,21");
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(t.form().Edit(16).Text(), "0,19");
    t.Settle();
    EXPECT_EQ(Row(t.engine(), 3).Map.A, 0.19);
}

namespace {

// One way a user's text reaches a field, each ending with the field showing `Shown`.
struct Arrival {
    const char* Name;
    std::function<void(QLineEdit&)> Put;
    const char* Shown;
    int Changes; // of the core field: one per keystroke, one for any other way
};

const Arrival Arrivals[] = {
    {"typed",
     [](QLineEdit& field) {
         field.selectAll();
         QTest::keyClicks(&field, "0,95");
     },
     "0,95", 4},
    // Shift+Insert is the field's own paste, as its menu's "Paste" and a middle click are;
    // Ctrl+V is the window's and reads a whole table.
    {"pasted",
     [](QLineEdit& field) {
         QGuiApplication::clipboard()->setText(QStringLiteral("0,95"));
         field.selectAll();
         QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
     },
     "0,95", 1},
    {"committed by an input method",
     [](QLineEdit& field) {
         field.selectAll();
         QInputMethodEvent commit;
         commit.setCommitString(QStringLiteral("0,95"));
         QApplication::sendEvent(&field, &commit);
     },
     "0,95", 1},
    // A drop inserts where it lands: here before the "1" the field holds.
    {"dropped",
     [](QLineEdit& field) {
         QMimeData dragged;
         dragged.setText(QStringLiteral("0,9"));
         const QPoint at(1, field.height() / 2);
         QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&field, &enter);
         QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&field, &move);
         QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&field, &drop);
     },
     "0,91", 1},
    {"set by assistive technology",
     [](QLineEdit& field) {
         QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&field);
         ASSERT_NE(shown, nullptr);
         ASSERT_NE(shown->editableTextInterface(), nullptr);
         shown->editableTextInterface()->replaceText(0, int(field.text().size()),
                                                     QStringLiteral("0,95"));
     },
     "0,95", 1},
};

} // namespace

// However a user's text arrives in row 4's threshold field, the field commits it: the table,
// a fifth row and the strip's description follow, and the history has one step to undo.
TEST(FieldInTheWindow, EveryWayAUsersTextArrivesIsCommitted) {
    for (const Arrival& arrival : Arrivals) {
        SCOPED_TRACE(arrival.Name);
        TestApp fresh{false};
        fresh.form().Window.Show();
        qtb::MainWindow shown{fresh.form().Window};
        shown.show();
        fresh.Settle();
        tk::Edit& edit = fresh.form().Edit(22);
        auto* field = dynamic_cast<QLineEdit*>(
            shown.childAt(edit.Left() + edit.Width() / 2, edit.Top() + edit.Height() / 2));
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->text(), QStringLiteral("1"));
        int changes = 0;
        edit.OnChange = [&, commit = edit.OnChange] {
            ++changes;
            commit();
        };

        arrival.Put(*field);
        EXPECT_EQ(field->text(), QString::fromUtf8(arrival.Shown));
        EXPECT_EQ(edit.Text(), arrival.Shown);
        EXPECT_EQ(changes, arrival.Changes);
        EXPECT_TRUE(edit.Typing()) << "a user's text is being typed until the field is left";

        fresh.Settle();
        const double threshold = *ParseFieldText(arrival.Shown);
        EXPECT_EQ(Row(fresh.engine(), 4).Threshold, threshold);
        EXPECT_EQ(fresh.engine().RowCount, 5);
        EXPECT_EQ(fresh.form().PaintBox2_Diap.AccessibleDescription(),
                  "Пороги: 0,01; 0,8; 0,9; " + std::string(arrival.Shown) + "; 1");
        EXPECT_TRUE(fresh.app().History.CanUndo());
    }
}

// The program's own writes reach the field without coming back: a spin click changes its
// field once, and nothing takes the new text for the user's typing.
TEST_F(ProgramWindowTest, AProgramWriteChangesItsFieldOnceAndIsNoTyping) {
    t.Settle();
    tk::Edit& edit = t.form().Edit(16); // a of row 3: 0,2
    int changes = 0;
    edit.OnChange = [&, commit = edit.OnChange] {
        ++changes;
        commit();
    };
    t.form().UpDown(16).Click(tk::SpinDirection::Up);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(edit.Typing());
    EXPECT_EQ(dynamic_cast<QLineEdit*>(WidgetAt(edit))->text(), QStringLiteral("0,21"));
    EXPECT_EQ(t.app().Queue.Length(), 1);
    t.Settle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Row(t.engine(), 3).Map.A, 0.21);
}
