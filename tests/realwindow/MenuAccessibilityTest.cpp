// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Examples.h"
#include "engine/FieldId.h"
#include "realwindow/Desktop.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> Strings(const QJsonValue& array) {
    std::vector<std::string> strings;
    for (const QJsonValue value : array.toArray())
        strings.push_back(value.toString().toStdString());
    return strings;
}

// What a screen reader user meets walking the drawing area's menu: each item announced as the
// keys light it, the items of the menu that holds the last, and the window's field texts after
// the item named `press`, if any, is pressed through its own accessibility action.
struct MenuWalk {
    std::vector<std::string> Focused, Menu, Texts;
    std::vector<std::string> Roles; // of the items focused, in turn
    std::vector<int> Places;        // their indices in their menus
    std::string Output;
};

MenuWalk WalkTheMenu(const std::vector<std::string>& keys, const std::string& press) {
    // The drawing area takes the help's place with the first picture.
    std::vector<std::string> args = {"--first", std::string(Texts::Develop), "--menu-on",
                                     std::string(Texts::PictureName), "--keys"};
    args.insert(args.end(), keys.begin(), keys.end());
    if (!press.empty())
        args.insert(args.end(), {"--press", press});
    const rw::ToolResult walk = rw::RunAccessibilityScript(ZARVEL_ATSPI_MENU, args, ZARVEL_BINARY);
    EXPECT_TRUE(walk.Ok()) << "the menu walk failed; it printed:\n" << walk.Output;

    MenuWalk seen;
    seen.Output = walk.Output;
    std::istringstream lines(walk.Output);
    // The bus's own services share the output; only the walk's lines are JSON.
    for (std::string line; std::getline(lines, line);) {
        const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (entry.contains("focus")) {
            seen.Focused.push_back(entry["focus"].toString().toStdString());
            seen.Roles.push_back(entry["role"].toString().toStdString());
            seen.Places.push_back(entry["index"].toInt(-2));
        }
        if (entry.contains("menu"))
            seen.Menu = Strings(entry["menu"]);
        if (entry.contains("texts"))
            seen.Texts = Strings(entry["texts"]);
    }
    return seen;
}

// The examples: the keys walk to "Примеры" and into it, the submenu lists every example, and
// an example pressed goes into the fields.
TEST(MenuAccessibility, TheExamplesAreAnnouncedAndPressedThroughAtSpi) {
    const std::string triangle(Texts::ExampleNames[std::size_t(ExampleId::SierpinskiTriangle)]);
    // Down lights the first item; Right opens "Примеры" with its first example lit.
    const MenuWalk walk = WalkTheMenu({"Down", "Down", "Down", "Down", "Right"}, triangle);
    ASSERT_GE(walk.Focused.size(), 2u) << walk.Output;
    EXPECT_EQ(walk.Focused[walk.Focused.size() - 2], Texts::MenuExamples);
    EXPECT_EQ(walk.Focused.back(), Texts::ExampleNames[0]);
    EXPECT_EQ(walk.Menu,
              std::vector<std::string>(Texts::ExampleNames.begin(), Texts::ExampleNames.end()));

    // The fields, in tree order, begin with row 1's threshold and a.
    const PastedTable table = ExampleTable(ExampleId::SierpinskiTriangle);
    ASSERT_GE(walk.Texts.size(), 2u) << walk.Output;
    EXPECT_EQ(walk.Texts[0], table.Texts[std::size_t(ThresholdField(1) - 1)]);
    EXPECT_EQ(walk.Texts[1], table.Texts[std::size_t(FieldOf(1, FieldKind::A) - 1)]);
}

// The big copies: "Копировать крупно" is announced, and its three sizes with it; "Отменить"
// and "Повторить", disabled, are passed over.
TEST(MenuAccessibility, TheBigCopiesAreAnnouncedWithTheirSizes) {
    const MenuWalk walk =
        WalkTheMenu({"Down", "Down", "Down", "Down", "Down", "Down", "Right"}, "");
    ASSERT_GE(walk.Focused.size(), 2u) << walk.Output;
    EXPECT_EQ(walk.Focused[walk.Focused.size() - 2], Texts::MenuBigCopy);
    ASSERT_EQ(walk.Menu.size(), 3u) << walk.Output;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(walk.Menu[i].starts_with(std::to_string(2 << i) + "× — ")) << walk.Menu[i];
}

// A colouring is a radio button at its own place in "Раскраска", as each item of the menu that
// holds it is at its own place.
TEST(MenuAccessibility, ARadioItemIsAtItsPlaceInItsMenu) {
    // Down lights "Копировать"; past the disabled "Отменить", "Повторить" and "Вписать", the
    // eighth lights "Раскраска", and Right opens it with its first colouring lit.
    const MenuWalk walk = WalkTheMenu(
        {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Right", "Down"}, "");
    ASSERT_GE(walk.Focused.size(), 3u) << walk.Output;
    const std::size_t last = walk.Focused.size() - 1;
    EXPECT_EQ(walk.Focused[last - 2], Texts::MenuColouring);
    EXPECT_EQ(walk.Places[last - 2], 10) << "after ten items of the menu";
    EXPECT_EQ(walk.Focused[last - 1], Texts::ColouringNames[0]);
    EXPECT_EQ(walk.Focused[last], Texts::ColouringNames[1]);
    for (const std::size_t k : {last - 1, last}) {
        EXPECT_EQ(walk.Roles[k], "radio button") << walk.Focused[k];
        EXPECT_EQ(walk.Places[k], int(k + 1 - last)) << walk.Focused[k];
    }
    EXPECT_EQ(walk.Menu,
              std::vector<std::string>(Texts::ColouringNames.begin(), Texts::ColouringNames.end()));
}

} // namespace
