// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

struct Typing {
    FieldId Id;
    std::string Text;
};

// Types each text into its field and lets the next Timer2 tick commit it, as a user who
// pauses after typing would. Moving on to another field leaves the one before; the last
// field keeps the focus.
void TypeAndCommit(TestApp& t, const std::vector<Typing>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0 && steps[i].Id != steps[i - 1].Id) {
            t.form().Edit(steps[i - 1].Id).LoseFocus();
            t.Advance(t.form().Timer2.Interval());
        }
        t.Type(steps[i].Id, steps[i].Text);
        t.Advance(t.form().Timer2.Interval());
    }
}

// The user leaves the field and the next tick commits what that wrote.
void Leave(TestApp& t, FieldId id) {
    t.form().Edit(id).LoseFocus();
    t.Advance(t.form().Timer2.Interval());
}

// Rows 1..rows show all their controls and the others none; row 10's threshold spin never
// shows.
void ExpectRowsShown(Form1& form, int rows) {
    for (int row = 1; row <= MaxRows; ++row) {
        const bool shown = row <= rows;
        const FieldId threshold = ThresholdField(row);
        EXPECT_EQ(form.Edit(threshold).Visible(), shown) << "row " << row;
        if (row < MaxRows) {
            EXPECT_EQ(form.UpDown(threshold).Visible(), shown) << "row " << row;
            EXPECT_EQ(form.FineUpDown(row).Visible(), shown) << "row " << row;
        }
        for (FieldId id = threshold + 1; id < threshold + 7; ++id) {
            EXPECT_EQ(form.Edit(id).Visible(), shown) << "field " << id;
            EXPECT_EQ(form.UpDown(id).Visible(), shown) << "field " << id;
            EXPECT_EQ(form.LetterLabel(id).Visible(), shown) << "field " << id;
        }
    }
    EXPECT_FALSE(form.UpDown(ThresholdField(MaxRows)).Visible());
}

// While the user is still in the field it shows what was typed; once left, the stored value.
struct ThresholdCase {
    const char* Name;
    std::vector<Typing> Steps;
    int Row;
    double Threshold;
    std::string TextWhenLeft;
    int Rows;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const ThresholdCase& c, std::ostream* out) {
    *out << c.Name;
}

// Each case starts from the default table: thresholds 0.01, 0.8, 0.9, 1 and four rows.
const ThresholdCase ThresholdCases[] = {
    {"OneInRow3ClosesRow4", {{15, "1"}}, 3, 1.0, "1", 3},
    {"BelowOneInRow3ReopensRow4", {{15, "1"}, {15, "0,95"}}, 3, 0.95, "0,95", 4},
    {"BelowOneInLastRowOpensNext", {{22, "0,95"}}, 4, 0.95, "0,95", 5},
    {"LastRowUnderItsLowerNeighbourIsLifted", {{22, "0,85"}}, 4, 0.9 + 0.001, "0,901", 5},
    {"OverUpperNeighbourIsPutJustBelow", {{8, "0,95"}}, 2, 0.9 - 0.001, "0,899", 4},
    {"NarrowGapGivesMidpoint",
     {{8, "0,8015"}, {1, "0,8"}, {15, "0,80205"}, {8, "0,9"}},
     2,
     0.801025, // the midpoint as its rewritten text reads: committed once more
     "0,801025",
     4},
    {"WideGapGivesUpperLessOneThousandth",
     {{8, "0,8015"}, {1, "0,8"}, {15, "0,803"}, {8, "0,9"}},
     2,
     0.803 - 0.001,
     "0,802",
     4},
    {"ZeroInRow1GivesOneThousandth", {{1, "0"}}, 1, 0.001, "0,001", 4},
    {"NegativeInRow1GivesOneThousandth", {{1, "-5"}}, 1, 0.001, "0,001", 4},
    {"AboveOneInLastRowIsOne", {{22, "2"}}, 4, 1.0, "1", 4},
    {"ClosingDownToOneRow", {{15, "1"}, {8, "1"}, {1, "1"}}, 1, 1.0, "1", 1},
    {"NeverBelowOneRow", {{15, "1"}, {8, "1"}, {1, "1"}, {1, "5"}}, 1, 1.0, "1", 1},
    {"RejectedTextKeepsValue", {{8, "0.5"}}, 2, 0.8, "0,8", 4},
    {"HiddenRowStaysAtOne", {{36, "0,5"}}, 6, 1.0, "1", 4},
    {"EmptyLastRowTextKeepsOne", {{22, ""}}, 4, 1.0, "1", 4},
};

class ThresholdCommit : public testing::TestWithParam<ThresholdCase> {};

TEST_P(ThresholdCommit, KeepsNeighboursInOrderAndMovesRowCount) {
    const ThresholdCase& c = GetParam();
    TestApp t;
    t.Settle();
    TypeAndCommit(t, c.Steps);
    const FieldId last = c.Steps.back().Id;
    EXPECT_EQ(t.form().Edit(last).Text(), c.Steps.back().Text);
    Leave(t, last);

    EXPECT_EQ(Row(t.engine(), c.Row).Threshold, c.Threshold);
    EXPECT_EQ(t.form().Edit(ThresholdField(c.Row)).Text(), c.TextWhenLeft);
    EXPECT_EQ(t.engine().RowCount, c.Rows);
    ExpectRowsShown(t.form(), c.Rows);
    for (int row = 1; row < MaxRows; ++row)
        EXPECT_LE(Row(t.engine(), row).Threshold, Row(t.engine(), row + 1).Threshold);
    EXPECT_TRUE(t.app().Queue.Empty());
    EXPECT_EQ(t.Exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(DefaultTable, ThresholdCommit, testing::ValuesIn(ThresholdCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ThresholdCommit, ReopenedRowBringsBackItsCoefficients) {
    TestApp t;
    t.Settle();
    TypeAndCommit(t, {{24, "0,5"}, {15, "1"}});
    ASSERT_EQ(t.engine().RowCount, 3);
    EXPECT_EQ(Row(t.engine(), 4).Map.B, 0.5);

    TypeAndCommit(t, {{15, "0,95"}});
    EXPECT_EQ(t.engine().RowCount, 4);
    EXPECT_EQ(Row(t.engine(), 4).Threshold, 1.0);
    EXPECT_EQ(Row(t.engine(), 4).Map.A, -0.15);
    EXPECT_EQ(Row(t.engine(), 4).Map.B, 0.5);
    EXPECT_EQ(t.form().Edit(24).Text(), "0,5");
}

TEST(ThresholdCommit, BothSpinsFollowTheCommittedText) {
    TestApp t;
    t.Settle();
    // Read from the text: a text left as typed puts both spins at the end of their range.
    TypeAndCommit(t, {{8, "0,95"}, {22, "2"}});
    EXPECT_EQ(t.form().UpDown(8).Position(), 899);
    EXPECT_EQ(t.form().FineUpDown(2).Position(), 899);
    EXPECT_EQ(t.form().UpDown(22).Position(), 1000);
    EXPECT_EQ(t.form().FineUpDown(4).Position(), 1000);
}

// Every keystroke is committed at the next tick, but a text the user is still typing is not
// overwritten: the lone "0" on the way to "0,95" is clamped in the table only.
TEST(ThresholdCommit, TextBeingTypedIsNotRewrittenUntilTheFieldIsLeft) {
    TestApp t;
    t.Settle();
    TypeAndCommit(t, {{22, "0"}, {22, "0,"}, {22, "0,9"}});
    EXPECT_EQ(t.form().Edit(22).Text(), "0,9");
    EXPECT_EQ(Row(t.engine(), 4).Threshold, 0.9 + 0.001);
    EXPECT_EQ(t.engine().RowCount, 5);

    TypeAndCommit(t, {{22, "0,95"}});
    EXPECT_EQ(Row(t.engine(), 4).Threshold, 0.95);
    Leave(t, 22);
    EXPECT_EQ(t.form().Edit(22).Text(), "0,95");
    EXPECT_EQ(Row(t.engine(), 4).Threshold, 0.95);
    EXPECT_EQ(t.engine().RowCount, 5);

    // A text the program writes, as a strip drag does, is rewritten at once.
    t.form().Edit(8).SetText("0,95");
    t.Advance(1);
    EXPECT_EQ(t.form().Edit(8).Text(), "0,899");
}

TEST(ThresholdCommit, NinthRowBelowOneOpensTheTenth) {
    TestApp t;
    t.Settle();
    TypeAndCommit(t, {{22, "0,95"}, {29, "0,96"}, {36, "0,97"}, {43, "0,98"}, {50, "0,99"}});
    ASSERT_EQ(t.engine().RowCount, 9);

    TypeAndCommit(t, {{57, "0,995"}});
    EXPECT_EQ(t.engine().RowCount, 10);
    ExpectRowsShown(t.form(), 10);
    EXPECT_TRUE(t.form().Edit(64).ReadOnly());
    EXPECT_EQ(t.form().Edit(64).Text(), "1");

    // Row 10's threshold cannot be changed: its field is read-only and its commit does nothing.
    t.Type(64, "0,5");
    t.form().Edit(64).SetText("0,5");
    CommitField(t.app(), 64);
    EXPECT_EQ(Row(t.engine(), 10).Threshold, 1.0);
}

// Depends on the window layout: growing a row runs it, and the window grows to fit the rows
// before the new row appears.
TEST(ThresholdCommit, GrowthLaysOutTheWindowBeforeShowingTheRow) {
    TestApp t;
    t.Settle();
    TypeAndCommit(t, {{22, "0,95"}});
    ASSERT_EQ(t.engine().RowCount, 5);

    std::vector<bool> row6_shown_at_resize;
    t.form().Window.OnSizeChanged = [&] {
        row6_shown_at_resize.push_back(t.form().Edit(36).Visible());
    };
    TypeAndCommit(t, {{29, "0,96"}});
    EXPECT_EQ(t.engine().RowCount, 6);
    EXPECT_EQ(t.form().Window.Height(), 2 * 21 * 6 + 161);
    ASSERT_FALSE(row6_shown_at_resize.empty());
    EXPECT_FALSE(row6_shown_at_resize.front());
    EXPECT_TRUE(t.form().Edit(36).Visible());
}

// Depends on the strip: each threshold commit redraws it from the table.
TEST(ThresholdCommit, RedrawsTheStrip) {
    TestApp t;
    t.Settle();
    TypeAndCommit(t, {{22, "0,95"}});
    EXPECT_EQ(t.app().Strip.Count, 5);
    EXPECT_EQ(t.app().Strip.Thresholds[4], 0.95);
}

struct CoefficientCase {
    const char* Name;
    FieldId Id;
    std::string Text;
    double Value;
    int Position; // -1: the spin keeps where the start-up commit put it
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const CoefficientCase& c, std::ostream* out) {
    *out << c.Name;
}

const CoefficientCase CoefficientCases[] = {
    {"EOfRow1ReachesTwo", 4, "1,5", 1.5, 1500},
    {"EOfRow2StopsAtOne", 11, "1,5", 1.5, -1},
    {"FOfRow3TakesTheEndOfItsRange", 21, "1,5", 1.5, 1000},
    {"FOfRow3BeyondItsBoundKeepsSpin", 21, "2,5", 2.5, -1},
    {"DOfRow3StopsAtOne", 20, "1,5", 1.5, -1},
    {"FarOutside", 9, "70", 70.0, -1},
    {"NegativeWithin", 12, "-0,15", -0.15, -150},
    {"ThousandthsInDoublePrecision", 9, "0,85", 0.85, 850},
    {"BoundIncluded", 9, "-1", -1.0, -1000},
    {"AboveTheIntRange", 9, "1" + std::string(399, '0'), 1e299, -1},
    {"BelowTheIntRange", 9, "-1" + std::string(399, '0'), -1e298, -1},
    {"RejectedKeepsStored", 9, "0,5x", 0.85, 850},
};

class CoefficientCommit : public testing::TestWithParam<CoefficientCase> {};

TEST_P(CoefficientCommit, StoresValueAndMovesSpinWithinBound) {
    const CoefficientCase& c = GetParam();
    TestApp t;
    t.Settle();
    const int before = t.form().UpDown(c.Id).Position();
    const int rows = t.engine().RowCount;
    TypeAndCommit(t, {{c.Id, c.Text}});

    EXPECT_EQ(FieldValue(t.engine(), c.Id), c.Value);
    EXPECT_EQ(t.form().UpDown(c.Id).Position(), c.Position == -1 ? before : c.Position);
    EXPECT_EQ(t.form().Edit(c.Id).Text(), c.Text);
    EXPECT_EQ(t.engine().RowCount, rows);
    EXPECT_EQ(t.Exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(DefaultTable, CoefficientCommit, testing::ValuesIn(CoefficientCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CommitField, IdsOutsideTheTableDoNothing) {
    TestApp t;
    t.Settle();
    const EngineState before = t.engine();
    for (FieldId id : {0, -1, 71, 4096})
        CommitField(t.app(), id);
    EXPECT_EQ(t.engine().RowCount, before.RowCount);
    for (FieldId id = 1; id <= FieldCount; ++id)
        EXPECT_EQ(FieldValue(t.engine(), id), FieldValue(before, id));
}

TEST(ShowRow, MovesTheRowsControlsTogether) {
    TestApp t;
    ShowRow(t.app(), 7, true);
    EXPECT_TRUE(t.form().Edit(43).Visible());
    EXPECT_TRUE(t.form().FineUpDown(7).Visible());
    EXPECT_TRUE(t.form().LetterLabel(49).Visible());
    EXPECT_TRUE(t.form().UpDown(49).Visible());
    EXPECT_FALSE(t.form().Edit(50).Visible());

    ShowRow(t.app(), 10, true);
    EXPECT_TRUE(t.form().Edit(64).Visible());
    EXPECT_FALSE(t.form().UpDown(64).Visible());
    EXPECT_TRUE(t.form().UpDown(65).Visible());

    ShowRow(t.app(), 2, false);
    EXPECT_FALSE(t.form().Edit(8).Visible());
    EXPECT_FALSE(t.form().UpDown(8).Visible());
    EXPECT_FALSE(t.form().FineUpDown(2).Visible());
    EXPECT_FALSE(t.form().LetterLabel(14).Visible());
    EXPECT_TRUE(t.form().Edit(15).Visible());
}

} // namespace
