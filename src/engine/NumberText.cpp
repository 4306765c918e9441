// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr std::size_t ConvertedLength = 300;
constexpr int SignificantDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsSign(char c) {
    return c == '+' || c == '-';
}

bool IsAcceptable(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    if (text.size() == 1 && IsSign(text[0])) {
        return false;
    }
    const char first = text[0];
    if (!IsSign(first) && first != ',' && !IsDigit(first)) {
        return false;
    }
    int commas = first == ',' ? 1 : 0;
    for (char c : text.substr(1)) {
        if (c == ',') {
            ++commas;
        } else if (!IsDigit(c)) {
            return false;
        }
    }
    return commas <= 1;
}

} // namespace

std::optional<double> ParseFieldText(std::string_view text) {
    if (!IsAcceptable(text)) {
        return std::nullopt;
    }
    // The whole text had to pass the checks; only its head is converted.
    std::string_view head = text.substr(0, ConvertedLength);
    bool negative = false;
    if (IsSign(head[0])) {
        negative = head[0] == '-';
        head.remove_prefix(1);
    }
    const std::size_t comma = head.find(',');
    const std::string_view whole = head.substr(0, comma);
    const std::string_view fraction =
        comma == std::string_view::npos ? std::string_view{} : head.substr(comma + 1);

    // from_chars wants a '.' and at least one digit on one side of it; missing digits are zeros.
    // The number is laid out on the stack: every commit parses, and the edit fuzzers parse
    // millions of texts.
    std::array<char, ConvertedLength + 3> number;
    char* out = number.data();
    const auto put = [&out](std::string_view part) {
        out = std::copy(part.begin(), part.end(), out);
    };
    put(negative ? "-" : "");
    put(whole.empty() ? std::string_view{"0"} : whole);
    put(".");
    put(fraction.empty() ? std::string_view{"0"} : fraction);

    double value = 0.0;
    // At most 300 digits stay below 10^300 and above the smallest normal double, so an
    // accepted text always converts.
    [[maybe_unused]] const auto [end, error] = std::from_chars(number.data(), out, value);
    assert(error == std::errc{} && end == out);
    return value;
}

double ParseFieldText(std::string_view text, double previous) {
    return ParseFieldText(text).value_or(previous);
}

std::string FormatFieldValue(double value) {
    // Overflow is clamped long before a value reaches a field, so a non-finite value can only be
    // a fault elsewhere; it shows as 0 rather than as text no field could hold.
    if (value == 0.0 || !std::isfinite(value)) {
        return "0";
    }

    // Scientific form with 15 significant digits, "-d.ddddddddddddddde+XX", correctly rounded
    // and independent of the locale; the digits are then laid out by hand.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, SignificantDigits - 1);
    assert(result.ec == std::errc{});
    const std::string_view scientific(buffer, result.ptr - buffer);

    const bool negative = scientific[0] == '-';
    const std::size_t mantissa_start = negative ? 1 : 0;
    const std::size_t e_pos = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(mantissa_start, e_pos - mantissa_start)) {
        if (c != '.') {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    int exponent10 = 0; // the value is d1,d2d3... x 10^exponent10
    const std::string_view exponent_text = scientific.substr(e_pos + 1);
    std::from_chars(exponent_text.data() + (exponent_text[0] == '+' ? 1 : 0),
                    exponent_text.data() + exponent_text.size(), exponent10);

    // The value is 0,d1d2...dk x 10^e.
    const int e = exponent10 + 1;
    const int k = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text += '0';
        } else if (k <= e) {
            text += digits;
            text.append(e - k, '0');
        } else {
            text += std::string_view(digits).substr(0, e);
        }
        if (k > e) {
            text += ',';
            if (e < 0) {
                text.append(-e, '0');
            }
            text += std::string_view(digits).substr(e > 0 ? e : 0);
        }
    } else {
        text += digits[0];
        if (k > 1) {
            text += ',';
            text += std::string_view(digits).substr(1);
        }
        text += 'E';
        char exponent[8];
        const auto written = std::to_chars(exponent, exponent + sizeof exponent, exponent10);
        text.append(exponent, written.ptr);
    }
    return text;
}

std::string FormatRounded(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

std::string FormatSignificant(double value, int digits) {
    if (value == 0.0 || !std::isfinite(value))
        return "0";
    digits = std::clamp(digits, 1, SignificantDigits);
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-4 && magnitude < 1e15) {
        // The digits before the comma, none or fewer below 1: the decimals make up the rest. A
        // rounding that carries into one more digit (9,9996 to 10) only drops a trailing nought.
        const int before = int(std::floor(std::log10(magnitude))) + 1;
        return FormatRounded(value, std::max(digits - before, 0));
    }
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, digits - 1);
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return FormatFieldValue(rounded);
}

// Through the decimal text, so that the value is the double nearest the rounded decimal.
double RoundToDecimals(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc{})
        return value;
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    // -0 reads as "-0" in a field; the plain zero is what typing "0" gives.
    return rounded == 0 ? 0.0 : rounded;
}
