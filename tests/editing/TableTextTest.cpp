// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TableText.h"
#include "editing/ThresholdCommit.h"
#include "editing/ThresholdOrder.h"
#include "engine/NumberText.h"
#include "engine/Palettes.h"

#include <gtest/gtest.h>

namespace {

TEST(TableText, TheDefaultTableReadsBackAsWritten) {
    EngineState engine;
    engine.RowCount = 5;
    engine.Table[3].Threshold = 0.95;
    const TableTextResult read = ParseTableText(FormatTableText(engine));
    ASSERT_TRUE(read.Table);
    EXPECT_EQ(read.Table->RowCount, 5);
    EXPECT_EQ(read.Table->PointCount, "70000");
    EXPECT_EQ(read.Table->Colour, tk::Green);
    EXPECT_EQ(read.Table->Texts[ThresholdField(2) - 1], "0,8");
    EXPECT_EQ(read.Table->Texts[FieldOf(2, FieldKind::F) - 1], "1,6");
    EXPECT_EQ(read.Table->Texts[ThresholdField(5) - 1], "1");
}

TEST(TableText, LineEndsOfEitherKindAndOptionalLinesAreAccepted) {
    const TableTextResult read = ParseTableText(
        "\r\nПорог\ta\tb\te\tc\td\tf\r\n0,5\t1\t2\t3\t4\t5\t6\r\n\r\n1\t0\t0\t0\t0\t0\t0");
    ASSERT_TRUE(read.Table);
    EXPECT_EQ(read.Table->RowCount, 2);
    EXPECT_FALSE(read.Table->PointCount);
    EXPECT_FALSE(read.Table->Colour);
}

// A look of each colouring, palettes from the first to the last, tones at both ends of the
// dialog's ranges and between, every background: each comes back from its text, and so only the
// lines of the tone, the two of the colours and the background's are read, the density and
// smoothing kept as they were.
TEST(TableText, TheLookReadsBackAsWritten) {
    const int last_palette = int(Palettes().size()) - 1;
    struct Case {
        const char* Name;
        Look Written;
    };
    const Case cases[] = {
        {"a new window's", Look{}},
        {"by maps",
         {.Colours = Colouring::ByMaps,
          .Palette = 2,
          .Tone = {.Brightness = 12.5, .Gamma = 2.2, .Vibrancy = 0.35}}},
        {"the least tone",
         {.Colours = Colouring::ByLastMap,
          .Palette = last_palette,
          .Tone = {.Brightness = LeastBrightness, .Gamma = LeastGamma, .Vibrancy = LeastVibrancy}}},
        {"the most tone",
         {.Colours = Colouring::Single,
          .Palette = 1,
          .Tone = {.Brightness = MostBrightness, .Gamma = MostGamma, .Vibrancy = MostVibrancy}}},
        {"digits beyond the slider's steps",
         {.Colours = Colouring::ByMaps,
          .Palette = 0,
          .Tone = {.Brightness = 0.123456789, .Gamma = 3.33333, .Vibrancy = 0.0001}}},
        {"the most softness and the least fall-off",
         {.Tone = {.Softness = MostSoftness, .Falloff = LeastFalloff}}},
        {"softness between, the most fall-off",
         {.Tone = {.Softness = 2.5, .Falloff = MostFalloff}}},
        {"on black, in the vibrancy black brings",
         {.Tone = {.Vibrancy = 0}, .Background = tk::Black}},
        {"on white, in a vibrancy of the user's",
         {.Tone = {.Vibrancy = 0.4}, .Background = tk::White}},
        {"on black, in the colours as they are",
         {.Tone = {.Vibrancy = 1}, .Background = tk::Black}},
        {"on a colour of the user's", {.Background = tk::Rgb(17, 34, 51)}},
        {"on a colour next to the face's", {.Background = tk::SystemColor::ButtonFace + 1}},
    };
    const Look before = {.Colours = Colouring::ByLastMap,
                         .Palette = 1,
                         .Density = true,
                         .Tone = {.Brightness = 1, .Gamma = 9, .Vibrancy = 0.5},
                         .Smoothing = 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TableTextResult read = ParseTableText(FormatTableText(EngineState(), c.Written));
        ASSERT_TRUE(read.Table);
        Look expected = c.Written;
        expected.Density = before.Density;
        expected.Smoothing = before.Smoothing;
        EXPECT_EQ(WithPastedLook(before, read.Table->Look), expected);
    }
}

TEST(TableText, TheLookIsWrittenAfterTheColourAsTheFieldsWriteNumbers) {
    const Look look = {.Colours = Colouring::ByLastMap,
                       .Palette = 1,
                       .Tone = {.Brightness = 12.5, .Gamma = 2, .Vibrancy = 0.35, .Softness = 3.5},
                       .Background = tk::Black};
    const std::string text = FormatTableText(EngineState(), look);
    const std::string expected = "Цвет\t#008000\n"
                                 "Раскраска\tпо последнему отображению\n"
                                 "Палитра\t" +
                                 std::string(Palettes()[1].Name) +
                                 "\n"
                                 "Яркость\t12,5\n"
                                 "Гамма\t2\n"
                                 "Сочность\t0,35\n"
                                 "Мягкость\t3,5\n"
                                 "Спад мягкости\t0,25\n"
                                 "Фон\tчёрный\n"
                                 "Порог\t";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// The look's lines may be left out, one by one, come in any order before the heading, and
// take numbers as the rows do; a text of them alone before the heading is still ours.
TEST(TableText, LookLinesAreOptionalAndTakeNumbersAsRowsDo) {
    const std::string table = "Порог\ta\tb\te\tc\td\tf\n1\t0,5\t0\t0\t0\t0,5\t0\n";
    const std::string palette(Palettes()[3].Name);
    struct Case {
        const char* Name;
        std::string Text;
        PastedLook Expected;
    };
    const Case cases[] = {
        {"none", table, {}},
        {"the colouring alone",
         "Раскраска\tпо отображениям\n" + table,
         {.Colours = Colouring::ByMaps}},
        {"one colour", "Раскраска\tодним цветом\n" + table, {.Colours = Colouring::Single}},
        {"the palette alone", "Палитра\t" + palette + "\n" + table, {.Palette = 3}},
        {"the tone in another order",
         "Сочность\t0,5\nЯркость\t8\nГамма\t2,5\n" + table,
         {.Brightness = 8, .Gamma = 2.5, .Vibrancy = 0.5}},
        {"a decimal point and an exponent",
         "Яркость\t12.5\nГамма\t25e-1\n" + table,
         {.Brightness = 12.5, .Gamma = 2.5}},
        {"the field's own short forms",
         "Яркость\t5,\nСочность\t,5\n" + table,
         {.Brightness = 5, .Vibrancy = 0.5}},
        {"the ends of the ranges",
         "Яркость\t0,1\nГамма\t10\nСочность\t0\n" + table,
         {.Brightness = 0.1, .Gamma = 10, .Vibrancy = 0}},
        {"blanks and CR around the cells", "  Гамма \t 3 \r\n" + table, {.Gamma = 3}},
        {"beside the count and colour",
         "Точек\t500\nГамма\t3\nЦвет\t#FF0000\n" + table,
         {.Gamma = 3}},
        {"the soft filter's two lines",
         "Мягкость\t4\nСпад мягкости\t0.35\n" + table,
         {.Softness = 4, .Falloff = 0.35}},
        {"the softness alone, as a text of the tone dialog's three sliders would lack it",
         "Мягкость\t0\n" + table,
         {.Softness = 0}},
        {"a background by its word", "Фон\tбелый\n" + table, {.Background = tk::White}},
        {"the face by its word",
         "Фон\tкак у окна\n" + table,
         {.Background = tk::SystemColor::ButtonFace}},
        {"a background as a colour", "Фон\t#0a0B0c\n" + table, {.Background = tk::Rgb(10, 11, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TableTextResult read = ParseTableText(c.Text);
        ASSERT_TRUE(read.Table) << int(read.Problem);
        EXPECT_EQ(read.Table->Look, c.Expected);
        EXPECT_EQ(read.Table->RowCount, 1);
    }
}

// A look line that is there but wrong refuses the whole text, with its own problem at its
// line: a look misread would only show at the next picture.
TEST(TableText, ABadLookLineIsRefusedWithItsOwnProblem) {
    const std::string table = "Порог\ta\tb\te\tc\td\tf\n1\t0,5\t0\t0\t0\t0,5\t0\n";
    struct Case {
        const char* Name;
        std::string Lines;
        TableTextProblem Problem;
    };
    const Case cases[] = {
        {"a colouring there is not", "Раскраска\tпо строкам\n", TableTextProblem::Colouring},
        {"a colouring as the menu writes it", "Раскраска\tПо отображениям\n",
         TableTextProblem::Colouring},
        {"no colouring", "Раскраска\t\n", TableTextProblem::Colouring},
        {"a palette there is not", "Палитра\tнет такой\n", TableTextProblem::Palette},
        {"a heading alone", "Палитра\n", TableTextProblem::Palette},
        {"brightness below the least", "Яркость\t0,09\n", TableTextProblem::Brightness},
        {"brightness above the most", "Яркость\t50,01\n", TableTextProblem::Brightness},
        {"brightness in words", "Яркость\tярко\n", TableTextProblem::Brightness},
        {"two numbers", "Яркость\t4\t5\n", TableTextProblem::Brightness},
        {"gamma below one", "Гамма\t0,5\n", TableTextProblem::Gamma},
        {"gamma above ten", "Гамма\t1e2\n", TableTextProblem::Gamma},
        {"gamma without digits", "Гамма\t\n", TableTextProblem::Gamma},
        {"vibrancy below nought", "Сочность\t-0,01\n", TableTextProblem::Vibrancy},
        {"vibrancy above one", "Сочность\t1,5\n", TableTextProblem::Vibrancy},
        {"vibrancy too large for a double", "Сочность\t1e999\n", TableTextProblem::Vibrancy},
        {"softness below nought", "Мягкость\t-1\n", TableTextProblem::Softness},
        {"softness above eight", "Мягкость\t8,01\n", TableTextProblem::Softness},
        {"fall-off below a tenth", "Спад мягкости\t0,09\n", TableTextProblem::Falloff},
        {"fall-off above one", "Спад мягкости\t2\n", TableTextProblem::Falloff},
        {"fall-off in words", "Спад мягкости\tбыстро\n", TableTextProblem::Falloff},
        {"a background there is not", "Фон\tсерый\n", TableTextProblem::Background},
        {"a background's word as the menu writes it", "Фон\tЧёрный\n",
         TableTextProblem::Background},
        {"a background of short digits", "Фон\t#00000\n", TableTextProblem::Background},
        {"no background", "Фон\t\n", TableTextProblem::Background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TableTextResult read = ParseTableText("Точек\t500\n" + c.Lines + table);
        EXPECT_FALSE(read.Table);
        EXPECT_EQ(read.Problem, c.Problem);
        EXPECT_EQ(read.Line, 2);
    }
    // Below the heading it is no row.
    const TableTextResult below = ParseTableText(table + "Гамма\t3\n");
    EXPECT_EQ(below.Problem, TableTextProblem::Columns);
    EXPECT_EQ(below.Line, 3);
}

// A text of the tone dialog's three sliders, from before the soft filter and the background
// were written, leaves them as they are; a background without a vibrancy brings its own, as the
// menu's choice does, and one with a vibrancy takes that.
TEST(TableText, AnOlderTextLeavesTheFilterAndTheBackgroundAsTheyAre) {
    const std::string table = "Порог\ta\tb\te\tc\td\tf\n1\t0,5\t0\t0\t0\t0,5\t0\n";
    const Look before{
        .Density = true, .Tone = {.Softness = 3, .Falloff = 0.5}, .Background = tk::Rgb(1, 2, 3)};
    const TableTextResult older = ParseTableText("Яркость\t6\nГамма\t3\nСочность\t0,8\n" + table);
    ASSERT_TRUE(older.Table);
    Look expected = before;
    expected.Tone.Brightness = 6;
    expected.Tone.Gamma = 3;
    expected.Tone.Vibrancy = 0.8;
    EXPECT_EQ(WithPastedLook(before, older.Table->Look), expected);

    const TableTextResult black = ParseTableText("Фон\tчёрный\n" + table);
    ASSERT_TRUE(black.Table);
    EXPECT_EQ(WithPastedLook(Look{}, black.Table->Look),
              (Look{.Tone = {.Vibrancy = 0}, .Background = tk::Black}));
    const TableTextResult own = ParseTableText("Сочность\t1\nФон\tчёрный\n" + table);
    ASSERT_TRUE(own.Table);
    EXPECT_EQ(WithPastedLook(Look{}, own.Table->Look),
              (Look{.Tone = {.Vibrancy = 1}, .Background = tk::Black}));
}

TEST(TableText, ColourTexts) {
    EXPECT_EQ(ColourText(tk::Rgb(0, 128, 0)), "#008000");
    EXPECT_EQ(ParseColourText("#0a80Ff"), tk::Rgb(10, 128, 255));
    for (const char* bad : {"", "008000", "#00800", "#00800G", "#0080000"})
        EXPECT_FALSE(ParseColourText(bad)) << bad;
}

// Written in the order given, every threshold commits to its own text's value: none meets a
// neighbour still in its way.
TEST(ThresholdOrder, EachWriteKeepsItsValue) {
    struct Case {
        const char* Name;
        ThresholdTexts Texts;
        int Rows; // the table's rows afterwards
    };
    const std::string one = "1";
    const Case cases[] = {
        {"all rise", {"0,5", "0,95", "0,97", one, one, one, one, one, one}, 4},
        {"all fall", {"0,005", "0,1", "0,2", one, one, one, one, one, one}, 4},
        {"two rows fewer", {"0,5", one, one, one, one, one, one, one, one}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TransformTable table = DefaultTable();
        int rows = 4;
        const ThresholdOrder order = OrderThresholdWrites(table, rows, c.Texts, 5);
        EXPECT_EQ(order.Count, 4);
        for (int i = 0; i < order.Count; ++i) {
            const int row = order.Rows[std::size_t(i)];
            const std::string& text = c.Texts[std::size_t(row - 1)];
            const ThresholdCommit commit = CommitThreshold(table, rows, row, text, false);
            EXPECT_EQ(commit.Threshold, *ParseFieldText(text)) << row;
            table[std::size_t(row - 1)].Threshold = commit.Threshold;
            rows = commit.RowCount;
        }
        EXPECT_EQ(rows, c.Rows);
    }
}

} // namespace
