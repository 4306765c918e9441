// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/IfsText.h"

#include "editing/PastedNumber.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double SmallestAreaShare = 0.01;

constexpr std::string_view Blanks = " \t\r\v\f";
constexpr std::string_view BlanksAndCommas = " \t\r\v\f,";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return Blanks.find(c) != std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// A line without its comment and surrounding blanks.
std::string_view Significant(std::string_view line) {
    return Trimmed(line.substr(0, line.find(';')));
}

bool NamesThreeD(std::string_view name) {
    for (std::size_t i = 0; i + 4 <= name.size(); ++i)
        if (name[i] == '(' && name[i + 1] == '3' && (name[i + 2] == 'D' || name[i + 2] == 'd') &&
            name[i + 3] == ')')
            return true;
    return false;
}

// What the commas of a line of numbers are. People write "0.5, -0.5, 0.5" and
// "0.5,0,0,0.5", where commas separate the numbers, and "0 0 0 0,16 0 0", where blanks do
// and the comma is a decimal one; read the wrong way, each gives another map without a word.
// So a line is read one way only where its writing leaves no doubt:
// - No comma: blanks separate the numbers.
// - No comma where a decimal comma could be, that is before a digit and after a digit, a sign,
//   a blank or the line's start ("0,16", "-,5", " ,16"): the commas separate the numbers
//   ("0.5, -0.5", "0.5,-0.5").
// - Blanks separate the numbers, and every comma is between two digits or after a sign, at
//   most one to a number and never in a number with a decimal point: the commas are decimal
//   commas ("0 0 0 0,16 0 0", "-,5 0,5").
// - No blank at all, and a decimal point somewhere: the commas separate ("0.5,0,0,0.5").
// - No blank and no decimal point ("1,0,0,1,0,0"): the commas separate where the other lines
//   of the table say they do, since "0,5,0,5" may be two numbers written with decimal commas.
// - Anything else is ambiguous: "1,2, 3" may be 1,2 and 3; "0 ,16" may be 0 and 16; and
//   "0,5,0 1" has a comma between digits too many for decimal commas.
// All lines of a table use their commas one way. The first line that decides sets the way, and
// a line that decides otherwise is refused rather than read against the others.
enum class CommaUse { None, Separator, Decimal, SeparatorIfOthersAre, Ambiguous };

CommaUse CommaUseOf(std::string_view line) {
    bool decimal = false; // a comma between digits or after a sign
    bool leading = false; // a comma between a blank and a digit
    bool separating = false;
    for (std::size_t i = line.find(','); i != std::string_view::npos; i = line.find(',', i + 1)) {
        const char before = i > 0 ? line[i - 1] : ' ';
        const char after = i + 1 < line.size() ? line[i + 1] : ' ';
        if (IsDigit(after) && (IsDigit(before) || before == '-' || before == '+'))
            decimal = true;
        else if (IsDigit(after) && IsBlank(before))
            leading = true;
        else
            separating = true;
    }
    if (!decimal && !leading)
        return separating ? CommaUse::Separator : CommaUse::None;
    if (line.find_first_of(Blanks) == std::string_view::npos)
        return line.find('.') != std::string_view::npos ? CommaUse::Separator
                                                        : CommaUse::SeparatorIfOthersAre;
    if (leading || separating)
        return CommaUse::Ambiguous;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find_first_of(Blanks, start), line.size());
        const std::string_view word = line.substr(start, end - start);
        const auto commas = std::count(word.begin(), word.end(), ',');
        if (commas > 1 || (commas == 1 && word.find('.') != std::string_view::npos))
            return CommaUse::Ambiguous;
        start = line.find_first_not_of(Blanks, end);
    }
    return CommaUse::Decimal;
}

// The numbers of one line, with what went wrong if they are no row of a table.
struct NumberRow {
    std::vector<double> Numbers;
    bool AllNumbers = true;
};

NumberRow ReadNumbers(std::string_view line, bool decimal_commas) {
    NumberRow row;
    const std::string_view separators = decimal_commas ? Blanks : BlanksAndCommas;
    const std::string_view decimal = decimal_commas ? ",." : ".";
    std::size_t start = line.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(separators, start), line.size());
        const std::optional<double> number =
            ReadPastedNumber(line.substr(start, end - start), decimal);
        if (!number) {
            row.AllNumbers = false;
            return row;
        }
        row.Numbers.push_back(*number);
        start = line.find_first_not_of(separators, end);
    }
    return row;
}

// A line that should hold a row of the table.
struct NumberLine {
    std::string_view Text;
    int Number = 0;
    bool First = false; // the text's first line
};

// Collects the lines of a table as the text is walked, with the first problem of the walk
// itself, and reads the lines once the walk is done: a line's commas are read the way the
// table's other lines read theirs, which later lines may decide.
class RowReader {
public:
    explicit RowReader(TableForm form) : Form_(form) {}

    void Add(std::string_view line, int line_number, bool first) {
        Lines_.push_back({.Text = line, .Number = line_number, .First = first});
    }

    // A problem of the text's layout, found at `line_number`; the lines before it are read
    // first, and a problem among them comes first.
    void Fail(TableTextProblem problem, int line_number = 0) {
        Layout_.Problem = problem;
        Layout_.Line = line_number;
    }
    TableTextResult& LayoutResult() { return Layout_; }

    TableTextResult Finish(std::optional<std::string> entry_taken) {
        CommaUse table_use = CommaUse::None;
        for (const NumberLine& line : Lines_) {
            const CommaUse use = CommaUseOf(line.Text);
            if (use == CommaUse::Separator || use == CommaUse::Decimal) {
                table_use = use;
                break;
            }
        }
        for (const NumberLine& line : Lines_)
            if (std::optional<TableTextResult> problem = ReadRow(line, table_use))
                return std::move(*problem);
        if (Layout_.Problem != TableTextProblem::None)
            return Layout_;
        if (Rows_ == 0)
            return TableTextResult::Refused(TableTextProblem::NoRows);
        if (Rows_ > MaxRows) {
            TableTextResult result = TableTextResult::Refused(TableTextProblem::TooManyMaps);
            result.Count = Rows_;
            return result;
        }
        const std::span<const IfsMap> maps(Maps_.data(), std::size_t(Rows_));
        double total = 0;
        for (const IfsMap& map : maps)
            total += map.P;
        if (!(total > 0))
            return TableTextResult::Refused(TableTextProblem::ZeroProbabilities);
        PastedTable table = TableOfMaps(maps, Form_);
        table.EntryTaken = std::move(entry_taken);
        TableTextResult result;
        result.Table = std::move(table);
        return result;
    }

private:
    // Reads one line into the next row; gives the line's problem if it is none.
    std::optional<TableTextResult> ReadRow(const NumberLine& line, CommaUse table_use) {
        const auto refused = [&](TableTextProblem problem) {
            return TableTextResult::Refused(problem, line.Number);
        };
        const CommaUse own_use = CommaUseOf(line.Text);
        TableTextProblem comma_problem = TableTextProblem::None;
        if (own_use == CommaUse::Ambiguous ||
            (own_use == CommaUse::SeparatorIfOthersAre && table_use != CommaUse::Separator))
            comma_problem = TableTextProblem::CommaAmbiguous;
        else if ((own_use == CommaUse::Separator || own_use == CommaUse::Decimal) &&
                 own_use != table_use)
            comma_problem = TableTextProblem::CommaMixed;
        // A line that reads as numbers neither way is said to be no row, whatever its commas.
        const bool decimal_commas = own_use == CommaUse::Decimal;
        const NumberRow row = ReadNumbers(line.Text, decimal_commas);
        if (!row.AllNumbers && (comma_problem == TableTextProblem::None ||
                                !ReadNumbers(line.Text, !decimal_commas).AllNumbers))
            return refused(line.First ? TableTextProblem::NotATable : TableTextProblem::NotARow);
        if (comma_problem != TableTextProblem::None)
            return refused(comma_problem);
        const int count = int(row.Numbers.size());
        if (count == 12 || count == 13)
            return refused(TableTextProblem::ThreeD);
        if (count != 6 && count != 7) {
            TableTextResult result = refused(TableTextProblem::NumberCount);
            result.Count = count;
            return result;
        }
        if (Rows_ > 0 && count != Width_)
            return refused(TableTextProblem::MixedCounts);
        for (const double number : row.Numbers)
            if (!PastedFieldText(number))
                return refused(TableTextProblem::TooLarge);
        Width_ = count;
        const auto& n = row.Numbers;
        if (count == 7 && n[6] < 0)
            return refused(TableTextProblem::NegativeProbability);
        // Rows past the tenth are only counted, for the note.
        if (Rows_ < MaxRows) {
            IfsMap& map = Maps_[std::size_t(Rows_)];
            map = {.A = n[0], .B = n[1], .C = n[2], .D = n[3], .E = n[4], .F = n[5], .P = 0};
            map.P = count == 7 ? n[6] : AreaShare(map);
        }
        ++Rows_;
        return std::nullopt;
    }

    TableForm Form_;
    std::vector<NumberLine> Lines_;
    std::array<IfsMap, MaxRows> Maps_{};
    int Rows_ = 0;
    int Width_ = 0;
    TableTextResult Layout_;
};

} // namespace

double AreaShare(const IfsMap& map) {
    return std::max(std::fabs(map.A * map.D - map.B * map.C), SmallestAreaShare);
}

PastedTable TableOfMaps(std::span<const IfsMap> maps, TableForm form) {
    assert(!maps.empty() && maps.size() <= std::size_t(MaxRows));
    PastedTable table;
    table.RowCount = int(maps.size());
    table.Form = form;
    double total = 0;
    for (const IfsMap& map : maps)
        total += map.P;
    double running = 0;
    const auto text = [](double value) { return PastedFieldText(value).value_or("0"); };
    for (int row = 1; row <= table.RowCount; ++row) {
        const IfsMap& map = maps[std::size_t(row - 1)];
        running += map.P;
        const FieldId first = ThresholdField(row);
        // Running sums never pass their total, and the last is the total itself.
        table.Texts[std::size_t(first - 1)] =
            row == table.RowCount ? std::string("1") : text(running / total);
        const std::pair<FieldKind, double> values[] = {
            {FieldKind::A, map.A}, {FieldKind::B, map.B}, {FieldKind::E, map.E},
            {FieldKind::C, map.C}, {FieldKind::D, map.D}, {FieldKind::F, map.F}};
        for (const auto& [kind, value] : values)
            table.Texts[std::size_t(FieldOf(row, kind) - 1)] = text(value);
    }
    return table;
}

TableTextResult ParseIfsText(std::string_view text) {
    enum class Place { Start, Bare, Entry, After } place = Place::Start;
    RowReader entry_rows(TableForm::IfsEntry);
    RowReader bare_rows(TableForm::BareRows);
    std::string name;
    bool more = false; // anything after the entry: a collection

    // The part of an entry's line that holds numbers, up to a closing brace.
    const auto entry_part = [&](std::string_view part, int number) {
        const std::size_t close = part.find('}');
        const std::string_view numbers = Trimmed(part.substr(0, close));
        if (!numbers.empty())
            entry_rows.Add(numbers, number, false);
        if (close != std::string_view::npos) {
            place = Place::After;
            more = !Trimmed(part.substr(close + 1)).empty();
        }
    };

    ForEachLine(text, [&](std::string_view raw, int number) {
        const std::string_view line = Significant(raw);
        if (line.empty())
            return true;
        switch (place) {
        case Place::Start: {
            const std::size_t open = line.find('{');
            if (open == std::string_view::npos) {
                place = Place::Bare;
                bare_rows.Add(line, number, true);
                return true;
            }
            name = std::string(Trimmed(line.substr(0, open)));
            place = Place::Entry;
            if (NamesThreeD(name)) {
                entry_rows.Fail(TableTextProblem::ThreeD, number);
                entry_rows.LayoutResult().Entry = name;
                return false;
            }
            entry_part(line.substr(open + 1), number);
            return true;
        }
        case Place::Bare:
            bare_rows.Add(line, number, false);
            return true;
        case Place::Entry:
            // A new entry begins before this one closed.
            if (line.find('{') != std::string_view::npos) {
                entry_rows.Fail(TableTextProblem::Unclosed, number);
                return false;
            }
            entry_part(line, number);
            return true;
        case Place::After:
            more = true;
            return false;
        }
        return false;
    });

    if (place == Place::Bare || place == Place::Start)
        return bare_rows.Finish(std::nullopt);
    TableTextResult& result = entry_rows.LayoutResult();
    if (place == Place::Entry && result.Problem == TableTextProblem::None)
        entry_rows.Fail(TableTextProblem::Unclosed);
    if (result.Problem == TableTextProblem::Unclosed)
        result.Entry = name;
    return entry_rows.Finish(more ? std::optional<std::string>(name) : std::nullopt);
}
