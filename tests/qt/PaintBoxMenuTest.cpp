// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtPaintBox.h"
#include "qt/QtWindow.h"
#include "toolkit/Edit.h"
#include "toolkit/TextControls.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A drawing area with a three-item menu, and a neighbour right beside it and one below, as
// the strip and the progress bar lie beside the picture.
struct PaintBoxMenuTest : testing::Test {
    PaintBoxMenuTest() {
        window.SetSize(300 + tk::FrameWidth, 200 + tk::FrameHeight);
        box.SetBounds(10, 10, 100, 80);
        right.SetBounds(110, 10, 16, 80);
        below.SetBounds(10, 90, 116, 17);
        for (tk::PaintBox* drawn : {&box, &right, &below}) {
            drawn->Canvas().Fill(tk::White);
            window.AddControl(*drawn);
        }
        window.AddControl(field);
        // A text beside the area that stands in for it, as a help does before the first
        // picture.
        help.SetBounds(140, 10, 120, 60);
        help.SetCaption("Справка");
        help.SetMenuOf(&box);
        window.AddControl(help);
        window.SetTabOrder({&field, &box, &help});
        box.OnContextMenu = [] {
            return std::vector<tk::MenuItem>{
                {.Text = "Копировать", .Id = 7, .Enabled = true, .Shortcut = "Ctrl+C"},
                {.Text = "Копировать таблицу", .Id = 8, .Enabled = true, .Shortcut = ""},
                {.Text = "Отменить", .Id = 9, .Enabled = false, .Shortcut = "Ctrl+Z"},
            };
        };
        box.OnMenuItem = [this](int id) { chosen.push_back(id); };
        shown.emplace(window);
        shown->show();
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&*shown));
    }

    QWidget& Area() { return *shown->MirrorOf(box); }

    // Runs `open`, and `act` on the menu once it is up and settled; returns where the menu
    // stood and which item was lit.
    std::pair<QRect, QString> WithMenu(const std::function<void()>& open,
                                       const std::function<void(QMenu&)>& act) {
        QRect at;
        QString lit;
        const auto act_on_menu = [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no menu opened";
            at = menu->geometry();
            lit = menu->activeAction() ? menu->activeAction()->text() : QString();
            act(*menu);
        };
        QTimer::singleShot(0, [&] { QTimer::singleShot(0, act_on_menu); });
        open();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stayed open";
        return {at, lit};
    }

    tk::Window window;
    tk::PaintBox box, right, below;
    tk::Edit field;
    tk::StaticText help;
    std::optional<qtb::MainWindow> shown; // made once the window has its controls
    std::vector<int> chosen;
};

void CloseMenu(QMenu& menu) {
    QTest::keyClick(&menu, Qt::Key_Escape);
}

// A click opens the menu at the pointer; the keys open it over the area, wherever the
// pointer is, with its first item lit.
TEST_F(PaintBoxMenuTest, OpensAtThePointerOnAClickAndOverTheAreaFromTheKeys) {
    const QPoint pointer = Area().mapToGlobal(QPoint(3, 4));
    const auto [clicked, lit_on_click] = WithMenu(
        [&] {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 4), pointer);
            QApplication::sendEvent(&Area(), &click);
        },
        CloseMenu);
    EXPECT_EQ(clicked.topLeft(), pointer);
    EXPECT_EQ(lit_on_click, QString());

    const QPoint centre = Area().mapToGlobal(Area().rect().center());
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier},
                {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.Name);
        const auto [opened, lit] =
            WithMenu([&] { QTest::keyClick(&Area(), key.Key, key.Modifiers); }, CloseMenu);
        EXPECT_EQ(opened.topLeft(), centre);
        EXPECT_EQ(lit, QStringLiteral("Копировать"));
    }
    // The platform's own report of the Menu key opens nothing more: the key does it.
    QContextMenuEvent reported(QContextMenuEvent::Keyboard, QPoint(50, 40),
                               Area().mapToGlobal(QPoint(50, 40)));
    QApplication::sendEvent(&Area(), &reported);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(chosen.empty());
}

// Whichever way an item is activated, its own action reports it once and closes the menu,
// and the shortcuts stand beside the items.
TEST_F(PaintBoxMenuTest, AnItemActsHoweverItIsActivated) {
    const struct {
        const char* Name;
        std::function<void(QMenu&)> Activate;
    } ways[] = {
        {"clicked",
         [](QMenu& menu) {
             QTest::mouseClick(&menu, Qt::LeftButton, {},
                               menu.actionGeometry(menu.actions()[1]).center());
         }},
        {"chosen with the keys",
         [](QMenu& menu) {
             QTest::keyClick(&menu, Qt::Key_Down);
             QTest::keyClick(&menu, Qt::Key_Return);
         }},
        {"pressed through the accessibility interface",
         [](QMenu& menu) {
             QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&menu)->child(1);
             ASSERT_NE(item, nullptr);
             ASSERT_EQ(item->text(QAccessible::Name), QStringLiteral("Копировать таблицу"));
             item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        chosen.clear();
        QStringList shortcuts;
        WithMenu([&] { QTest::keyClick(&Area(), Qt::Key_F10, Qt::ShiftModifier); },
                 [&](QMenu& menu) {
                     for (const QAction* action : menu.actions())
                         shortcuts << action->shortcut().toString(QKeySequence::PortableText);
                     way.Activate(menu);
                 });
        EXPECT_EQ(chosen, std::vector<int>{8});
        EXPECT_EQ(shortcuts, (QStringList{"Ctrl+C", "", "Ctrl+Z"}));
    }
}

// A run of radio items is one exclusive group, each item said to be a radio button with its
// mark at its own place in its menu, and one pressed through the accessibility interface reports
// its own id; a check item stays a menu item. An item with a swatch shows its colours side by side
// as its icon, the checked one too, whose name is bold: a mark over its icon would hide the
// colours chosen, and the menu on screen shows them all.
TEST_F(PaintBoxMenuTest, RadioItemsAreOneExclusiveGroupSaidToBeRadioButtons) {
    const std::vector<tk::Color> swatch = {tk::Red, tk::Blue};
    box.OnContextMenu = [&] {
        const auto radio = [&](const char* text, int id, bool checked, bool with_swatch) {
            return tk::MenuItem{.Text = text,
                                .Id = id,
                                .Enabled = true,
                                .Shortcut = {},
                                .Checkable = true,
                                .Checked = checked,
                                .Radio = true,
                                .Swatch = with_swatch ? swatch : std::vector<tk::Color>{}};
        };
        return std::vector<tk::MenuItem>{
            {.Text = "Вид",
             .Id = -1,
             .Enabled = true,
             .Shortcut = {},
             .Children = {radio("Один", 20, true, true), radio("Другой", 21, false, true),
                          radio("Третий", 22, false, false)}},
            {.Text = "Флажок", .Id = 23, .Enabled = true, .Shortcut = {}, .Checkable = true},
        };
    };
    const auto look_and_press = [&](QMenu& menu) {
        const QList<QMenu*> submenus = menu.findChildren<QMenu*>();
        ASSERT_EQ(submenus.size(), 1);
        QMenu* sub = submenus[0];
        const QList<QAction*> items = sub->actions();
        ASSERT_EQ(items.size(), 3);
        ASSERT_NE(items[0]->actionGroup(), nullptr);
        EXPECT_TRUE(items[0]->actionGroup()->isExclusive());
        for (QAction* item : items)
            EXPECT_EQ(item->actionGroup(), items[0]->actionGroup());
        EXPECT_TRUE(items[0]->isChecked());
        EXPECT_FALSE(items[1]->isChecked());

        const QImage checked = items[0]->icon().pixmap(16).toImage();
        const QImage unchecked = items[1]->icon().pixmap(16).toImage();
        ASSERT_FALSE(unchecked.isNull());
        EXPECT_TRUE(items[2]->icon().isNull());
        const int middle = unchecked.height() / 2;
        EXPECT_EQ(unchecked.pixelColor(0, middle), QColor(Qt::red));
        EXPECT_EQ(unchecked.pixelColor(unchecked.width() - 1, middle), QColor(Qt::blue));
        EXPECT_EQ(checked, unchecked);
        EXPECT_TRUE(items[0]->font().bold());
        EXPECT_FALSE(items[1]->font().bold());
        // As the menu draws them: the checked item's row shows as much of each colour as the
        // unchecked one's.
        sub->ensurePolished();
        sub->resize(sub->sizeHint());
        const QImage drawn = sub->grab().toImage();
        const auto pixels_of = [&](QAction* item, QColor colour) {
            const QRect row = sub->actionGeometry(item);
            int count = 0;
            for (int y = row.top(); y <= row.bottom(); ++y)
                for (int x = row.left(); x <= row.right(); ++x)
                    count += drawn.pixelColor(QPoint(x, y) * drawn.devicePixelRatio()) == colour;
            return count;
        };
        for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
            EXPECT_GT(pixels_of(items[1], colour), 0) << colour.name().toStdString();
            EXPECT_EQ(pixels_of(items[0], colour), pixels_of(items[1], colour))
                << colour.name().toStdString();
        }

        QAccessibleInterface* said = QAccessible::queryAccessibleInterface(sub);
        ASSERT_NE(said, nullptr);
        for (int k = 0; k < 3; ++k) {
            QAccessibleInterface* item = said->child(k);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->role(), QAccessible::RadioButton);
            EXPECT_EQ(item->text(QAccessible::Name), items[k]->text());
            EXPECT_EQ(item->state().checked, k == 0);
            EXPECT_EQ(said->indexOfChild(item), k) << "the item's place in its menu";
            EXPECT_EQ(item->parent(), said);
        }
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&menu);
        QAccessibleInterface* check = top->child(1);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->role(), QAccessible::MenuItem);
        EXPECT_EQ(top->indexOfChild(check), 1);
        // The submenu lies under its item, the first of the menu.
        QAccessibleInterface* holder = said->parent();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->text(QAccessible::Name), QStringLiteral(u"Вид"));
        EXPECT_EQ(holder->child(0), said);
        EXPECT_EQ(top->indexOfChild(holder), 0);
        said->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    // Opened by a click, the menu lights nothing, and its submenu stays closed.
    WithMenu(
        [&] {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 4),
                                    Area().mapToGlobal(QPoint(3, 4)));
            QApplication::sendEvent(&Area(), &click);
        },
        [&](QMenu& menu) {
            look_and_press(menu);
            // A look that failed leaves the menu open.
            if (menu.isVisible())
                CloseMenu(menu);
        });
    EXPECT_EQ(chosen, std::vector<int>{21});
}

// A greyed item says why as its tooltip, which the menu shows over greyed items too, and as its
// accessible description; a submenu's item as well. An item with nothing to say describes nothing.
TEST_F(PaintBoxMenuTest, AGreyedItemSaysWhyInItsTooltipAndDescription) {
    box.OnContextMenu = [] {
        return std::vector<tk::MenuItem>{
            {.Text = "Копировать", .Id = 7, .Enabled = true, .Shortcut = ""},
            {.Text = "Тон…", .Id = 8, .Enabled = false, .Shortcut = "", .Tip = "Нужна плотность"},
            {.Text = "Крупно",
             .Id = -1,
             .Enabled = false,
             .Shortcut = {},
             .Children =
                 {{.Text = "4×", .Id = 9, .Enabled = false, .Shortcut = {}, .Tip = "Мало памяти"}},
             .Tip = "Мало памяти"},
        };
    };
    WithMenu([&] { QTest::keyClick(&Area(), Qt::Key_F10, Qt::ShiftModifier); },
             [&](QMenu& menu) {
                 EXPECT_TRUE(menu.toolTipsVisible());
                 const QList<QAction*> actions = menu.actions();
                 ASSERT_EQ(actions.size(), 3);
                 EXPECT_EQ(actions[1]->toolTip(), QStringLiteral(u"Нужна плотность"));
                 QAccessibleInterface* said = QAccessible::queryAccessibleInterface(&menu);
                 ASSERT_NE(said, nullptr);
                 EXPECT_EQ(said->child(0)->text(QAccessible::Description), QString());
                 EXPECT_EQ(said->child(1)->text(QAccessible::Description),
                           QStringLiteral(u"Нужна плотность"));
                 EXPECT_TRUE(said->child(1)->state().disabled);
                 EXPECT_EQ(said->child(2)->text(QAccessible::Description),
                           QStringLiteral(u"Мало памяти"));
                 QMenu* sub = actions[2]->menu();
                 ASSERT_NE(sub, nullptr);
                 EXPECT_TRUE(sub->toolTipsVisible());
                 EXPECT_EQ(sub->actions()[0]->toolTip(), QStringLiteral(u"Мало памяти"));
                 CloseMenu(menu);
             });
    EXPECT_TRUE(chosen.empty());
}

// The area takes the focus from Tab after the controls before it in the window's order, and
// shows it by a ring just inside its edge, over the picture's border on the screen only: its
// neighbours show what they showed, and the ring goes with the focus.
TEST_F(PaintBoxMenuTest, TheFocusShowsAsARingInsideThePicture) {
    QWidget* edit = shown->MirrorOf(field);
    edit->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = shown->grab().toImage();
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(Area().hasFocus());

    const QImage focused = shown->grab().toImage();
    const QRect inside(box.Left(), box.Top(), box.Width(), box.Height());
    const QRect within = inside.adjusted(2, 2, -2, -2);
    const QColor ring = Area().palette().color(QPalette::Highlight);
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            const QColor want = within.contains(x, y)   ? QColor(Qt::white)
                                : inside.contains(x, y) ? ring
                                                        : unfocused.pixelColor(x, y);
            ASSERT_EQ(focused.pixelColor(x, y), want) << x << "," << y;
        }

    QTest::keyClick(&Area(), Qt::Key_Backtab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(shown->grab().toImage(), unfocused);
}

// A text in the area's place opens the area's menu as the area does: at the pointer on a
// right click, over the text from the keys with the first item lit once the keys have brought
// the focus there; the choice reaches the area.
TEST_F(PaintBoxMenuTest, ATextInTheAreasPlaceOpensTheAreasMenu) {
    QWidget& text = *shown->MirrorOf(help);
    const QPoint pointer = text.mapToGlobal(QPoint(5, 6));
    const auto [clicked, lit_on_click] = WithMenu(
        [&] {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 6), pointer);
            QApplication::sendEvent(&text, &click);
        },
        [](QMenu& menu) {
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
    EXPECT_EQ(clicked.topLeft(), pointer);
    EXPECT_EQ(lit_on_click, QString());
    EXPECT_EQ(chosen, std::vector<int>{8});

    QWidget* edit = shown->MirrorOf(field);
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(&Area(), Qt::Key_Tab);
    ASSERT_TRUE(text.hasFocus());
    const auto [opened, lit] =
        WithMenu([&] { QTest::keyClick(&text, Qt::Key_F10, Qt::ShiftModifier); }, CloseMenu);
    EXPECT_EQ(opened.topLeft(), text.mapToGlobal(text.rect().center()));
    EXPECT_EQ(lit, QStringLiteral("Копировать"));
}

} // namespace
