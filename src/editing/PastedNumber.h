// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as other programs, web pages and books write them: an optional sign, digits with
// one decimal separator, and an optional exponent ("-.15", "1.6", "2,5E-3"). `separators`
// lists the decimal separators the text may use: the point alone where commas separate the
// numbers, the comma too where they do not. A number too small for a double reads
// as 0, one too large as an infinity; anything else that is not such a number gives nothing.
std::optional<double> ReadPastedNumber(std::string_view text, std::string_view separators);

// The text a field is given for a pasted value: the field's own text for it
// (FormatFieldValue), which is the value rounded to 15 significant digits. Below 0,0001 that
// text would be written with an exponent, which the field refuses; such a value is written in
// fixed notation instead, rounded to 15 decimal places ("0,00005", and "0" for 6E-17, the
// cosine of a right angle as a calculator gives it). A value whose text reaches 10^15 has no
// text the field accepts and gives nothing. Each text returned is accepted by ParseFieldText,
// and reads back, through FormatFieldValue and ReadPastedNumber, to the same text.
std::optional<std::string> PastedFieldText(double value);
