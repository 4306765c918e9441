// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SliderDialog.h"
#include "toolkit/Dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct SliderDialog : testing::Test {
    tk::ScriptedSliderDialogs host;
    tk::SliderDialog dialog{host};
    std::vector<std::vector<double>> changes; // the values at each OnChange

    void SetUp() override {
        dialog.AddSlider({.Caption = "tenths", .Min = 0.1, .Max = 50, .Step = 0.1, .Decimals = 1});
        dialog.AddSlider(
            {.Caption = "hundredths", .Min = 0, .Max = 1, .Step = 0.01, .Decimals = 2});
        dialog.SetValue(0, 4);
        dialog.SetValue(1, 1);
        dialog.OnChange = [this] { changes.push_back({dialog.Value(0), dialog.Value(1)}); };
    }
};

// A move lands on the nearest step within the range, its value the decimal its text shows
// (0.1 + 2 steps of 0.1 is a hair above 0.3 in doubles), and fires once only if it changed.
TEST_F(SliderDialog, AMoveTakesTheNearestStepWithinTheRange) {
    struct Case {
        const char* Name;
        double To;
        double Value;
        const char* Text;
    };
    const Case cases[] = {
        {"below half a step", 4.14, 4.1, "4,1"}, {"above half a step", 4.16, 4.2, "4,2"},
        {"below the range", -3, 0.1, "0,1"},     {"above the range", 99, 50, "50,0"},
        {"on a step", 12.3, 12.3, "12,3"},       {"two steps up", 0.3, 0.3, "0,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        dialog.SetValue(0, 4);
        changes.clear();
        dialog.Move(0, c.To);
        EXPECT_EQ(dialog.Value(0), c.Value);
        EXPECT_EQ(dialog.ValueText(0), c.Text);
        EXPECT_EQ(changes, (std::vector<std::vector<double>>{{c.Value, 1}}));
    }
    changes.clear();
    dialog.Move(0, 0.31);
    EXPECT_TRUE(changes.empty()) << "the same step again";
}

TEST_F(SliderDialog, PositionsCountTheSteps) {
    EXPECT_EQ(dialog.Positions(0), 499);
    EXPECT_EQ(dialog.Positions(1), 100);
    EXPECT_EQ(dialog.Position(0), 39); // 4 = 0.1 + 39 tenths
    dialog.MoveToPosition(0, 40);
    EXPECT_EQ(dialog.Value(0), 4.1);
    dialog.MoveToPosition(0, 600);
    EXPECT_EQ(dialog.Value(0), 50);
    dialog.MoveToPosition(1, 35);
    EXPECT_EQ(dialog.Value(1), 0.35);
    EXPECT_EQ(dialog.ValueText(1), "0,35");
    dialog.MoveToPosition(1, -1);
    EXPECT_EQ(dialog.Value(1), 0);
}

// The program's own value is kept as it is, off the steps too, within the range.
TEST_F(SliderDialog, TheProgramsValueIsKeptOffTheStepsButWithinTheRange) {
    dialog.SetValue(0, 4.37);
    EXPECT_EQ(dialog.Value(0), 4.37);
    EXPECT_EQ(dialog.ValueText(0), "4,4");
    EXPECT_EQ(dialog.Position(0), 43);
    dialog.SetValue(1, 7);
    EXPECT_EQ(dialog.Value(1), 1);
    EXPECT_TRUE(changes.empty());
}

TEST(FixedDecimalText, HasTheDecimalsAndACommaAndNoSignOnNought) {
    struct Case {
        double Value;
        int Decimals;
        const char* Text;
    };
    const Case cases[] = {
        {4, 1, "4,0"},      {0.35, 2, "0,35"},   {50, 1, "50,0"},    {-0.04, 1, "0,0"},
        {-1.26, 1, "-1,3"}, {1234.6, 0, "1235"}, {0.005, 2, "0,01"}, {7, 0, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tk::FixedDecimalText(c.Value, c.Decimals), c.Text) << c.Value;
}

// While open, each move takes effect at once; a cancel puts every value back and tells it
// once, a confirm keeps them.
TEST_F(SliderDialog, ACancelPutsTheValuesBackAndTellsItOnce) {
    host.WhileOpen = [this](tk::SliderDialog& open) {
        EXPECT_TRUE(open.Open());
        open.Move(0, 8);
        open.Move(1, 0.5);
        open.Move(0, 9);
    };
    host.Confirm = false;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(dialog.Open());
    const std::vector<std::vector<double>> cancelled = {{8, 1}, {8, 0.5}, {9, 0.5}, {4, 1}};
    EXPECT_EQ(changes, cancelled);

    changes.clear();
    host.Confirm = true;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(changes, (std::vector<std::vector<double>>{{8, 1}, {8, 0.5}, {9, 0.5}}));
    EXPECT_EQ(dialog.Value(0), 9);
    EXPECT_EQ(host.Opened, 2);
}

// A move comes from the platform: a handler that throws is abandoned and shown, and the
// dialog goes on.
TEST_F(SliderDialog, AHandlerThatThrowsOnAMoveIsShownAndTheDialogGoesOn) {
    const int shown = tk::ExceptionsShown();
    dialog.OnChange = [] { throw std::runtime_error("Floating point overflow."); };
    host.WhileOpen = [](tk::SliderDialog& open) {
        open.Move(0, 8);
        open.Move(0, 9);
    };
    host.Confirm = false;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(tk::ExceptionsShown(), shown + 3);
    EXPECT_EQ(dialog.Value(0), 4);
}

TEST_F(SliderDialog, ACancelWithoutAMoveTellsNothing) {
    host.Confirm = false;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(dialog.Value(0), 4);
}

} // namespace
