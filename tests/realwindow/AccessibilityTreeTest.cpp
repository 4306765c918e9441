// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TableText.h"
#include "engine/EngineState.h"
#include "engine/FieldId.h"
#include "engine/NumberText.h"
#include "realwindow/Desktop.h"
#include "support/TestApp.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// One node of the tree a screen reader sees, as the walk prints it.
struct Node {
    int Depth = 0;
    std::string Role;
    std::string Name;
    std::string Description;
    std::vector<std::string> Actions;
    std::string Text;
};

// The walk's JSON lines; the accessibility bus's own services share its output.
std::vector<QJsonObject> JsonLines(const std::string& output) {
    std::vector<QJsonObject> objects;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
        if (document.isObject())
            objects.push_back(document.object());
    }
    return objects;
}

std::vector<Node> ReadWalk(const std::string& output) {
    std::vector<Node> nodes;
    for (const QJsonObject& entry : JsonLines(output)) {
        if (!entry.contains("depth"))
            continue;
        Node node{.Depth = entry["depth"].toInt(),
                  .Role = entry["role"].toString().toStdString(),
                  .Name = entry["name"].toString().toStdString(),
                  .Description = entry["description"].toString().toStdString(),
                  .Actions = {},
                  .Text = entry["text"].toString().toStdString()};
        for (const QJsonValue action : entry["actions"].toArray())
            node.Actions.push_back(action.toString().toStdString());
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// The clipboard's text, as the walk's --clipboard step read it.
std::optional<std::string> Copied(const std::string& output) {
    std::optional<std::string> copied;
    for (const QJsonObject& entry : JsonLines(output))
        if (entry.contains("clipboard"))
            copied = entry["clipboard"].toString().toStdString();
    return copied;
}

// The built program on a virtual screen with a session bus of its own, read through AT-SPI
// as a screen reader reads it; `steps` are the walk's steps on named controls before that
// ("--type", "NAME=TEXT", "--press", "NAME", ...).
std::vector<Node> Walk(const std::vector<std::string>& steps, std::string& output) {
    const rw::ToolResult walk = rw::RunAccessibilityScript(ZARVEL_ATSPI_WALK, steps, ZARVEL_BINARY);
    output = walk.Output;
    EXPECT_TRUE(walk.Ok()) << "the walk failed; it printed:\n" << walk.Output;
    return ReadWalk(walk.Output);
}

TEST(AccessibilityTree, AScreenReaderFindsTheWindowItsButtonsAndTheSpinsActions) {
    std::string output;
    const std::vector<Node> nodes = Walk({}, output);
    ASSERT_FALSE(nodes.empty()) << output;
    EXPECT_EQ(nodes.front().Role, "application");
    EXPECT_EQ(nodes.front().Name, "zarvel");

    const auto found = [&](int depth, const std::string& role, std::string_view name) {
        return std::ranges::any_of(nodes, [&](const Node& n) {
            return n.Depth == depth && (role.empty() || n.Role == role) && n.Name == name;
        });
    };
    EXPECT_TRUE(found(1, "frame", Texts::WindowCaption)) << "no window named by its caption";
    for (const std::string_view caption :
         {Texts::Develop, Texts::Vary, Texts::Colour, Texts::Continuous})
        EXPECT_TRUE(found(2, "push button", caption)) << "no button named " << caption;
    for (const std::string_view caption : {Texts::VaryOneValue, Texts::VaryAllCoefficients})
        EXPECT_TRUE(found(2, "radio button", caption)) << "no radio button named " << caption;

    // Every spin of the window's table and the point count's spin: two arrows each.
    const auto spins = std::ranges::count_if(nodes, [](const Node& n) {
        return n.Role == "spin button" &&
               n.Actions == std::vector<std::string>{"Increase", "Decrease"};
    });
    EXPECT_GT(spins, 1) << "no spin offers its two arrows";
}

// All ten rows opened by typing thresholds into fields found by their names; then every one
// of the 70 fields is found by its name and reads the table.
TEST(AccessibilityTree, AScreenReaderNamesAllSeventyFieldsAndReadsTheTable) {
    std::vector<std::string> typing;
    std::map<std::string, std::string> expected;
    const TransformTable table = DefaultTable();
    for (FieldId id = 1; id <= FieldCount; ++id) {
        const int row = RowOfField(id);
        std::string name =
            IsThresholdField(id)
                ? "Порог"
                : "Коэффициент " +
                      std::string(
                          Texts::Letters[std::size_t(int(KindOfField(id)) - int(FieldKind::A))]);
        name += ", строка " + std::to_string(row);
        std::string text = FormatFieldValue(FieldValue(table, id));
        // Rows 4 to 9 get thresholds below 1, each opening the row after it.
        if (IsThresholdField(id) && row >= 4 && row <= 9) {
            text = "0," + std::to_string(90 + row);
            typing.insert(typing.end(), {"--type", name + "=" + text});
        }
        expected[name] = text;
    }
    std::string output;
    const std::vector<Node> nodes = Walk(typing, output);
    ASSERT_FALSE(nodes.empty()) << output;
    for (const auto& [name, text] : expected) {
        const auto field = std::ranges::find_if(
            nodes, [&](const Node& n) { return n.Role == "text" && n.Name == name; });
        ASSERT_NE(field, nodes.end()) << "no field named " << name;
        EXPECT_EQ(field->Text, text) << name;
        const auto spin = std::ranges::find_if(nodes, [&](const Node& n) {
            return n.Role == "spin button" && n.Name == name + ": больше / меньше";
        });
        // Row 10's threshold is fixed at 1: it has no spin.
        if (name != "Порог, строка 10") {
            EXPECT_NE(spin, nodes.end()) << "no spin named for " << name;
        }
    }
}

// A speech-control tool sets row 4's threshold through AT-SPI, and the table follows as if
// it were typed: a fifth row opens, and the strip says the new thresholds. Then switch
// access copies the table from the drawing area's menu, called up from the keyboard: the
// clipboard holds the table a headless window holds after the same text.
TEST(AccessibilityTree, AScreenReaderSetsAFieldAndCopiesTheTableFromTheMenu) {
    std::string output;
    const std::vector<Node> nodes =
        Walk({"--set", "Порог, строка 4=0,95", "--press", std::string(Texts::Develop), "--menu",
              std::string(Texts::PictureName), "--press", std::string(Texts::MenuCopyTable),
              "--clipboard"},
             output);
    ASSERT_FALSE(nodes.empty()) << output;
    const auto node = [&](const std::string& name) {
        const auto found =
            std::ranges::find_if(nodes, [&](const Node& n) { return n.Name == name; });
        return found == nodes.end() ? Node{} : *found;
    };
    EXPECT_EQ(node("Порог, строка 4").Text, "0,95");
    EXPECT_EQ(node("Порог, строка 5").Text, "1");
    EXPECT_EQ(node(std::string(Texts::StripName)).Description, "Пороги: 0,01; 0,8; 0,9; 0,95; 1");

    TestApp model;
    model.Settle();
    model.Type(ThresholdField(4), "0,95");
    model.Settle();
    const std::optional<std::string> copied = Copied(output);
    ASSERT_TRUE(copied) << "the walk read no clipboard";
    EXPECT_EQ(*copied, FormatTableText(model.engine()));
}

// Until the first picture the help stands in the drawing area's place: a screen reader user
// gives its first paragraph the focus, calls the area's menu up with Shift+F10 and copies the
// table from it.
TEST(AccessibilityTree, AtStartTheHelpOpensThePicturesMenuFromTheKeys) {
    std::string output;
    Walk({"--menu", std::string(Texts::Help[0]), "--press", std::string(Texts::MenuCopyTable),
          "--clipboard"},
         output);
    TestApp model;
    model.Settle();
    const std::optional<std::string> copied = Copied(output);
    ASSERT_TRUE(copied) << "the walk read no clipboard";
    EXPECT_EQ(*copied, FormatTableText(model.engine()));
}

} // namespace
