// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/History.h"

#include <gtest/gtest.h>

namespace {

// A state told apart by its point count alone.
TableSnapshot State(int n) {
    TableSnapshot s{
        .Table = DefaultTable(), .RowCount = 4, .PointColor = 0, .PointCount = n, .Look = {}};
    return s;
}

TEST(History, UndoAndRedoWalkTheStepsAndANewStepDropsTheOnesAhead) {
    History history;
    history.Reset(State(0));
    history.Record(State(1));
    history.Record(State(2));
    history.Record(State(2)); // no change, no step
    EXPECT_EQ(history.UndoSteps(), 2);

    EXPECT_EQ(history.Undo()->PointCount, 1);
    EXPECT_EQ(history.Undo()->PointCount, 0);
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.Redo()->PointCount, 1);
    EXPECT_EQ(history.RedoSteps(), 1);

    history.Record(State(5));
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.Undo()->PointCount, 1);
    EXPECT_EQ(history.Undo()->PointCount, 0);
}

TEST(History, RecordsUnderOneKeyMergeIntoOneStep) {
    struct Case {
        const char* Name;
        std::uint32_t FirstKey, SecondKey;
        bool UndoBetween;
        int Steps;
    };
    const Case cases[] = {
        {"same key", 7, 7, false, 1},
        {"different keys", 7, 8, false, 2},
        {"no key", 0, 0, false, 2},
        {"undo in between", 7, 7, true, 1}, // undo, then a new step from the first state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        History history;
        history.Reset(State(0));
        history.Record(State(1), c.FirstKey);
        if (c.UndoBetween)
            history.Undo();
        history.Record(State(2), c.SecondKey);
        EXPECT_EQ(history.UndoSteps(), c.Steps);
        EXPECT_EQ(history.Current().PointCount, 2);
    }
}

TEST(History, AMergedBurstThatEndsWhereItBeganLeavesNoStep) {
    History history;
    history.Reset(State(0));
    history.Record(State(1));
    history.Record(State(2), 9);
    history.Record(State(1), 9);
    EXPECT_EQ(history.UndoSteps(), 1);
    EXPECT_EQ(history.Undo()->PointCount, 0);
}

TEST(History, KeepsTheLastCapacityStepsAndForgetsTheOldest) {
    History history;
    history.Reset(State(0));
    const int recorded = History::Capacity + 250;
    for (int n = 1; n <= recorded; ++n)
        history.Record(State(n));
    EXPECT_EQ(history.UndoSteps(), History::Capacity);
    int last = recorded;
    while (const auto state = history.Undo()) {
        ASSERT_EQ(state->PointCount, last - 1);
        last = state->PointCount;
    }
    EXPECT_EQ(last, recorded - History::Capacity);
    // And forward again to the newest.
    while (history.Redo()) {
    }
    EXPECT_EQ(history.Current().PointCount, recorded);
}

// A continuous run records a step per picture: the ring reserved at the start takes every one
// of them without moving, and the state a full turn later lies where the first one did.
TEST(History, RecordingFillsTheRingWithoutMovingIt) {
    History history;
    history.Reset(State(0));
    const TableSnapshot* first = &history.Current();
    for (int n = 1; n <= History::Capacity + 1; ++n)
        history.Record(State(n));
    EXPECT_EQ(&history.Current(), first);
    EXPECT_EQ(history.Current().PointCount, History::Capacity + 1);
}

TEST(History, AdoptReplacesTheCurrentStateWithoutAStep) {
    History history;
    history.Reset(State(0));
    history.Record(State(1));
    history.Undo();
    history.Adopt(State(3));
    EXPECT_EQ(history.Current().PointCount, 3);
    EXPECT_EQ(history.RedoSteps(), 1);
    EXPECT_EQ(history.Redo()->PointCount, 1);
}

} // namespace
