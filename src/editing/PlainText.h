// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A pasted text as the table readers see it. Text copied from web pages, word processors and
// editors of other systems carries characters that look like ours but are other bytes; they
// become the plain ones:
// - a UTF-8 byte-order mark at the start is dropped;
// - a line ends with "\n": "\r\n" and a lone "\r", and U+2028 and U+2029, become one "\n";
// - every space of Unicode (U+00A0, U+2000..U+200A, U+202F, U+205F, U+3000, U+1680) is a blank;
// - the minus sign U+2212 and the en dash U+2013, both written as minus signs, are '-'.
// One space is kept as it is: a space other than the plain one between a digit and a group of
// exactly three more digits, as in 1 000 written with a thin or no-break space. That space
// groups digits, and read as a blank it would turn one number into two that might still make
// a row of the right count; kept, it makes the number no number, and the row is refused. So is
// a plain three-digit number after such a space: a refusal costs a retype, a misreading a wrong
// picture. The result is never longer than the text.
std::string PlainText(std::string_view text);
