// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TableText.h"
#include "engine/Palettes.h"

#include "editing/IfsText.h"
#include "editing/PastedNumber.h"
#include "editing/PlainText.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <vector>

namespace {

std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(TrimmedLine(line.substr(start, tab - start)));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

bool AllDigits(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string ColourText(tk::Color colour) {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const int part : {tk::RedOf(colour), tk::GreenOf(colour), tk::BlueOf(colour)}) {
        text += Digits[part >> 4];
        text += Digits[part & 15];
    }
    return text;
}

std::optional<tk::Color> ParseColourText(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[std::size_t(1 + 2 * i)]);
        const int low = HexDigit(text[std::size_t(2 + 2 * i)]);
        if (high < 0 || low < 0)
            return std::nullopt;
        parts[i] = high * 16 + low;
    }
    return tk::Rgb(parts[0], parts[1], parts[2]);
}

namespace {

std::string BackgroundText(tk::Color background) {
    for (const TableTextHeadings::NamedBackground& named : TableTextHeadings::Backgrounds)
        if (named.Colour == background)
            return std::string(named.Word);
    return ColourText(background);
}

std::optional<tk::Color> ParseBackgroundText(std::string_view text) {
    for (const TableTextHeadings::NamedBackground& named : TableTextHeadings::Backgrounds)
        if (named.Word == text)
            return named.Colour;
    return ParseColourText(text);
}

void AddLine(std::string& text, std::string_view heading, std::string_view value) {
    text += heading;
    text += '\t';
    text += value;
    text += '\n';
}

} // namespace

std::string FormatTableText(const EngineState& engine, const Look& look) {
    namespace Headings = TableTextHeadings;
    assert(look.Palette >= 0 && std::size_t(look.Palette) < Palettes().size());
    std::string text;
    AddLine(text, Headings::PointCount, std::to_string(engine.PointCount));
    AddLine(text, Headings::Colour, ColourText(engine.PointColor));
    AddLine(text, Headings::Colouring, Headings::Colourings[std::size_t(look.Colours)]);
    AddLine(text, Headings::Palette, Palettes()[std::size_t(look.Palette)].Name);
    AddLine(text, Headings::Brightness, FormatFieldValue(look.Tone.Brightness));
    AddLine(text, Headings::Gamma, FormatFieldValue(look.Tone.Gamma));
    AddLine(text, Headings::Vibrancy, FormatFieldValue(look.Tone.Vibrancy));
    AddLine(text, Headings::Softness, FormatFieldValue(look.Tone.Softness));
    AddLine(text, Headings::Falloff, FormatFieldValue(look.Tone.Falloff));
    AddLine(text, Headings::Background, BackgroundText(look.Background));
    text += TableTextHeadings::Columns;
    text += '\n';
    for (int row = 1; row <= engine.RowCount; ++row) {
        for (FieldId id = ThresholdField(row); id < ThresholdField(row) + 7; ++id) {
            if (id != ThresholdField(row))
                text += '\t';
            text += FormatFieldValue(FieldValue(engine, id));
        }
        text += '\n';
    }
    return text;
}

namespace {

// Our own text begins with one of its headings.
bool IsOwnTableText(std::string_view text) {
    bool own = false;
    ForEachLine(text, [&](std::string_view raw, int) {
        const std::string_view line = TrimmedLine(raw);
        if (line.empty())
            return true;
        const std::string_view first = TrimmedLine(line.substr(0, line.find('\t')));
        namespace Headings = TableTextHeadings;
        for (const std::string_view heading :
             {Headings::PointCount, Headings::Colour, Headings::Colouring, Headings::Palette,
              Headings::Brightness, Headings::Gamma, Headings::Vibrancy, Headings::Softness,
              Headings::Falloff, Headings::Background,
              Headings::Columns.substr(0, Headings::Columns.find('\t'))})
            own = own || first == heading;
        return false;
    });
    return own;
}

// A number of the fields' own text, or with a decimal point or an exponent. The field's own
// text first: it also takes "5," and ",5".
std::optional<double> ReadNumber(std::string_view cell) {
    const std::optional<double> value = ParseFieldText(cell);
    return value ? value : ReadPastedNumber(cell, ",.");
}

struct ToneLine {
    std::string_view Heading;
    double Least, Most;
    std::optional<double> PastedLook::*Value;
    TableTextProblem Problem;
};
constexpr std::array<ToneLine, 5> ToneLines = {{
    {TableTextHeadings::Brightness, LeastBrightness, MostBrightness, &PastedLook::Brightness,
     TableTextProblem::Brightness},
    {TableTextHeadings::Gamma, LeastGamma, MostGamma, &PastedLook::Gamma, TableTextProblem::Gamma},
    {TableTextHeadings::Vibrancy, LeastVibrancy, MostVibrancy, &PastedLook::Vibrancy,
     TableTextProblem::Vibrancy},
    {TableTextHeadings::Softness, LeastSoftness, MostSoftness, &PastedLook::Softness,
     TableTextProblem::Softness},
    {TableTextHeadings::Falloff, LeastFalloff, MostFalloff, &PastedLook::Falloff,
     TableTextProblem::Falloff},
}};

// The problem of a line of the look that is wrong, when `heading` starts one.
std::optional<TableTextProblem> LookLineProblem(std::string_view heading) {
    if (heading == TableTextHeadings::Colouring)
        return TableTextProblem::Colouring;
    if (heading == TableTextHeadings::Palette)
        return TableTextProblem::Palette;
    if (heading == TableTextHeadings::Background)
        return TableTextProblem::Background;
    for (const ToneLine& tone : ToneLines)
        if (heading == tone.Heading)
            return tone.Problem;
    return std::nullopt;
}

// The value of a line of the look into `look`; false if it is none the line may have.
bool ReadLookLine(std::string_view heading, std::string_view value, PastedLook& look) {
    namespace Headings = TableTextHeadings;
    if (heading == Headings::Colouring) {
        const auto found =
            std::find(Headings::Colourings.begin(), Headings::Colourings.end(), value);
        if (found == Headings::Colourings.end())
            return false;
        look.Colours = Colouring(found - Headings::Colourings.begin());
        return true;
    }
    if (heading == Headings::Palette) {
        const std::span<const Palette> palettes = Palettes();
        const auto found =
            std::find_if(palettes.begin(), palettes.end(),
                         [&](const Palette& palette) { return palette.Name == value; });
        if (found == palettes.end())
            return false;
        look.Palette = int(found - palettes.begin());
        return true;
    }
    if (heading == Headings::Background) {
        look.Background = ParseBackgroundText(value);
        return look.Background.has_value();
    }
    for (const ToneLine& tone : ToneLines) {
        if (heading != tone.Heading)
            continue;
        const std::optional<double> number = ReadNumber(value);
        if (!number || !(*number >= tone.Least && *number <= tone.Most))
            return false;
        // As a field would hold it, so that the number copied again reads back the same.
        look.*tone.Value = ParseFieldText(*PastedFieldText(*number));
        return true;
    }
    return false;
}

TableTextResult ParseOwnTableText(std::string_view text) {
    PastedTable table;
    bool header_seen = false;
    bool anything = false;
    int line_number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = TrimmedLine(text.substr(start, end - start));
        start = end + 1;
        ++line_number;
        if (line.empty())
            continue;
        anything = true;
        const std::vector<std::string_view> cells = SplitCells(line);
        if (cells.size() == 2 && cells[0] == TableTextHeadings::PointCount && !header_seen) {
            if (!AllDigits(cells[1]))
                return TableTextResult::Refused(TableTextProblem::PointCount, line_number);
            table.PointCount = std::string(cells[1]);
            continue;
        }
        if (cells.size() == 2 && cells[0] == TableTextHeadings::Colour && !header_seen) {
            table.Colour = ParseColourText(cells[1]);
            if (!table.Colour)
                return TableTextResult::Refused(TableTextProblem::Colour, line_number);
            continue;
        }
        if (const std::optional<TableTextProblem> problem = LookLineProblem(cells[0]);
            problem && !header_seen) {
            if (cells.size() != 2 || !ReadLookLine(cells[0], cells[1], table.Look))
                return TableTextResult::Refused(*problem, line_number);
            continue;
        }
        if (!header_seen) {
            if (line != TableTextHeadings::Columns)
                return TableTextResult::Refused(TableTextProblem::NoHeader, line_number);
            header_seen = true;
            continue;
        }
        if (cells.size() != 7)
            return TableTextResult::Refused(TableTextProblem::Columns, line_number);
        if (table.RowCount == MaxRows)
            return TableTextResult::Refused(TableTextProblem::TooManyRows, line_number);
        const int row = ++table.RowCount;
        for (int i = 0; i < 7; ++i) {
            const std::string_view cell = cells[std::size_t(i)];
            const std::optional<double> value = ReadNumber(cell);
            if (!value)
                return TableTextResult::Refused(TableTextProblem::NotANumber, line_number);
            std::optional<std::string> field_text = PastedFieldText(*value);
            if (!field_text)
                return TableTextResult::Refused(TableTextProblem::TooLarge, line_number);
            table.Texts[std::size_t(ThresholdField(row) - 1 + i)] = std::move(*field_text);
        }
    }
    if (!anything)
        return TableTextResult::Refused(TableTextProblem::Empty);
    if (!header_seen)
        return TableTextResult::Refused(TableTextProblem::NoHeader, line_number);
    if (table.RowCount == 0)
        return TableTextResult::Refused(TableTextProblem::NoRows);
    // The last row closes the table, whatever threshold it gives.
    table.Texts[std::size_t(ThresholdField(table.RowCount) - 1)] = std::string("1");
    TableTextResult result;
    result.Table = std::move(table);
    return result;
}

} // namespace

Look WithPastedLook(Look look, const PastedLook& pasted) {
    if (pasted.Background)
        look = WithBackground(look, *pasted.Background);
    look.Colours = pasted.Colours.value_or(look.Colours);
    look.Palette = pasted.Palette.value_or(look.Palette);
    look.Tone.Brightness = pasted.Brightness.value_or(look.Tone.Brightness);
    look.Tone.Gamma = pasted.Gamma.value_or(look.Tone.Gamma);
    look.Tone.Vibrancy = pasted.Vibrancy.value_or(look.Tone.Vibrancy);
    look.Tone.Softness = pasted.Softness.value_or(look.Tone.Softness);
    look.Tone.Falloff = pasted.Falloff.value_or(look.Tone.Falloff);
    return look;
}

TableTextResult ParseTableText(std::string_view text) {
    if (text.size() > TableTextMaxLength)
        return TableTextResult::Refused(TableTextProblem::TooLong);
    const std::string plain = PlainText(text);
    if (plain.find_first_not_of(" \t\n") == std::string_view::npos)
        return TableTextResult::Refused(TableTextProblem::Empty);
    return IsOwnTableText(plain) ? ParseOwnTableText(plain) : ParseIfsText(plain);
}
