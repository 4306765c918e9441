// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/FieldId.h"
#include "engine/Look.h"
#include "toolkit/Color.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The table as text for the clipboard, one line each, cells separated by tabs:
//   Точек      70000
//   Цвет       #008000
//   Раскраска  по отображениям     the look of the picture: its colouring,
//   Палитра    viridis             palette (by its name in the menu)
//   Яркость    4                   and tone, numbers as the fields write them
//   Гамма      4
//   Сочность   1
//   Мягкость   0
//   Спад мягкости  0,25
//   Фон        как у окна          its background: a word, or a colour as #RRGGBB
//   Порог  a  b  e  c  d  f
//   0,01   0  0  0  0  0,16  0
//   ...                          one line per active row, in the fields' own texts
// Spreadsheets and text editors keep such a text as a table. Reading it back, the point
// count and colour lines may be left out, empty lines are allowed, and a number may have a
// decimal point or an exponent, and so may the tone's; a look line that is there must name a
// colouring, palette or background there is, or give a tone in the dialog's range, or the text
// is refused: a look read wrongly would go unseen until the next picture. A look line left out,
// as in a text written before the line was, leaves that part of the look as it is. Everything else
// must be as written, once the characters other systems write for ours are made plain
// (PlainText.h). A pasted text may also be a table as other programs and books write it
// (IfsText.h).
namespace TableTextHeadings {
inline constexpr std::string_view PointCount = "Точек";
inline constexpr std::string_view Colour = "Цвет";
inline constexpr std::string_view Colouring = "Раскраска";
inline constexpr std::string_view Palette = "Палитра";
inline constexpr std::string_view Brightness = "Яркость";
inline constexpr std::string_view Gamma = "Гамма";
inline constexpr std::string_view Vibrancy = "Сочность";
inline constexpr std::string_view Softness = "Мягкость";
inline constexpr std::string_view Falloff = "Спад мягкости";
inline constexpr std::string_view Background = "Фон";
// The backgrounds "Фон" names by a word; any other is written as a colour, #RRGGBB.
struct NamedBackground {
    std::string_view Word;
    tk::Color Colour;
};
inline constexpr auto Backgrounds = std::to_array<NamedBackground>({
    {"как у окна", tk::SystemColor::ButtonFace},
    {"чёрный", tk::Black},
    {"белый", tk::White},
});
// The values of "Раскраска".
inline constexpr auto Colourings = std::to_array<std::string_view>(
    {"одним цветом", "по отображениям", "по последнему отображению"});
static_assert(Colourings.size() == std::size_t(::Colouring::Count),
              "a word for each colouring, in the order of Colouring");
inline constexpr std::string_view Columns = "Порог\ta\tb\te\tc\td\tf";
} // namespace TableTextHeadings

// A text for each field, by FieldId - 1.
using FieldTexts = std::array<std::string, FieldCount>;

// The look's lines are always written, so that a paste brings back the look the text was
// copied with, the plain one too.
std::string FormatTableText(const EngineState& engine, const Look& look = {});

enum class TableTextProblem {
    None,
    Empty,
    TooLong,
    NoHeader,
    Columns,
    NotANumber,
    TooLarge, // a number the fields have no text for: 10^15 or more
    TooManyRows,
    NoRows,
    PointCount,
    Colour,
    // The look's lines.
    Colouring,  // none of the three colourings
    Palette,    // no palette of that name
    Brightness, // not a number, or outside the tone dialog's range
    Gamma,
    Vibrancy,
    Softness,
    Falloff,
    Background, // none of the words, and no #RRGGBB
    // The forms of other programs.
    NotATable,   // the first line is none of the forms
    NotARow,     // a line is no row of numbers
    NumberCount, // a row of numbers, but not of 6 or 7
    ThreeD,      // 12 or 13 numbers a line, or "(3D)" in the entry's name
    MixedCounts, // rows of 6 numbers beside rows of 7
    TooManyMaps, // more than ten
    NegativeProbability,
    ZeroProbabilities, // all of them
    Unclosed,          // an entry without its closing brace
    CommaAmbiguous,    // a line whose commas may be decimal commas or separate its numbers
    CommaMixed,        // decimal commas in some lines of a table, separating commas in others
};

// Where a table came from: our own text, an .ifs entry, bare rows of numbers, or the examples.
enum class TableForm { Own, IfsEntry, BareRows, Example };

// The look's lines of a pasted text, each when the text has it.
struct PastedLook {
    std::optional<Colouring> Colours = {};
    std::optional<int> Palette = {}; // an index into Palettes()
    std::optional<double> Brightness = {}, Gamma = {}, Vibrancy = {}, Softness = {}, Falloff = {};
    std::optional<tk::Color> Background = {};
    bool operator==(const PastedLook&) const = default;
};

// `look` with what the text gave it, the rest as it was. A background comes with the vibrancy it
// brings (WithBackground), unless the text gives one.
Look WithPastedLook(Look look, const PastedLook& pasted);

struct PastedTable {
    FieldTexts Texts; // for rows 1..RowCount, each accepted by ParseFieldText; the last
                      // row's threshold is "1"
    int RowCount = 0;
    std::optional<std::string> PointCount; // digits only
    std::optional<tk::Color> Colour;
    PastedLook Look;
    TableForm Form = TableForm::Own;
    // The entry's name, when the text held more than the one entry taken.
    std::optional<std::string> EntryTaken;
};

struct TableTextResult {
    std::optional<PastedTable> Table;
    TableTextProblem Problem = TableTextProblem::None;
    int Line = 0;      // 1-based line of the problem, where one line is at fault
    int Count = 0;     // the maps of TooManyMaps, the numbers of NumberCount
    std::string Entry; // the entry's name, for ThreeD and Unclosed

    static TableTextResult Refused(TableTextProblem problem, int line = 0) {
        TableTextResult result;
        result.Problem = problem;
        result.Line = line;
        return result;
    }
};

// Calls `line(text, number)` for each line of `text`, numbered from 1, until it returns false.
// A text that ends with a line end has an empty last line.
template <class Visit> void ForEachLine(std::string_view text, Visit line) {
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (!line(text.substr(start, end - start), ++number))
            return;
        start = end + 1;
    }
}

// Longer texts are refused unread: a table of ten rows is well under a kilobyte.
constexpr std::size_t TableTextMaxLength = 64 * 1024;

// Any text, of any form: a table, or exactly one problem.
TableTextResult ParseTableText(std::string_view text);

// "#RRGGBB", the colour as a web page writes it.
std::string ColourText(tk::Color colour);
std::optional<tk::Color> ParseColourText(std::string_view text);
