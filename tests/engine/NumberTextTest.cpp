// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The double nearest to `value` rounded to 15 significant decimal digits.
double RoundTo15Digits(double value) {
    char buffer[40];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double rounded = 0;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

} // namespace

TEST(ParseFieldText, AcceptedTexts) {
    struct Case {
        const char* Text;
        double Expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"+5", 5},
        {"-0,25", -0.25},
        {"007", 7},
        {"5,", 5},
        {"+,", 0},
        {"-,", 0},
        {",", 0},
        {",5", 0.5},
        {"-,5", -0.5},
        {"0,85", 0.85},
        {"-0,15", -0.15},
        {"1,6", 1.6},
        {"0,1", 0.1},
        {"25", 25},
        {"0,0001", 1e-4},
        {"123456789012346", 123456789012346.0},
        {"0,666666666666667", 0.666666666666667},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<double> value = ParseFieldText(c.Text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.Expected);
    }
}

TEST(ParseFieldText, RejectedTextsGiveThePreviousValueBitForBit) {
    const char* const texts[] = {
        "",    "+",   "-",  "1,2,3", "1.5", "1E5", " 5", "5 ",  "5-",
        "+-5", "--5", ",,", "a",     "5a",  "E",   ".",  "1e5", "\xD0\x90",
    };
    // Odd previous values show that nothing is recomputed: a negative zero and a NaN payload.
    const double previous_values[] = {-0.0, std::bit_cast<double>(0x7FF8000000000123ull), 0.85};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseFieldText(text).has_value());
        for (double previous : previous_values) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseFieldText(text, previous)),
                      std::bit_cast<std::uint64_t>(previous));
        }
    }
}

TEST(ParseFieldText, AcceptedTextWinsOverThePreviousValue) {
    EXPECT_EQ(ParseFieldText("-0,25", 7.0), -0.25);
}

TEST(ParseFieldText, OnlyTheFirst300CharactersAreConverted) {
    const std::string four_hundred = "1" + std::string(399, '0');
    EXPECT_EQ(ParseFieldText(four_hundred), 1e299);

    const std::string with_sign = "-" + std::string(399, '9');
    const std::optional<double> nines = ParseFieldText(with_sign);
    ASSERT_TRUE(nines.has_value());
    EXPECT_TRUE(std::isfinite(*nines));
    EXPECT_DOUBLE_EQ(*nines, -1e299);
}

TEST(ParseFieldText, CharactersBeyond300AreStillChecked) {
    const std::string letter_at_301 = std::string(300, '1') + "a";
    EXPECT_FALSE(ParseFieldText(letter_at_301).has_value());
    EXPECT_TRUE(ParseFieldText(std::string(300, '1')).has_value());

    const std::string second_comma_at_301 = "1," + std::string(298, '0') + ",";
    EXPECT_FALSE(ParseFieldText(second_comma_at_301).has_value());
}

TEST(FormatFieldValue, Examples) {
    struct Case {
        double Value;
        const char* Expected;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.85, "0,85"},
        {-0.15, "-0,15"},
        {1.6, "1,6"},
        {1, "1"},
        {25, "25"},
        {-97, "-97"},
        {100, "100"},
        {0.0001, "0,0001"},
        {0.00012, "0,00012"},
        {0.00005, "5E-5"},
        {-0.000012, "-1,2E-5"},
        {0.00009999999999999999, "0,0001"}, // rounds up into fixed notation
        {123456789012345.6, "123456789012346"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E15"}, // rounds up into exponent notation
        {1e15, "1E15"},
        {-1.5e20, "-1,5E20"},
        {2.0 / 3.0, "0,666666666666667"},
        {0.1 + 0.2, "0,3"},
        {1e300, "1E300"},
        {std::numeric_limits<double>::max(), "1,79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {0.531000018119812, "0,531000018119812"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FormatFieldValue(c.Value), c.Expected);
    }
}

TEST(FormatFieldValue, NonFiniteValuesDoNotCrash) {
    EXPECT_EQ(FormatFieldValue(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(FormatFieldValue(-std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(FormatFieldValue(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(FormatFieldValue, ExponentNotationIsRejectedByTheParser) {
    for (double value : {0.00005, -0.000012, 1e15}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(ParseFieldText(FormatFieldValue(value)).has_value());
    }
}

// Every value shown in fixed notation reads back as itself rounded to 15 digits.
TEST(FormatFieldValue, FixedNotationRoundTripsAt15Digits) {
    std::mt19937_64 generator(20240611);
    std::uniform_real_distribution<double> exponent(-4.0, 15.0);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int i = 0; i < 20000; ++i) {
        double value = std::pow(10.0, exponent(generator));
        if (sign(generator) != 0) {
            value = -value;
        }
        const double expected = RoundTo15Digits(value);
        if (std::fabs(expected) >= 1e15) {
            continue; // rounded up into exponent notation
        }
        const std::string text = FormatFieldValue(value);
        SCOPED_TRACE(text);
        const std::optional<double> parsed = ParseFieldText(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, expected);
    }
}

// Four significant digits at any scale, the digits before the comma all kept: the zoom's scale
// caption runs from a thousandth of the fit to a 10^12th of the attractor a pixel.
TEST(FormatSignificant, FourDigitsAtEveryMagnitude) {
    struct Case {
        double Value;
        const char* Expected;
    };
    const Case cases[] = {
        {0, "0"},
        {61.0449, "61,04"},
        {279.43, "279,4"},
        {1, "1"},
        {0.5, "0,5"},
        {9.99996, "10"},   // the rounding carries into a digit more
        {0.099996, "0,1"}, // and into a digit fewer after the comma
        {0.01234, "0,01234"},
        {0.0123449, "0,01234"},
        {0.00045678, "0,0004568"},
        {0.0004, "0,0004"},
        {0.0001, "0,0001"},
        {0.00001234, "1,234E-5"},
        {3.14159e-11, "3,142E-11"},
        {-0.01234, "-0,01234"},
        {108420217249.3, "108420217249"},
        {2.5e15, "2,5E15"},
        {1.23456e20, "1,235E20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FormatSignificant(c.Value, 4), c.Expected);
    }
}
