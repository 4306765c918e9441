#include "realwindow/Desktop.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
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
    std::vector<std::string> Actions;
};

std::vector<Node> ReadWalk(const std::string& output) {
    std::vector<Node> nodes;
    std::istringstream lines(output);
    // The accessibility bus's own services share the walk's output; only its lines are JSON.
    for (std::string line; std::getline(lines, line);) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
        if (!document.isObject())
            continue;
        const QJsonObject entry = document.object();
        Node node{.Depth = entry["depth"].toInt(),
                  .Role = entry["role"].toString().toStdString(),
                  .Name = entry["name"].toString().toStdString(),
                  .Actions = {}};
        for (const QJsonValue action : entry["actions"].toArray())
            node.Actions.push_back(action.toString().toStdString());
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// The built program on a virtual screen with a session bus of its own, read through AT-SPI
// as a screen reader reads it. Until the program names its fields and spins, only what
// carries a caption has a name.
TEST(AccessibilityTree, AScreenReaderFindsTheWindowItsButtonsAndTheSpinsActions) {
    rw::XServer server;
    ASSERT_TRUE(server.Ready()) << server.Failure();
    const rw::ToolResult walk = rw::RunTool(
        {"dbus-run-session", "--", "/usr/bin/python3", ZARVEL_ATSPI_WALK, "--", ZARVEL_BINARY},
        {{"DISPLAY", server.Display()},
         {"QT_QPA_PLATFORM", "xcb"},
         {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}},
        60s);
    ASSERT_TRUE(walk.Ok()) << "the walk failed; it printed:\n" << walk.Output;
    const std::vector<Node> nodes = ReadWalk(walk.Output);
    ASSERT_FALSE(nodes.empty()) << walk.Output;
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

} // namespace
