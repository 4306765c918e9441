// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using tk::SpinDirection;

struct SpinCase {
    const char* Name;
    FieldId Id;
    bool Fine; // the fine spin of the field's row rather than the field's own spin
    int Start;
    SpinDirection Direction;
    int Position;     // after the click
    double Value;     // stored at once, before any commit
    std::string Text; // written at once
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.Name;
}

tk::UpDown& SpinOf(Form1& form, FieldId id, bool fine) {
    return fine ? form.FineUpDown(RowOfField(id)) : form.UpDown(id);
}

const SpinCase SpinCases[] = {
    {"CoefficientUp", 9, false, 120, SpinDirection::Up, 130, 0.13, "0,13"},
    {"CoefficientDown", 9, false, 120, SpinDirection::Down, 110, 0.11, "0,11"},
    {"NegativeE", 11, false, -1990, SpinDirection::Down, -2000, -2.0, "-2"},
    {"CoefficientThroughZero", 12, false, 5, SpinDirection::Down, -5, -0.005, "-0,005"},
    {"DOfRow9", 62, false, 0, SpinDirection::Up, 10, 0.01, "0,01"},
    {"ThresholdDown", 8, false, 800, SpinDirection::Down, 790, 0.79, "0,79"},
    {"FineThresholdUp", 1, true, 124, SpinDirection::Up, 125, 0.125, "0,125"},
};

class SpinClick : public testing::TestWithParam<SpinCase> {};

TEST_P(SpinClick, StoresThePositionAndWritesItsText) {
    const SpinCase& c = GetParam();
    TestApp t;
    t.Settle();
    // A hidden spin cannot be clicked: show the field's row.
    ShowRow(t.app(), RowOfField(c.Id), true);
    tk::UpDown& spin = SpinOf(t.form(), c.Id, c.Fine);
    spin.SetPosition(c.Start);
    spin.Click(c.Direction);

    EXPECT_EQ(spin.Position(), c.Position);
    EXPECT_EQ(FieldValue(t.engine(), c.Id), c.Value);
    EXPECT_EQ(t.form().Edit(c.Id).Text(), c.Text);
    EXPECT_EQ(t.app().Queue.Length(), 1);
    EXPECT_EQ(t.Exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(DefaultTable, SpinClick, testing::ValuesIn(SpinCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct EndCase {
    const char* Name;
    FieldId Id;
    bool Fine;
    int Start;
    SpinDirection Direction;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.Name;
}

// No spin wraps around: a click at the end of the range moves nothing and writes nothing.
const EndCase EndCases[] = {
    {"ThresholdAtOneUp", 22, false, 1000, SpinDirection::Up},
    {"FineAtZeroDown", 1, true, 0, SpinDirection::Down},
    {"AAtMinusOneDown", 9, false, -1000, SpinDirection::Down},
    {"EOfRow1AtTwoUp", 4, false, 2000, SpinDirection::Up},
};

class SpinAtEnd : public testing::TestWithParam<EndCase> {};

TEST_P(SpinAtEnd, ChangesNothing) {
    const EndCase& c = GetParam();
    TestApp t;
    t.Settle();
    tk::UpDown& spin = SpinOf(t.form(), c.Id, c.Fine);
    spin.SetPosition(c.Start);
    const double value = FieldValue(t.engine(), c.Id);
    const std::string text = t.form().Edit(c.Id).Text();
    spin.Click(c.Direction);

    EXPECT_EQ(spin.Position(), c.Start);
    EXPECT_EQ(FieldValue(t.engine(), c.Id), value);
    EXPECT_EQ(t.form().Edit(c.Id).Text(), text);
    EXPECT_TRUE(t.app().Queue.Empty());
}

INSTANTIATE_TEST_SUITE_P(DefaultTable, SpinAtEnd, testing::ValuesIn(EndCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SpinClick, FineSpinMovesTheThresholdSpinThroughTheCommit) {
    TestApp t;
    t.Settle();
    t.form().FineUpDown(1).SetPosition(124);
    t.form().FineUpDown(1).Click(SpinDirection::Up);
    t.Advance(1);
    EXPECT_EQ(Row(t.engine(), 1).Threshold, 0.125);
    EXPECT_EQ(t.form().Edit(1).Text(), "0,125");
    EXPECT_EQ(t.form().UpDown(1).Position(), 125);
    EXPECT_EQ(t.form().FineUpDown(1).Position(), 125);
}

TEST(SpinClick, LastRowBelowOneOpensTheNextRow) {
    TestApp t;
    t.Settle();
    ASSERT_EQ(t.form().UpDown(22).Position(), 1000);
    t.form().UpDown(22).Click(SpinDirection::Down);
    EXPECT_EQ(Row(t.engine(), 4).Threshold, 0.99);
    t.Advance(1);
    EXPECT_EQ(t.engine().RowCount, 5);
    EXPECT_TRUE(t.form().Edit(29).Visible());
    EXPECT_EQ(t.form().Edit(22).Text(), "0,99");
    EXPECT_EQ(t.form().FineUpDown(4).Position(), 990);
}

TEST(SpinClick, ThresholdStepsOntoItsUpperNeighbourAndIsPutBack) {
    TestApp t;
    t.Settle();
    t.form().UpDown(8).SetPosition(890);
    t.form().UpDown(8).Click(SpinDirection::Up);
    // The table takes the value at once; only the commit applies the row rules.
    EXPECT_EQ(Row(t.engine(), 2).Threshold, 0.9);
    t.Advance(1);
    EXPECT_EQ(Row(t.engine(), 2).Threshold, 0.9 - 0.001);
    EXPECT_EQ(t.form().Edit(8).Text(), "0,899");
    EXPECT_EQ(t.form().UpDown(8).Position(), 899);
    EXPECT_EQ(t.form().FineUpDown(2).Position(), 899);
}

TEST(SpinClick, CoefficientSpinIsPutWhereItsCommitSays) {
    TestApp t;
    t.Settle();
    t.form().UpDown(11).SetPosition(1000);
    t.form().UpDown(11).Click(SpinDirection::Up);
    EXPECT_EQ(Row(t.engine(), 2).Map.E, 1.01);
    // e of rows 2 to 10 moves its spin only up to 1: the spin stays where the click put it.
    t.Advance(1);
    EXPECT_EQ(t.form().UpDown(11).Position(), 1010);
    EXPECT_EQ(Row(t.engine(), 2).Map.E, 1.01);
}

TEST(SpinClick, RowTensThresholdSpinIsInert) {
    TestApp t;
    t.Settle();
    UpDownClick(t.app(), ThresholdField(MaxRows));
    UpDownClick(t.app(), 0);
    UpDownClick(t.app(), 71);
    FineUpDownClick(t.app(), 0);
    FineUpDownClick(t.app(), MaxRows);
    EXPECT_EQ(Row(t.engine(), MaxRows).Threshold, 1.0);
    EXPECT_EQ(t.form().Edit(64).Text(), "1");
    EXPECT_TRUE(t.app().Queue.Empty());
    EXPECT_EQ(t.Exceptions(), 0);
}

// A field still shows the text the user typed while the row rules have moved its value; a
// spin click that lands on that same text writes a value the row rules have not judged. It
// must be committed all the same, or the drained table keeps two thresholds crossed.
TEST(SpinClick, LandingOnTheTextAlreadyShownIsCommittedAllTheSame) {
    const struct {
        const char* Name;
        int Row;           // the row typed into, then clicked
        const char* Above; // typed first into the row above
        const char* Typed; // typed into the row: held below the row above, left as typed
        bool Fine;         // the fine spin, else the threshold spin
    } cases[] = {
        // 938 steps of 0.001 are 0.93800000000000006, "0,938" parses to 0.93799999999999994.
        {"SameDigitsBySpinSteps", 1, "0,938", "0,938", true},
        // "1" shown while the value was held at 0.99 below row 4's 0.991.
        {"OneShownWhileHeldBelow", 3, "0,991", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        t.Settle();
        t.Type(ThresholdField(c.Row + 1), c.Above);
        t.Settle();
        t.Type(ThresholdField(c.Row), c.Typed);
        t.Settle();
        ASSERT_EQ(t.form().Edit(ThresholdField(c.Row)).Text(), c.Typed);
        const double held = Row(t.engine(), c.Row).Threshold;
        ASSERT_LT(held, Row(t.engine(), c.Row + 1).Threshold);

        SpinOf(t.form(), ThresholdField(c.Row), c.Fine).Click(SpinDirection::Up);
        t.Settle();
        EXPECT_TRUE(t.app().Queue.Empty());
        for (int row = 1; row < t.engine().RowCount; ++row)
            EXPECT_LE(Row(t.engine(), row).Threshold, Row(t.engine(), row + 1).Threshold) << row;
        EXPECT_EQ(Row(t.engine(), c.Row).Threshold, held);
    }
}

} // namespace
