#include "variation/PointCount.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>

TEST(PointCountScale, CountOfEachPosition) {
    struct Case {
        int Position, Count;
    };
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {19, 19},
        {20, 20},
        {34, 48},
        {35, 50},
        {44, 95},
        {50, 100},
        {59, 190},
        {60, 200},
        {74, 480},
        {75, 500},
        {84, 950},
        {85, 1000},
        {148, 65000},
        {149, 70000},
        {150, 75000},
        {224, 9500000},
        {225, 10000000},
        {315, 100000000},
        // Positions 45..49 stand for where a step into them goes on to.
        {45, 100},
        {49, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Position);
        EXPECT_EQ(CountOfPosition(c.Position), c.Count);
    }
}

TEST(PointCountScale, PositionAtOrBelowEachCount) {
    struct Case {
        int Count, Position;
    };
    const Case cases[] = {
        {1, 1},          {19, 19},        {20, 20},         {21, 20},     {49, 34},
        {50, 35},        {99, 44},        {100, 50},        {199, 59},    {200, 60},
        {70000, 149},    {70001, 149},    {74999, 149},     {75000, 150}, {9999999, 224},
        {10000000, 225}, {99999999, 314}, {100000000, 315},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        EXPECT_EQ(PositionOfCount(c.Count), c.Position);
    }
}

TEST(PointCountScale, CountsRiseAlongTheScaleAndMapBackToTheirPositions) {
    int previous = 0;
    for (int p = 1; p <= PointScaleMax; ++p) {
        if (p >= 45 && p <= 49)
            continue;
        SCOPED_TRACE(p);
        const int count = CountOfPosition(p);
        EXPECT_GT(count, previous);
        EXPECT_EQ(PositionOfCount(count), p);
        // A count just below a scale value belongs to the position below.
        if (p > 1) {
            EXPECT_EQ(PositionOfCount(count - 1), p == 50 ? 44 : p - 1);
        }
        previous = count;
    }
}

TEST(PointCountField, TypedCountsSetTheCountGaugeAndSpin) {
    struct Case {
        const char* Text;
        int Count, Position;
    };
    const Case cases[] = {
        {"70001", 70001, 149},
        {"49", 49, 34},
        {"99", 99, 44},
        {"0", 1, 1},
        {"-5", 1, 1},
        {"200000000", 100000000, 315},
        {"2147483647", 100000000, 315},
        {"-2147483648", 1, 1},
        {"+250", 250, 62},
        {"007", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TestApp t;
        t.form().Edit_Point.UserEdit(c.Text);
        EXPECT_EQ(t.engine().PointCount, c.Count);
        EXPECT_EQ(t.form().CGauge1.MaxValue(), c.Count);
        EXPECT_EQ(t.form().UpDown_Point.Position(), c.Position);
        // The text stays as typed.
        EXPECT_EQ(t.form().Edit_Point.Text(), c.Text);
    }
}

TEST(PointCountField, TextsThatAreNotAnIntegerChangeNothing) {
    for (const char* text : {"", "-", "+", "abc", "12a", " 5", "5 ", "+-5", "++5", "--5", "1,5",
                             "0x10", "1e5", "2147483648", "-2147483649"}) {
        SCOPED_TRACE(text);
        TestApp t;
        t.form().Edit_Point.UserEdit("250");
        t.form().Edit_Point.UserEdit(text);
        EXPECT_EQ(t.engine().PointCount, 250);
        EXPECT_EQ(t.form().CGauge1.MaxValue(), 250);
        EXPECT_EQ(t.form().UpDown_Point.Position(), 62);
    }
}

TEST(PointCountSpin, AStepWritesTheCountOfTheNewPosition) {
    struct Case {
        const char* Typed;
        tk::SpinDirection Direction;
        int Count, Position;
        const char* Text;
    };
    using enum tk::SpinDirection;
    const Case cases[] = {
        {"70001", Up, 75000, 150, "75000"},
        {"70001", Down, 65000, 148, "65000"},
        {"19", Up, 20, 20, "20"},
        {"20", Down, 19, 19, "19"},
        {"48", Up, 50, 35, "50"},
        // Positions 45..49 are stepped over both ways.
        {"95", Up, 100, 50, "100"},
        {"100", Down, 95, 44, "95"},
        {"99", Up, 100, 50, "100"},
        // Position 0 stands for no points at all: the count stays 1.
        {"1", Down, 1, 1, "0"},
        {"0", Down, 1, 1, "0"},
        // The spin does not wrap.
        {"100000000", Up, 100000000, 315, "100000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        TestApp t;
        t.form().Edit_Point.UserEdit(c.Typed);
        t.form().UpDown_Point.Click(c.Direction);
        EXPECT_EQ(t.engine().PointCount, c.Count);
        EXPECT_EQ(t.form().CGauge1.MaxValue(), c.Count);
        EXPECT_EQ(t.form().UpDown_Point.Position(), c.Position);
        EXPECT_EQ(t.form().Edit_Point.Text(), c.Text);
    }
}

TEST(PointCountSpin, StepsAcrossTheGapAndBackReturnToTheSameCounts) {
    TestApp t;
    t.form().Edit_Point.UserEdit("95");
    for (int round = 0; round < 2; ++round) {
        t.form().UpDown_Point.Click(tk::SpinDirection::Up);
        EXPECT_EQ(t.engine().PointCount, 100);
        t.form().UpDown_Point.Click(tk::SpinDirection::Up);
        EXPECT_EQ(t.engine().PointCount, 110);
        t.form().UpDown_Point.Click(tk::SpinDirection::Down);
        t.form().UpDown_Point.Click(tk::SpinDirection::Down);
        EXPECT_EQ(t.engine().PointCount, 95);
        EXPECT_EQ(t.form().UpDown_Point.Position(), 44);
    }
}
