// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The generator's state after `draws` more draws: one view fit of the default picture takes
// 499.
std::uint64_t AfterDraws(std::uint64_t state, int draws) {
    EngineState engine;
    engine.Generator.State = state;
    for (int i = 0; i < draws; ++i)
        NextRandom(engine.Generator);
    return engine.Generator.State;
}

constexpr int FitDraws = 499;
TEST(EditTimer, StartUpWaitsOneTickThenCommitsAllSeventyWithOneFit) {
    TestApp t;
    Form1& form = t.form();
    EXPECT_EQ(t.app().Queue.Length(), FieldCount);
    EXPECT_EQ(form.Timer2.Interval(), 100);

    const std::uint64_t before = t.engine().Generator.State;
    t.Advance(100);
    EXPECT_EQ(form.Timer2.Interval(), 50);
    EXPECT_EQ(t.app().Queue.Length(), FieldCount);
    EXPECT_EQ(t.app().PreviousQueueLength, FieldCount);
    EXPECT_EQ(form.UpDown(9).Position(), 200);
    EXPECT_EQ(t.engine().Generator.State, before);

    t.Advance(50);
    EXPECT_TRUE(t.app().Queue.Empty());
    EXPECT_EQ(t.app().PreviousQueueLength, 0);
    EXPECT_EQ(form.Timer2.Interval(), 1);
    EXPECT_EQ(t.engine().Generator.State, AfterDraws(before, FitDraws));
    // Every spin but row 10's threshold spin now follows the default table.
    EXPECT_EQ(form.UpDown(1).Position(), 10);
    EXPECT_EQ(form.FineUpDown(1).Position(), 10);
    EXPECT_EQ(form.UpDown(9).Position(), 850);
    EXPECT_EQ(form.UpDown(14).Position(), 1600);
    EXPECT_EQ(form.UpDown(22).Position(), 1000);
    EXPECT_EQ(form.UpDown(ThresholdField(MaxRows)).Position(), 200);
    EXPECT_EQ(t.engine().RowCount, 4);
    EXPECT_EQ(t.Exceptions(), 0);
}

struct BurstCase {
    int Fields;
    std::vector<int> TickIntervals; // the intervals waited until the texts are committed
};

void PrintTo(const BurstCase& c, std::ostream* out) {
    *out << c.Fields << " fields";
}

class EditBurst : public testing::TestWithParam<BurstCase> {};

// Up to five ids are committed at the next tick, however fast they came; a sixth makes the
// tick wait for the burst to end, for as many milliseconds as ids have queued.
TEST_P(EditBurst, IsCommittedOnceItStopsGrowing) {
    const BurstCase& c = GetParam();
    TestApp t;
    t.Settle();
    const FieldId fields[] = {2, 3, 5, 6, 7, 9, 10, 12};
    for (int i = 0; i < c.Fields; ++i)
        t.Type(fields[i], "0,25");

    for (int interval : c.TickIntervals) {
        EXPECT_EQ(FieldValue(t.engine(), fields[0]), 0.0);
        ASSERT_EQ(t.form().Timer2.Interval(), interval);
        t.Advance(interval);
    }
    for (int i = 0; i < c.Fields; ++i)
        EXPECT_EQ(FieldValue(t.engine(), fields[i]), 0.25) << "field " << fields[i];
    EXPECT_TRUE(t.app().Queue.Empty());
    EXPECT_EQ(t.form().Timer2.Interval(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keystrokes, EditBurst,
                         testing::Values(BurstCase{1, {1}}, BurstCase{5, {1}}, BurstCase{6, {1, 6}},
                                         BurstCase{8, {1, 8}}),
                         [](const auto& info) {
                             return std::to_string(info.param.Fields) + "Fields";
                         });

TEST(EditTimer, BurstThatKeepsGrowingWaitsAtMostFiftyMilliseconds) {
    TestApp t;
    t.Settle();
    for (FieldId id = 2; id <= 7; ++id)
        t.Type(id, "0,5");
    t.Advance(1);
    EXPECT_EQ(t.form().Timer2.Interval(), 6);

    // A strip drag or a variation goes on writing: the queue grows again before the tick.
    for (int row = 2; row <= 10; ++row) {
        for (FieldId id = ThresholdField(row) + 1; id < ThresholdField(row) + 7; ++id)
            t.Type(id, "0,5");
    }
    t.Advance(6);
    EXPECT_EQ(t.form().Timer2.Interval(), 50);
    EXPECT_EQ(FieldValue(t.engine(), 2), 0.0);

    t.Advance(50);
    EXPECT_TRUE(t.app().Queue.Empty());
    for (int row = 1; row <= MaxRows; ++row)
        EXPECT_EQ(Row(t.engine(), row).Map.A, 0.5) << "row " << row;
}

TEST(EditTimer, EmptyTickFitsNothingButReleasesARender) {
    TestApp t;
    t.Settle();
    t.app().Run.CommitPending = true;
    WakeEditTimer(t.app()); // the edit timer sleeps after settling
    const std::uint64_t before = t.engine().Generator.State;
    const double scale = t.engine().Scale;
    t.Advance(1);
    EXPECT_FALSE(t.app().Run.CommitPending);
    EXPECT_EQ(t.engine().Generator.State, before);
    EXPECT_EQ(t.engine().Scale, scale);
}

TEST(EditTimer, ClampedThresholdIsCommittedTwiceInOneDrainWithOneFit) {
    TestApp t;
    t.Settle();
    int changes = 0;
    tk::Edit& edit = t.form().Edit(8);
    edit.OnChange = [&, bound = edit.OnChange] {
        ++changes;
        bound();
    };
    const std::uint64_t before = t.engine().Generator.State;
    edit.SetText("0,95"); // as a strip drag writes it
    t.Advance(1);

    // The commit rewrote the text, which queued the field again behind itself.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit.Text(), "0,899");
    EXPECT_EQ(Row(t.engine(), 2).Threshold, 0.9 - 0.001);
    EXPECT_TRUE(t.app().Queue.Empty());
    EXPECT_EQ(t.app().PreviousQueueLength, 0);
    EXPECT_EQ(t.engine().Generator.State, AfterDraws(before, FitDraws));
}

TEST(EditTimer, DrainDropsIdsOutsideTheTableButStillFits) {
    TestApp t;
    t.Settle();
    t.app().Queue.Append(0);
    t.app().Queue.Append(71);
    t.app().Queue.Append(-3);
    const std::uint64_t before = t.engine().Generator.State;
    DrainEditQueue(t.app());
    EXPECT_TRUE(t.app().Queue.Empty());
    EXPECT_EQ(t.engine().Generator.State, AfterDraws(before, FitDraws));
    EXPECT_EQ(t.Exceptions(), 0);
}

TEST(EditTimer, DrainShowsTheOverflowWarningOfItsFit) {
    TestApp t;
    t.Settle();
    EXPECT_FALSE(t.form().Label_EROR.Visible());
    t.Type(9, "1000");
    t.Advance(1);
    EXPECT_TRUE(t.engine().OverflowWarning);
    EXPECT_TRUE(t.form().Label_EROR.Visible());

    t.Type(9, "0,85");
    t.Advance(1);
    EXPECT_FALSE(t.form().Label_EROR.Visible());
}

struct ExitCase {
    const char* Name;
    FieldId Id;
    std::string Typed;
    std::string Shown; // after the field lost the focus
    bool Queued;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.Name;
}

const ExitCase ExitCases[] = {
    {"RejectedTextShowsStoredValue", 9, "abc", "0,85", true},
    {"ThresholdAboveOneShowsOne", 22, "2", "1", true},
    {"EqualTextQueuesNothing", 9, "0,85", "0,85", false},
    {"LongZerosAreRewritten", 9, "0,8500000", "0,85", true},
};

class EditExitRewrite : public testing::TestWithParam<ExitCase> {};

TEST_P(EditExitRewrite, PutsTheStoredValueBack) {
    const ExitCase& c = GetParam();
    TestApp t;
    t.Settle();
    t.Type(c.Id, c.Typed);
    t.Advance(1);
    ASSERT_TRUE(t.app().Queue.Empty());

    t.form().Edit(c.Id).LoseFocus();
    EXPECT_EQ(t.form().Edit(c.Id).Text(), c.Shown);
    EXPECT_EQ(t.app().Queue.Length(), c.Queued ? 1 : 0);
    const double stored = FieldValue(t.engine(), c.Id);
    t.Advance(1);
    EXPECT_EQ(FieldValue(t.engine(), c.Id), stored);
}

INSTANTIATE_TEST_SUITE_P(DefaultTable, EditExitRewrite, testing::ValuesIn(ExitCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Far more changes than the queue has places, all between two ticks: each field is queued
// once, and its commit reads its last text.
TEST(EditTimer, BurstBeyondTheQueuesPlacesCommitsEveryLastText) {
    TestApp t;
    t.Settle();
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> pick_row(1, MaxRows);
    std::uniform_int_distribution<int> pick_column(1, 6);
    std::uniform_int_distribution<int> pick_thousandths(-3000, 3000);
    for (int change = 0; change < 3 * EditQueue::Capacity; ++change) {
        const FieldId id = ThresholdField(pick_row(random)) + pick_column(random);
        t.Type(id, FormatFieldValue(pick_thousandths(random) * 0.001));
        ASSERT_LE(t.app().Queue.Length(), FieldCount);
    }
    t.Settle();
    for (int row = 1; row <= MaxRows; ++row) {
        for (FieldId id = ThresholdField(row) + 1; id < ThresholdField(row) + 7; ++id)
            EXPECT_EQ(FieldValue(t.engine(), id), ParseFieldText(t.form().Edit(id).Text(), -9.0))
                << "field " << id;
    }
    EXPECT_EQ(t.Exceptions(), 0);
}

// Depends on continuous mode: its step runs inside a tick with no render, and the varied
// fields are committed by the very next tick, which releases the render.
TEST(EditTimer, ContinuousStepIsCommittedByTheNextTick) {
    TestApp t;
    t.Settle();
    t.app().Run.ContinuousOn = true;
    WakeEditTimer(t.app()); // as the click on "Непрерывно" does
    t.Advance(1);
    EXPECT_TRUE(t.form().Timer3.Enabled());
    EXPECT_TRUE(t.app().Run.CommitPending);
    EXPECT_FALSE(t.app().Queue.Empty());

    t.Advance(1);
    EXPECT_TRUE(t.app().Queue.Empty());
    EXPECT_FALSE(t.app().Run.CommitPending);
}

// Clicks on two neighbouring thresholds between two ticks: each value is in the table before
// either commit, so the commit of row 7 judges it against the clicked value of row 6, which
// row 6's own commit then moves above it. The drain leaves the thresholds in order all the same.
TEST(EditTimer, ClicksOnNeighbouringThresholdsLeaveThemInOrder) {
    TestApp t;
    t.Settle();
    for (const auto& [id, text] :
         {std::pair{22, "0,95"}, {29, "0,965"}, {36, "0,966"}, {43, "0,968"}}) {
        t.Type(id, text);
        t.Advance(1);
    }
    ASSERT_EQ(t.engine().RowCount, 8);

    t.form().UpDown(43).SetPosition(967);
    t.form().UpDown(43).Click(tk::SpinDirection::Down);
    t.form().UpDown(36).Click(tk::SpinDirection::Down);
    ASSERT_EQ(Row(t.engine(), 7).Threshold, 957 * 0.001);
    ASSERT_EQ(Row(t.engine(), 6).Threshold, 956 * 0.001);
    t.Advance(1);

    for (int row = 1; row < t.engine().RowCount; ++row)
        EXPECT_LT(Row(t.engine(), row).Threshold, Row(t.engine(), row + 1).Threshold) << row;
    EXPECT_EQ(t.engine().RowCount, 8);
    EXPECT_EQ(Row(t.engine(), 8).Threshold, 1.0);
    EXPECT_TRUE(t.app().Queue.Empty());
    // Row 7 was held at row 6's 0,966, which is a collision as well: it goes a thousandth up.
    EXPECT_EQ(t.form().Edit(43).Text(), "0,967");
}

// A closed row's text committed while the last open row's clicked value is already in the
// table, before that row's own commit opens the closed row.
TEST(EditTimer, RowOpenedBehindAClickedThresholdStartsAtOne) {
    TestApp t;
    t.Settle();
    t.form().Edit(29).SetText("0,9999");
    t.form().FineUpDown(4).Click(tk::SpinDirection::Down);
    t.Advance(1);

    EXPECT_EQ(t.engine().RowCount, 5);
    EXPECT_EQ(Row(t.engine(), 4).Threshold, 0.999);
    EXPECT_EQ(Row(t.engine(), 5).Threshold, 1.0);
    EXPECT_EQ(t.form().Edit(29).Text(), "1");
}

} // namespace
