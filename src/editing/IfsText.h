// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/TableText.h"

#include <span>
#include <string_view>

// Tables as other programs, collections and books write them. An .ifs entry:
//   Fern {                ; a name, then the maps, one a line
//      0     0     0     0.16  0  0     .01
//      0.85  0.04 -0.04  0.85  0  1.6   .85
//      ...
//   }
// Each line holds a b c d e f and, on every line or on none, a probability p, separated by
// blanks, tabs or commas, with decimal points, or decimal commas where blanks separate the
// numbers (how a line's commas are told apart is set out beside CommaUseOf); ';' starts a
// comment anywhere. A text with several entries gives its first. Bare lines of such numbers,
// without a name and braces, are a table too.
//
// The numbers are the map x' = a·x + b·y + e, y' = c·x + d·y + f, as in our table, and go into
// a row's fields in the row's order (threshold, a, b, e, c, d, f). A probability is a share of
// the points, not a threshold: the thresholds are the running sums of the shares over their
// total. Without probabilities a map's share is |ad − bc|, the area it keeps, and 0,01 for a map
// that keeps less, so that a map squashed to a line still draws.
struct IfsMap {
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
    double P = 0; // the share of the points, at least 0
};

// The share a map draws when no probability is given.
double AreaShare(const IfsMap& map);

// The field texts of `maps` (1..10 of them, shares not negative, their total above 0, every
// coefficient below 10^15 in magnitude): thresholds rising to exactly 1 in the last row.
PastedTable TableOfMaps(std::span<const IfsMap> maps, TableForm form);

// An .ifs entry or bare lines of numbers, in plain characters (PlainText.h): a table, or
// exactly one problem.
TableTextResult ParseIfsText(std::string_view text);
