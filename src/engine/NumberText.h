// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The only conversions between a field's text and its number. Both use the comma as decimal
// separator whatever the system's regional settings.

// Accepts an optional leading sign, digits and at most one comma, nothing else; missing digits
// count as zero ("," is 0, "5," is 5, ",5" is 0.5). Only the first 300 characters are
// converted, so every accepted text gives a finite number.
std::optional<double> ParseFieldText(std::string_view text);

// A rejected text keeps the stored value, bit for bit.
double ParseFieldText(std::string_view text, double previous);

// Fifteen significant digits without trailing zeros; fixed notation from 0.0001 up to below
// 10^15, otherwise d,dddE-n (a text ParseFieldText rejects, on purpose).
std::string FormatFieldValue(double value);

// `value` rounded to `decimals` places for reading at a glance, with the decimal comma and
// without trailing zeros: 0.136 with 2 places is "0,14", 79.0 is "79".
std::string FormatRounded(double value, int decimals);

// `value` to `digits` significant digits for reading at a glance, every digit before the comma
// kept, with the decimal comma and without trailing zeros: 61,04, 0,01234, 0,0004 and
// 108420217249 with four. From 10^15 up and below 0,0001 in the d,dddE-n form FormatFieldValue
// takes there: 1,234E-5.
std::string FormatSignificant(double value, int digits);

// `value` rounded to `decimals` places, as the double nearest that decimal: the very value
// its fixed-decimal text gives back when a field commits it. A zero is the plain zero.
double RoundToDecimals(double value, int decimals);
