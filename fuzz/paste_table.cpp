// SPDX-License-Identifier: GPL-3.0-or-later
// The pasted table text, the one input that comes from outside the program: any text, of any
// form. Its promises: a text that is no table gives exactly one problem and no texts; a table
// gives 1 to 10 rows of texts the fields accept, the last threshold 1, and for the forms of
// other programs thresholds that rise to it; a look of a colouring and a palette there are and
// tones within the dialog's ranges; and the table and look those make, copied as the program
// copies them, read back to the same texts and the same look. And no text is misread for the
// way it is written: the same text as a web page or a word processor carries it, and a text of
// other programs' forms with decimal commas in place of its points, gives the same texts and
// look or none.
#include "FuzzCheck.h"
#include "editing/TableText.h"
#include "engine/FieldId.h"
#include "engine/Look.h"
#include "engine/NumberText.h"
#include "engine/Palettes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The text with a byte-order mark before it, no-break spaces for its blanks, minus signs for
// its hyphens and CR alone for its line ends: the plain characters come back, but for a
// no-break space grouping digits, which is kept.
std::string AsWordProcessorsWriteIt(std::string_view text) {
    std::string written = "\xEF\xBB\xBF";
    for (const char c : text) {
        if (c == ' ')
            written += "\u00A0";
        else if (c == '-')
            written += "\u2212";
        else
            written += c == '\n' ? '\r' : c;
    }
    return written;
}

std::string WithDecimalCommas(std::string_view text) {
    std::string written(text);
    for (char& c : written)
        if (c == '.')
            c = ',';
    return written;
}

// Another way of writing the text gives the same table, or is refused.
void RequireNoOtherTable(const std::string& written, const PastedTable& table, const char* what) {
    const TableTextResult result = ParseTableText(written);
    Require(!result.Table ||
                (result.Table->RowCount == table.RowCount && result.Table->Texts == table.Texts &&
                 result.Table->Look == table.Look),
            what, written);
}

void RequireWithin(const std::optional<double>& tone, double least, double most,
                   std::string_view text) {
    Require(!tone || (*tone >= least && *tone <= most), "a tone outside its range", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TableTextResult result = ParseTableText(text);
    if (!result.Table) {
        Require(result.Problem != TableTextProblem::None, "no table and no problem", text);
        return 0;
    }
    Require(result.Problem == TableTextProblem::None, "a table and a problem", text);
    const PastedTable& table = *result.Table;
    Require(table.RowCount >= 1 && table.RowCount <= MaxRows, "a row count outside 1..10", text);

    EngineState engine;
    engine.RowCount = table.RowCount;
    double previous = 0;
    for (FieldId id = 1; id <= FieldCount; ++id) {
        const std::string& field_text = table.Texts[std::size_t(id - 1)];
        if (RowOfField(id) > table.RowCount) {
            Require(field_text.empty(), "a text beyond the last row", text);
            continue;
        }
        const std::optional<double> value = ParseFieldText(field_text);
        Require(value.has_value(), "a text the field refuses", text);
        FieldValue(engine.Table, id) = *value;
        if (!IsThresholdField(id) || table.Form == TableForm::Own)
            continue;
        Require(*value >= previous && *value <= 1, "thresholds out of order", text);
        previous = *value;
    }
    Require(table.Texts[std::size_t(ThresholdField(table.RowCount) - 1)] == "1",
            "the last threshold is not 1", text);
    const PastedLook& pasted = table.Look;
    Require(!pasted.Colours || (int(*pasted.Colours) >= 0 && int(*pasted.Colours) <= 2),
            "a colouring there is not", text);
    Require(!pasted.Palette || (*pasted.Palette >= 0 && *pasted.Palette < int(Palettes().size())),
            "a palette there is not", text);
    RequireWithin(pasted.Brightness, LeastBrightness, MostBrightness, text);
    RequireWithin(pasted.Gamma, LeastGamma, MostGamma, text);
    RequireWithin(pasted.Vibrancy, LeastVibrancy, MostVibrancy, text);
    RequireWithin(pasted.Softness, LeastSoftness, MostSoftness, text);
    RequireWithin(pasted.Falloff, LeastFalloff, MostFalloff, text);

    RequireNoOtherTable(AsWordProcessorsWriteIt(text), table,
                        "the text as a word processor writes it gives another table");
    if (table.Form != TableForm::Own && text.find(',') == std::string_view::npos)
        RequireNoOtherTable(WithDecimalCommas(text), table,
                            "the text with decimal commas gives another table");

    const Look look = WithPastedLook(Look(), pasted);
    const std::string copied = FormatTableText(engine, look);
    const TableTextResult again = ParseTableText(copied);
    Require(again.Table.has_value(), "the copied table does not read back", copied);
    Require(again.Table->RowCount == table.RowCount, "the copy has other rows", copied);
    Require(again.Table->Texts == table.Texts, "the copy reads back to other texts", copied);
    Require(WithPastedLook(Look(), again.Table->Look) == look,
            "the copy reads back to another look", copied);
    return 0;
}
