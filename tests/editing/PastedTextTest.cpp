// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Examples.h"
#include "editing/IfsText.h"
#include "editing/PastedNumber.h"
#include "editing/PlainText.h"
#include "editing/TableText.h"
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The rows a table gives, each as its fields read on screen: threshold, a, b, e, c, d, f.
std::vector<std::string> RowsOf(const PastedTable& table) {
    std::vector<std::string> rows;
    for (int row = 1; row <= table.RowCount; ++row) {
        std::string line;
        for (FieldId id = ThresholdField(row); id < ThresholdField(row) + 7; ++id) {
            if (id != ThresholdField(row))
                line += ' ';
            line += table.Texts[std::size_t(id - 1)];
        }
        rows.push_back(line);
    }
    return rows;
}

// Pasted texts as users bring them, and the field texts each gives. Among them the four
// entries the .ifs format is usually introduced with: Heighway's dragon, the fern, Lévy's
// dragon written with commas, and Sierpinski's triangle without probabilities.
TEST(PastedText, EachFormGivesTheFieldsTheirOwnTexts) {
    struct Case {
        const char* Name;
        std::string Text;
        TableForm Form;
        std::vector<std::string> Rows;
        const char* EntryTaken = nullptr;
    };
    const Case cases[] = {
        {"Heighway's dragon",
         "dragon { ; Heighway's dragon\n"
         "  0.5 -0.5 0.5  0.5 0 0 0.5\n"
         " -0.5 -0.5 0.5 -0.5 1 0 0.5\n"
         "}\n",
         TableForm::IfsEntry,
         {"0,5 0,5 -0,5 0 0,5 0,5 0", "1 -0,5 -0,5 1 0,5 -0,5 0"}},
        {"the fern, with comments and tabs",
         "Fern {; Barnsley's fern\n"
         "   0     0     0     0.16  0  0     .01\n"
         "   0.85  0.04 -0.04  0.85  0  1.6   .85\n"
         "   0.2  -0.26  0.23  0.22  0  1.6   .07\n"
         "  -0.15\t0.28\t0.26\t0.24\t0\t0.44\t.07 ; the last leaflet\n"
         "}\n",
         TableForm::IfsEntry,
         {"0,01 0 0 0 0 0,16 0", "0,86 0,85 0,04 0 -0,04 0,85 1,6",
          "0,93 0,2 -0,26 0 0,23 0,22 1,6", "1 -0,15 0,28 0 0,26 0,24 0,44"}},
        {"Lévy's dragon with commas",
         "levy {\n"
         "  0.5, -0.5, 0.5, 0.5, 0, 0, 0.5\n"
         "  0.5,  0.5,-0.5, 0.5, 0.5, 0.5, 0.5\n"
         "}",
         TableForm::IfsEntry,
         {"0,5 0,5 -0,5 0 0,5 0,5 0", "1 0,5 0,5 0,5 -0,5 0,5 0,5"}},
        {"Sierpinski's triangle without probabilities: shares |ad − bc|",
         "triangle {\n"
         "  0.5 0 0 0.5 0    0\n"
         "  0.5 0 0 0.5 0.5  0\n"
         "  0.5 0 0 0.5 0.25 0.5\n"
         "}\n",
         TableForm::IfsEntry,
         {"0,333333333333333 0,5 0 0 0 0,5 0", "0,666666666666667 0,5 0 0,5 0 0,5 0",
          "1 0,5 0 0,25 0 0,5 0,5"}},
        {"a collection: the first entry is taken",
         "; two of a collection\n"
         "first {\n 0.5 0 0 0.5 0 0 1\n 0.5 0 0 0.5 1 0 3\n}\n"
         "second {\n 0.1 0 0 0.1 0 0 1\n}\n",
         TableForm::IfsEntry,
         {"0,25 0,5 0 0 0 0,5 0", "1 0,5 0 1 0 0,5 0"},
         "first"},
        {"numbers beside the braces, exponents, signs",
         "squares{0.5 0 0 +0.5 0 0 1\n5e-1 0 0 0.5 1E0 -2.5e-1 1}",
         TableForm::IfsEntry,
         {"0,5 0,5 0 0 0 0,5 0", "1 0,5 0 1 0 0,5 -0,25"}},
        {"a map that draws nothing keeps its row",
         "z {\n 0.5 0 0 0.5 0 0 0\n 0.5 0 0 0.5 1 0 1\n}",
         TableForm::IfsEntry,
         {"0 0,5 0 0 0 0,5 0", "1 0,5 0 1 0 0,5 0"}},
        {"bare lines; a flat map's share is 0,01",
         "0 0 0 0.16 0 0\r\n0.5\t0\t0\t0.5\t0\t0\r\n",
         TableForm::BareRows,
         {"0,0384615384615385 0 0 0 0 0,16 0", "1 0,5 0 0 0 0,5 0"}},
        {"bare lines with commas and probabilities",
         "0.5,0,0,0.5,0,0,0.2\n0.5,0,0,0.5,0.5,0,0.8\n",
         TableForm::BareRows,
         {"0,2 0,5 0 0 0 0,5 0", "1 0,5 0 0,5 0 0,5 0"}},
        {"values the field writes as it does, tiny ones in full",
         "t {\n 0.123456789012345678 6.123233995736766e-17 0.00005 1 -1.2E-5 1e14 1\n}",
         TableForm::IfsEntry,
         {"1 0,123456789012346 0 -0,000012 0,00005 1 100000000000000"}},
        {"the fern with decimal commas, where blanks separate the numbers",
         "Папоротник {\n"
         "   0     0     0     0,16  0  0     0,01\n"
         "   0,85  0,04 -0,04  0,85  0  1,6   0,85\n"
         "   0,2  -0,26  0,23  0,22  0  1,6   0,07\n"
         "  -0,15\t0,28\t0,26\t0,24\t0\t0,44\t0,07\n"
         "}\n",
         TableForm::IfsEntry,
         {"0,01 0 0 0 0 0,16 0", "0,86 0,85 0,04 0 -0,04 0,85 1,6",
          "0,93 0,2 -0,26 0 0,23 0,22 1,6", "1 -0,15 0,28 0 0,26 0,24 0,44"}},
        {"six numbers with a decimal comma are six, not seven",
         "0 0 0 0,16 0 0\n0,5 0 0 0,5 0,25 0,5\n",
         TableForm::BareRows,
         {"0,0384615384615385 0 0 0 0 0,16 0", "1 0,5 0 0,25 0 0,5 0,5"}},
        {"a sign before a decimal comma",
         "-,5 0 0 0,5 0 0 1\n0,5 0 0 0,5 1 0 1\n",
         TableForm::BareRows,
         {"0,5 -0,5 0 0 0 0,5 0", "1 0,5 0 1 0 0,5 0"}},
        {"whole numbers between commas, told by a later line's decimal points",
         "1,0,0,1,0,0,1\n0.5,0,0,0.5,0,0,1\n",
         TableForm::BareRows,
         {"0,5 1 0 0 0 1 0", "1 0,5 0 0 0 0,5 0"}},
        {"from a web page: a byte-order mark, Unicode spaces and minus signs, CR line ends",
         "\xEF\xBB\xBF"
         "dragon {\r"
         "\u00A00,5\u2009\u22120,5\u00A00,5\u202F0,5\u20070\u20030\u30000,5\r"
         "\u20130,5\t\u22120,5 0,5 \u20130,5 1\u205F0\u2002\u20060,5\r"
         "}",
         TableForm::IfsEntry,
         {"0,5 0,5 -0,5 0 0,5 0,5 0", "1 -0,5 -0,5 1 0,5 -0,5 0"}},
        {"our own text from a word processor",
         "\xEF\xBB\xBF"
         "Порог\ta\tb\te\tc\td\tf\r"
         "0,5\t\u22120,5\t0\t0\t0\t0,5\t0\u2028"
         "1\t\u20130,25\u00A0\t0\t1\t0\t0,5\t0\r",
         TableForm::Own,
         {"0,5 -0,5 0 0 0 0,5 0", "1 -0,25 0 1 0 0,5 0"}},
        {"our own text with decimal points",
         "Порог\ta\tb\te\tc\td\tf\n0.5\t.85\t-0.04\t0\t1.5e-1\t0,16\t1.6E0\n2\t1\t0\t0\t0\t1\t0\n",
         TableForm::Own,
         {"0,5 0,85 -0,04 0 0,15 0,16 1,6", "1 1 0 0 0 1 0"}},
        {"our own text as the program copies a tiny value",
         "Порог\ta\tb\te\tc\td\tf\n1\t5E-5\t-1,2E-5\t6,12323399573677E-17\t0,50\t+,5\t5,\n",
         TableForm::Own,
         {"1 0,00005 -0,000012 0 0,5 0,5 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TableTextResult result = ParseTableText(c.Text);
        ASSERT_TRUE(result.Table) << int(result.Problem) << " at line " << result.Line;
        EXPECT_EQ(result.Table->Form, c.Form);
        EXPECT_EQ(RowsOf(*result.Table), c.Rows);
        EXPECT_EQ(result.Table->EntryTaken,
                  c.EntryTaken ? std::optional<std::string>(c.EntryTaken) : std::nullopt);
    }
}

TEST(PastedText, ATextThatIsNoTableGivesOneProblemAndWhere) {
    std::string eleven, twelve = "many {\n";
    for (int i = 0; i < 11; ++i)
        eleven += "0.1 0 0 0.1 0 0\n";
    for (int i = 0; i < 12; ++i)
        twelve += "0.1 0 0 0.1 0 0 1\n";
    twelve += "}\n";
    struct Case {
        const char* Name;
        std::string Text;
        TableTextProblem Problem;
        int Line = 0;
        int Count = 0;
        std::string Entry = {};
    };
    const Case cases[] = {
        {"nothing", " \r\n\t\n", TableTextProblem::Empty},
        {"a sentence", "Привет", TableTextProblem::NotATable, 1},
        {"a sentence after a comment", "; note\n\nfive numbers here", TableTextProblem::NotATable,
         3},
        {"eleven bare maps", eleven, TableTextProblem::TooManyMaps, 0, 11},
        {"an entry of twelve maps", twelve, TableTextProblem::TooManyMaps, 0, 12},
        {"a line of a 3-D entry", "f {\n 0 0 0 0 0.18 0 0 0 0 0 0 0 0.01\n}",
         TableTextProblem::ThreeD, 2},
        {"a 3-D entry by its name", "fern (3D) {\n 0 0 0 0.18 0 0 0.01\n}",
         TableTextProblem::ThreeD, 1, 0, "fern (3D)"},
        {"a word among the numbers", "f {\n 0.5 0 0 0.5 0 0\n 0.5 0 zero 0.5 1 0\n}",
         TableTextProblem::NotARow, 3},
        {"two decimal points", "0.5 0 0 0.5 0 0\n0.5.1 0 0 0.5 0 0", TableTextProblem::NotARow, 2},
        {"a brace in bare lines", "0.5 0 0 0.5 0 0\n}\n", TableTextProblem::NotARow, 2},
        {"five numbers", "0.5 0 0 0.5 0", TableTextProblem::NumberCount, 1, 5},
        {"eight numbers", "f {\n\n 1 2 3 4 5 6 7 8\n}", TableTextProblem::NumberCount, 3, 8},
        {"probabilities on some lines only", "0.5 0 0 0.5 0 0 0.5\n0.5 0 0 0.5 1 0\n",
         TableTextProblem::MixedCounts, 2},
        {"a negative probability", "f {\n 0.5 0 0 0.5 0 0 0.5\n 0.5 0 0 0.5 1 0 -0.5\n}",
         TableTextProblem::NegativeProbability, 3},
        {"all probabilities zero", "0.5 0 0 0.5 0 0 0\n0.5 0 0 0.5 1 0 0",
         TableTextProblem::ZeroProbabilities},
        {"an entry never closed", "fern {\n 0.5 0 0 0.5 0 0 1\n", TableTextProblem::Unclosed, 0, 0,
         "fern"},
        {"the next entry begins first", "a {\n 0.5 0 0 0.5 0 0 1\nb {\n 0.5 0 0 0.5 0 0 1\n}",
         TableTextProblem::Unclosed, 3, 0, "a"},
        {"an entry without maps", "empty { ; nothing here\n}", TableTextProblem::NoRows},
        {"only comments", "; a comment\n;another", TableTextProblem::NoRows},
        {"a number no field holds", "0.5 0 0 0.5 1e15 0", TableTextProblem::TooLarge, 1},
        {"a number beyond doubles", "0.5 0 0 0.5 1e400 0", TableTextProblem::TooLarge, 1},
        {"a long text", std::string(TableTextMaxLength + 1, ' '), TableTextProblem::TooLong},
        {"only a byte-order mark and no-break spaces", "\xEF\xBB\xBF\u00A0\r\u3000",
         TableTextProblem::Empty},
        {"lines ended by CR alone are counted", "0.5 0 0 0.5 0 0\r0.5 0 zero 0.5 1 0",
         TableTextProblem::NotARow, 2},
        {"a thin space grouping digits is no blank",
         "0,5 0 0 0,5 1\u2009000 2\n0,5 0 0 0,5 2\u2009000 1", TableTextProblem::NotATable, 1},
        {"six decimal-comma numbers between commas", "0,5,0,1,0,2,0,5,0,3,0,4",
         TableTextProblem::CommaAmbiguous, 1},
        {"whole numbers between commas alone", "1,0,0,1,0,0", TableTextProblem::CommaAmbiguous, 1},
        {"commas between digits beside commas before blanks", "0,5, 0, 0, 0,5, 0, 0",
         TableTextProblem::CommaAmbiguous, 1},
        {"a comma after a blank, and a line read as numbers only with decimal commas",
         "0,5 0 0 0,5 0 0\n-,5 0 0 ,16 0 0", TableTextProblem::CommaAmbiguous, 2},
        {"two commas in one number", "0,5 0 0 0,5,1 0 0", TableTextProblem::CommaAmbiguous, 1},
        {"a point and a comma in one number", "0.5,1 0 0 0.5 0 0", TableTextProblem::CommaAmbiguous,
         1},
        {"decimal commas above, separating commas below", "0,5 0 0 0,5 0 0\n0.5, 0, 0, 0.5, 1, 0\n",
         TableTextProblem::CommaMixed, 2},
        {"separating commas above, decimal commas below",
         "f {\n 0.5,0,0,0.5,0,0\n 1,0,0,1,0,0\n 0,5 0 0 0,5 1 0\n}", TableTextProblem::CommaMixed,
         4},
        {"a line of words is no row, whatever its commas", "f {\n 0,5 0 0 0,5 0 0\n zero, one\n}",
         TableTextProblem::NotARow, 3},
        {"our own text, a letter", "Порог\ta\tb\te\tc\td\tf\n1\tx\t0\t0\t0\t0\t0",
         TableTextProblem::NotANumber, 2},
        {"our own text, point and comma", "Порог\ta\tb\te\tc\td\tf\n1\t0.5,1\t0\t0\t0\t0\t0",
         TableTextProblem::NotANumber, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TableTextResult result = ParseTableText(c.Text);
        EXPECT_FALSE(result.Table);
        EXPECT_EQ(result.Problem, c.Problem);
        EXPECT_EQ(result.Line, c.Line);
        EXPECT_EQ(result.Count, c.Count);
        EXPECT_EQ(result.Entry, c.Entry);
    }
}

TEST(PastedText, NumbersAsOthersWriteThem) {
    struct Case {
        const char* Text;
        const char* Separators;
        std::optional<double> Value;
    };
    const Case cases[] = {
        {"1.6", ".", 1.6},
        {"-.15", ".", -0.15},
        {"+5", ".", 5},
        {"5.", ".", 5},
        {"2,5E-3", ",.", 0.0025},
        {"1e-400", ".", 0},
        {"1e400", ".", INFINITY},
        {"-1e400", ".", -INFINITY},
        {"1,5", ".", std::nullopt},
        {".", ".", std::nullopt},
        {"e5", ".", std::nullopt},
        {"1e", ".", std::nullopt},
        {"1e+", ".", std::nullopt},
        {"inf", ".", std::nullopt},
        {"nan", ".", std::nullopt},
        {"0x10", ".", std::nullopt},
        {"", ".", std::nullopt},
        {"--1", ".", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPastedNumber(c.Text, c.Separators), c.Value) << c.Text;

    // A value's field text reads back to itself through the copied table's notation.
    for (const double value :
         {0.85, -1.2e-5, 5e-5, 6.123e-17, 1e-300, 123456.789, 99999999999999.9, 0.1 + 0.2, -0.0}) {
        const std::optional<std::string> text = PastedFieldText(value);
        ASSERT_TRUE(text) << value;
        ASSERT_TRUE(ParseFieldText(*text)) << *text;
        const std::string copied = FormatFieldValue(*ParseFieldText(*text));
        EXPECT_EQ(PastedFieldText(*ReadPastedNumber(copied, ",.")), text) << copied;
    }
    EXPECT_FALSE(PastedFieldText(1e15));
    EXPECT_FALSE(PastedFieldText(999999999999999.9)); // rounds to 10^15
    EXPECT_FALSE(PastedFieldText(NAN));
}

TEST(PastedText, OtherSystemsCharactersBecomePlain) {
    struct Case {
        const char* Text;
        const char* Plain;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "1\xEF\xBB\xBF",
         "1\xEF\xBB\xBF"},
        {"a\r\nb\rc\u2028d\u2029e\r\r\n", "a\nb\nc\nd\ne\n\n"},
        {"\u22121\u20132\u2014", "-1-2\u2014"},
        {"1\u00A02\u30003\u1680\u20004\u200A\u205F5", "1 2 3  4  5"},
        // A space grouping digits stays, whichever space it is; a plain one is a plain one.
        {"1\u2009000 1\u202F000,5 1\u00A0000\u00A0000",
         "1\u2009000 1\u202F000,5 1\u00A0000\u00A0000"},
        {"1\u00A00000 1\u00A000 x\u00A0000 1 000", "1 0000 1 00 x 000 1 000"},
        {"\xE2\x80", "\xE2\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainText(c.Text), c.Plain) << c.Text;
}

// Whether a map shortens every distance: both singular values of [[a, b], [c, d]] lie below
// 1 exactly when I - MᵀM is positive definite, that is when its trace,
// 2 - (a² + b² + c² + d²), and its determinant, 1 - (a² + b² + c² + d²) + (ad - bc)², are both
// positive. A small |ad - bc| alone lets a map stretch one direction and squeeze the other.
bool Contracts(const IfsMap& m) {
    const double squares = m.A * m.A + m.B * m.B + m.C * m.C + m.D * m.D;
    const double det = m.A * m.D - m.B * m.C;
    return 2 - squares > 0 && 1 - squares + det * det > 0;
}

// Each example has rows the fields take as they are, and thresholds that rise to exactly 1.
TEST(Examples, EveryExampleIsATableTheFieldsTake) {
    // The check itself: stretching x by 1,2 while squashing y keeps |ad - bc| at 0,12, a
    // quarter turn keeps every length, and halving and turning shortens everything.
    ASSERT_FALSE(Contracts({.A = 1.2, .D = 0.1}));
    ASSERT_FALSE(Contracts({.B = -1, .C = 1}));
    ASSERT_TRUE(Contracts({.A = 0.5, .B = -0.5, .C = 0.5, .D = 0.5}));
    for (int k = 0; k < ExampleCount; ++k) {
        SCOPED_TRACE(k);
        const std::span<const IfsMap> maps = ExampleMaps(ExampleId(k));
        ASSERT_GE(maps.size(), 2u);
        ASSERT_LE(maps.size(), std::size_t(MaxRows));
        const PastedTable table = ExampleTable(ExampleId(k));
        ASSERT_EQ(table.RowCount, int(maps.size()));
        double previous = 0;
        for (int row = 1; row <= table.RowCount; ++row) {
            const IfsMap& map = maps[std::size_t(row - 1)];
            EXPECT_GT(map.P, 0);
            // Every map contracts, so that the picture stays where the view was fitted.
            EXPECT_TRUE(Contracts(map)) << row;
            for (FieldId id = ThresholdField(row); id < ThresholdField(row) + 7; ++id)
                ASSERT_TRUE(ParseFieldText(table.Texts[std::size_t(id - 1)])) << id;
            const double threshold =
                *ParseFieldText(table.Texts[std::size_t(ThresholdField(row) - 1)]);
            EXPECT_GT(threshold, previous) << row;
            previous = threshold;
            EXPECT_EQ(*ParseFieldText(table.Texts[std::size_t(FieldOf(row, FieldKind::E) - 1)]),
                      map.E);
        }
        EXPECT_EQ(previous, 1.0);
    }
    // The fern is the table the program starts with.
    const PastedTable fern = ExampleTable(ExampleId::Fern);
    const TransformTable start = DefaultTable();
    for (FieldId id = 1; id <= ThresholdField(4) + 6; ++id)
        EXPECT_EQ(*ParseFieldText(fern.Texts[std::size_t(id - 1)]), FieldValue(start, id)) << id;
}

} // namespace
