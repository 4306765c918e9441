// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FieldId.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "support/FieldNumbers.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "variation/Variation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Mode { Slight, AllCoefficients };

// Watches the 70 fields: before each variation every text is set to a mark that no rule
// writes, so every write shows, even one that repeats an earlier text.
class FieldWrites {
public:
    explicit FieldWrites(Form1& form) : Form_(form) {
        for (FieldId id = 1; id <= FieldCount; ++id)
            Form_.Edit(id).OnChange = [this, id] { Ids_.push_back(id); };
    }

    std::vector<FieldId> Vary(App& app, Mode mode) {
        (mode == Mode::Slight ? Form_.RadioButton1 : Form_.RadioButton2).SetChecked(true);
        for (FieldId id = 1; id <= FieldCount; ++id)
            Form_.Edit(id).SetText(Unwritten);
        Ids_.clear();
        Button_variantClick(app);
        return Ids_;
    }

    const std::string& Text(FieldId id) const { return Form_.Edit(id).Text(); }

private:
    static constexpr const char* Unwritten = "?";
    Form1& Form_;
    std::vector<FieldId> Ids_;
};

} // namespace

TEST(RandomVariation, AllCoefficientsWritesEachActiveRowAfterTheThresholdBelowIt) {
    struct Case {
        int Rows;
        std::vector<FieldId> Written;
    };
    const Case cases[] = {
        {1, {2, 3, 4, 5, 6, 7}},
        {4, {2,  3,  4,  5,  6,  7,  1,  9,  10, 11, 12, 13, 14, 8,
             16, 17, 18, 19, 20, 21, 15, 23, 24, 25, 26, 27, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rows);
        TestApp t;
        t.engine().RowCount = c.Rows;
        FieldWrites writes(t.form());
        EXPECT_EQ(writes.Vary(t.app(), Mode::AllCoefficients), c.Written);
    }
}

TEST(RandomVariation, AllCoefficientsWithTenRowsLeavesOnlyTheLastThreshold) {
    TestApp t;
    t.engine().RowCount = 10;
    FieldWrites writes(t.form());
    const std::vector<FieldId> written = writes.Vary(t.app(), Mode::AllCoefficients);
    std::set<FieldId> expected;
    for (FieldId id = 1; id <= FieldCount; ++id)
        if (id != ThresholdField(10))
            expected.insert(id);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(std::set<FieldId>(written.begin(), written.end()), expected);
    EXPECT_EQ(written.back(), 70);
}

TEST(RandomVariation, AllCoefficientsDrawsHundredthsWithinRangesAndThresholdsBetweenNeighbours) {
    TestApp t;
    FieldWrites writes(t.form());
    // Default thresholds 0.01, 0.8, 0.9, 1: each new one lies from its lower neighbour up to
    // below its upper one, both taken from the table before the click.
    const std::pair<double, double> threshold_ranges[] = {{0.0, 0.8}, {0.01, 0.9}, {0.8, 1.0}};
    for (int click = 0; click < 200; ++click) {
        for (FieldId id : writes.Vary(t.app(), Mode::AllCoefficients)) {
            SCOPED_TRACE(id);
            const double v = Number(writes.Text(id));
            const FieldKind kind = KindOfField(id);
            if (kind == FieldKind::Threshold) {
                const auto [lower, upper] = threshold_ranges[RowOfField(id) - 1];
                EXPECT_GE(v, lower);
                EXPECT_LT(v, upper);
                continue;
            }
            const double bound = kind == FieldKind::E || kind == FieldKind::F ? 2.0 : 1.0;
            EXPECT_LE(std::abs(v), bound);
            EXPECT_TRUE(IsWhole(v * 100)) << writes.Text(id);
        }
    }
}

// Expected values computed independently from the generator's definition (state 1, the
// multiplier 0x15A00004E35) and the value rules, outside this program.
TEST(RandomVariation, AllCoefficientsFromTheGeneratorsFirstState) {
    TestApp t;
    t.engine().Generator.State = 1;
    FieldWrites writes(t.form());
    const std::vector<FieldId> written = writes.Vary(t.app(), Mode::AllCoefficients);

    const std::vector<std::pair<FieldId, std::string>> expected = {
        {2, "0,49"},
        {3, "0,34"},
        {4, "1,8"},
        {5, "-0,57"},
        {6, "0,53"},
        {7, "0,02"},
        {1, "0,36"},
        {9, "0,85"},
        {10, "-0,87"},
        {11, "0,97"},
        {12, "0,47"},
        {13, "0"},
        {14, "1,38"},
        {8, "0,03"},
        {16, "-0,49"},
        {17, "-0,94"},
        {18, "-0,91"},
        {19, "-0,01"},
        {20, "0,15"},
        {21, "1,23"},
        // One of 19 values, not 20: (1.0 - 0.8) * 100 is just below 20.
        {15, "0,926315789473684"},
        {23, "-0,96"},
        {24, "0,77"},
        {25, "1,2"},
        {26, "0,53"},
        {27, "-0,84"},
        {28, "-1,81"},
    };
    std::vector<std::pair<FieldId, std::string>> actual;
    for (FieldId id : written)
        actual.emplace_back(id, writes.Text(id));
    EXPECT_EQ(actual, expected);

    // The colour first, then exactly one draw per field.
    EXPECT_EQ(t.form().ColorDialog1.GetColor(), tk::Color(0x00015A));
    EXPECT_EQ(t.engine().PointColor, tk::Color(0x00015A));
    EngineState probe;
    for (int draw = 0; draw < 28; ++draw)
        NextRandom(probe.Generator);
    EXPECT_EQ(t.engine().Generator.State, probe.Generator.State);
}

TEST(RandomVariation, SlightFromTheGeneratorsFirstState) {
    TestApp t;
    t.engine().Generator.State = 1;
    FieldWrites writes(t.form());
    // Colour, then direction (even: down), then field 17 of 28: b of row 3, -0.26.
    EXPECT_EQ(writes.Vary(t.app(), Mode::Slight), std::vector<FieldId>{17});
    EXPECT_EQ(writes.Text(17), "-0,27");
    EXPECT_EQ(t.engine().PointColor, tk::Color(0x00015A));
    EngineState probe;
    for (int draw = 0; draw < 3; ++draw)
        NextRandom(probe.Generator);
    EXPECT_EQ(t.engine().Generator.State, probe.Generator.State);
}

TEST(RandomVariation, SlightChoosesAnyFieldOfTheActiveRowsButNeverRowTensThreshold) {
    struct Case {
        int Rows;
        std::set<FieldId> Choosable;
    };
    std::set<FieldId> four_rows, ten_rows;
    for (FieldId id = 1; id <= FieldCount; ++id) {
        if (id <= 28)
            four_rows.insert(id);
        if (id != 64)
            ten_rows.insert(id);
    }
    for (const Case& c : {Case{4, four_rows}, Case{10, ten_rows}}) {
        SCOPED_TRACE(c.Rows);
        TestApp t;
        t.engine().RowCount = c.Rows;
        FieldWrites writes(t.form());
        std::set<FieldId> chosen;
        for (std::size_t click = 0; click < 40 * c.Choosable.size(); ++click) {
            const std::vector<FieldId> written = writes.Vary(t.app(), Mode::Slight);
            ASSERT_EQ(written.size(), 1u);
            chosen.insert(written[0]);
        }
        EXPECT_EQ(chosen, c.Choosable);
    }
}

TEST(RandomVariation, SlightMovesTheChosenValueOneStepEitherWay) {
    TestApp t;
    FieldWrites writes(t.form());
    // The default thresholds 0.01, 0.8, 0.9 and 1: the first one cannot drop by a full step
    // and halves instead; the last one can only go down, whatever the direction drawn.
    const std::map<FieldId, std::set<std::string>> threshold_texts = {
        {1, {"0,02", "0,005"}}, {8, {"0,81", "0,79"}}, {15, {"0,91", "0,89"}}, {22, {"0,99"}}};
    int ups = 0, downs = 0;
    for (int click = 0; click < 1000; ++click) {
        const FieldId id = writes.Vary(t.app(), Mode::Slight).at(0);
        SCOPED_TRACE(id);
        const std::string& text = writes.Text(id);
        if (IsThresholdField(id)) {
            EXPECT_TRUE(threshold_texts.at(id).contains(text)) << text;
            continue;
        }
        const double delta = Number(text) - FieldValue(t.engine(), id);
        EXPECT_NEAR(std::abs(delta), 0.01, 1e-12);
        (delta > 0 ? ups : downs)++;
    }
    EXPECT_GT(ups, 0);
    EXPECT_GT(downs, 0);
}
