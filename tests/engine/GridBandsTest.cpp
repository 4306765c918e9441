// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GridBands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each case is a picture's ticks, worked by hand: whether its points were all in at each, and the
// band that tick shows.
TEST(GridBands, BandsGoRoundUntilThePointsAreInThenOnePassFromTheTopEndsThePicture) {
    struct Tick {
        bool AllIn;
        int From, To;
        bool Last;
    };
    struct Case {
        std::string Name;
        int Height, Rows;
        std::vector<Tick> Ticks;
    };
    const std::vector<Case> cases = {
        {"a picture watched as it develops, its points in halfway through a pass",
         10,
         4,
         {{false, 0, 4, false},
          {false, 4, 8, false},
          {false, 8, 10, false},
          {false, 0, 4, false},
          {true, 0, 4, false},
          {true, 4, 8, false},
          {true, 8, 10, true}}},
        {"a copy, shown once all its points are in",
         10,
         4,
         {{true, 0, 4, false}, {true, 4, 8, false}, {true, 8, 10, true}}},
        {"a band as high as the grid", 3, 3, {{false, 0, 3, false}, {true, 0, 3, true}}},
        {"bands higher than the grid", 3, 5, {{false, 0, 3, false}, {true, 0, 3, true}}},
        {"a grid of no rows", 0, 1, {{false, 0, 0, false}, {true, 0, 0, true}}},
        // A count raised during the last pass brings more points, but the pass goes on to its end.
        {"the last pass, once begun, ends the picture",
         10,
         4,
         {{true, 0, 4, false}, {false, 4, 8, false}, {false, 8, 10, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GridBands bands;
        for (std::size_t i = 0; i < c.Ticks.size(); ++i) {
            SCOPED_TRACE(i);
            const Tick& tick = c.Ticks[i];
            const Band band = NextBand(bands, c.Height, c.Rows, tick.AllIn);
            EXPECT_EQ(band.From, tick.From);
            EXPECT_EQ(band.To, tick.To);
            EXPECT_EQ(band.Last, tick.Last);
        }
    }
}

// Whatever the heights, the last pass shows every row once, top to bottom, band after band, and
// the picture ends with its last row and not before.
TEST(GridBands, TheLastPassShowsEveryRowOnceInOrder) {
    for (const int height : {1, 2, 7, 64, 1080, 4321})
        for (const int rows : {1, 3, 64, 1000, 5000})
            for (const int ticks_before : {0, 1, 5}) {
                SCOPED_TRACE(std::to_string(height) + " rows in bands of " + std::to_string(rows) +
                             " after " + std::to_string(ticks_before) + " ticks");
                GridBands bands;
                for (int i = 0; i < ticks_before; ++i)
                    NextBand(bands, height, rows, false);
                int next = 0;
                for (bool last = false; !last;) {
                    const Band band = NextBand(bands, height, rows, true);
                    ASSERT_EQ(band.From, next);
                    ASSERT_GT(band.To, band.From);
                    ASSERT_LE(band.To - band.From, rows);
                    next = band.To;
                    last = band.Last;
                    ASSERT_EQ(last, next == height);
                }
            }
}
