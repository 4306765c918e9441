// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TableText.h"
#include "engine/Look.h"
#include "engine/NumberText.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <optional>
#include <string>

namespace {

std::string_view MapsWord(int count) {
    if (count % 100 >= 11 && count % 100 <= 14)
        return Texts::MapsMany;
    if (count % 10 == 1)
        return Texts::MapsOne;
    if (count % 10 >= 2 && count % 10 <= 4)
        return Texts::MapsFew;
    return Texts::MapsMany;
}

std::string Quoted(std::string_view before, const std::string& name, std::string_view after) {
    std::string text(before);
    text += name;
    text += after;
    return text;
}

// "яркость — число от 0,1 до 50".
std::string ToneRangeText(std::string_view name, double least, double most) {
    std::string text(name);
    text += Texts::PasteToneFrom;
    text += FormatFieldValue(least);
    text += Texts::PasteToneTo;
    text += FormatFieldValue(most);
    return text;
}

std::string PasteProblemText(const TableTextResult& result) {
    std::string tone; // outlives `reason`, which may view it
    std::string_view reason;
    switch (result.Problem) {
    case TableTextProblem::None:
        return {};
    case TableTextProblem::Empty:
        return std::string(Texts::PasteEmpty);
    case TableTextProblem::TooLong:
        return std::string(Texts::PasteTooLong);
    case TableTextProblem::NoRows:
        return std::string(Texts::PasteNoRows);
    case TableTextProblem::ZeroProbabilities:
        return std::string(Texts::PasteZeroProbabilities);
    case TableTextProblem::TooManyMaps:
        return Quoted(Texts::PasteTooManyMaps, std::to_string(result.Count),
                      MapsWord(result.Count));
    case TableTextProblem::Unclosed:
        return result.Entry.empty()
                   ? std::string(Texts::PasteUnclosed)
                   : Quoted(Texts::PasteUnclosedNamed, result.Entry, Texts::PasteUnclosedEnd);
    case TableTextProblem::ThreeD:
        if (!result.Entry.empty())
            return Quoted("«", result.Entry, "»: ") + std::string(Texts::PasteThreeD);
        reason = Texts::PasteThreeD;
        break;
    case TableTextProblem::NotATable:
        reason = Texts::PasteNotATable;
        break;
    case TableTextProblem::NotARow:
        reason = Texts::PasteNotARow;
        break;
    case TableTextProblem::NumberCount:
        return Quoted(Texts::PasteLinePrefix, std::to_string(result.Line), ": ") +
               std::string(Texts::PasteNumberCount) + std::to_string(result.Count);
    case TableTextProblem::MixedCounts:
        reason = Texts::PasteMixedCounts;
        break;
    case TableTextProblem::NegativeProbability:
        reason = Texts::PasteNegativeProbability;
        break;
    case TableTextProblem::CommaAmbiguous:
        reason = Texts::PasteCommaAmbiguous;
        break;
    case TableTextProblem::CommaMixed:
        reason = Texts::PasteCommaMixed;
        break;
    case TableTextProblem::TooLarge:
        reason = Texts::PasteTooLarge;
        break;
    case TableTextProblem::NoHeader:
        reason = Texts::PasteNoHeader;
        break;
    case TableTextProblem::Columns:
        reason = Texts::PasteColumns;
        break;
    case TableTextProblem::NotANumber:
        reason = Texts::PasteNotANumber;
        break;
    case TableTextProblem::TooManyRows:
        reason = Texts::PasteTooManyRows;
        break;
    case TableTextProblem::PointCount:
        reason = Texts::PastePointCount;
        break;
    case TableTextProblem::Colour:
        reason = Texts::PasteColour;
        break;
    case TableTextProblem::Colouring:
        reason = Texts::PasteColouring;
        break;
    case TableTextProblem::Palette:
        reason = Texts::PastePalette;
        break;
    case TableTextProblem::Brightness:
        reason = tone = ToneRangeText(Texts::PasteBrightness, LeastBrightness, MostBrightness);
        break;
    case TableTextProblem::Gamma:
        reason = tone = ToneRangeText(Texts::PasteGamma, LeastGamma, MostGamma);
        break;
    case TableTextProblem::Vibrancy:
        reason = tone = ToneRangeText(Texts::PasteVibrancy, LeastVibrancy, MostVibrancy);
        break;
    case TableTextProblem::Softness:
        reason = tone = ToneRangeText(Texts::PasteSoftness, LeastSoftness, MostSoftness);
        break;
    case TableTextProblem::Falloff:
        reason = tone = ToneRangeText(Texts::PasteFalloff, LeastFalloff, MostFalloff);
        break;
    case TableTextProblem::Background:
        reason = Texts::PasteBackground;
        break;
    }
    std::string text(Texts::PasteLinePrefix);
    text += std::to_string(result.Line);
    text += ": ";
    text += reason;
    return text;
}

} // namespace

namespace {

// A copy of the fields holds the table they show: edits still waiting for the edit timer are
// committed first, as a step of their own.
void CommitWaitingEdits(App& app) {
    if (!app.Queue.Empty())
        DrainEditQueue(app);
}

} // namespace

// The image is the drawing area as the back buffer holds it, at the area's size, and its text
// is that of what drew it (ScreenPicture.h), so that a paste brings that picture's table, colour
// and look back. Before the first picture there is no image, and the text is the fields' in the
// look the next picture will have.
void CopyPicture(App& app) {
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    if (!area.Visible())
        return CopyTable(app);
    ReplaceBigCopy(app);
    tk::Raster image(area.Width(), area.Height());
    image.Draw(0, 0, app.BackBuffer);
    app.Platform.Clipboard.PutItem(CopiedText(app.Screen), &image);
}

void CopyTable(App& app) {
    CommitWaitingEdits(app);
    ReplaceBigCopy(app);
    app.Platform.Clipboard.PutItem(FormatTableText(app.Engine, app.Look), nullptr);
}

void PasteTable(App& app) {
    const tk::ClipboardHost& clipboard = app.Platform.Clipboard;
    const std::optional<std::string> text = clipboard.Text();
    TableTextResult result = ParseTableText(text ? *text : std::string());
    // A picture copied here carries its table inside it, for a program that passes on the
    // image alone. Reading it fetches the image's whole file from the desktop, megabytes for a
    // large copy, so a table text beside it is taken without.
    std::optional<std::string> carried;
    if (!result.Table) {
        carried = clipboard.ImageText();
        if (carried)
            result = ParseTableText(*carried);
    }
    if (!result.Table) {
        const bool bare_image = !text && !carried && clipboard.HasImage();
        app.Form.Window.ShowNote(bare_image ? std::string(Texts::PasteImageWithoutTable)
                                            : PasteProblemText(result));
        return;
    }
    WritePastedTable(app, *result.Table);
    // The rest of a collection is left behind: say which table was taken.
    if (const std::optional<std::string>& entry = result.Table->EntryTaken)
        app.Form.Window.ShowNote(
            entry->empty() ? std::string(Texts::PasteTaken)
                           : Quoted(Texts::PasteTakenNamed, *entry, Texts::PasteTakenEnd));
}

void WritePastedTable(App& app, const PastedTable& table) {
    // Edits still waiting are a step of their own.
    if (!app.Queue.Empty())
        DrainEditQueue(app);
    // A table from elsewhere, or an example, is seen whole first.
    ReturnToFit(app);
    BeginGesture(app);
    // The look comes in the same step as the table, and takes effect from the next picture; what
    // of it the picture on screen can show, it shows at once.
    app.Look = WithPastedLook(app.Look, table.Look);
    ShowToneInDialog(app);
    ShowChosenLook(app);
    if (table.Colour) {
        app.Form.ColorDialog1.SetColor(*table.Colour);
        ApplyPointColour(app, *table.Colour);
    }
    if (table.PointCount)
        app.Form.Edit_Point.SetText(*table.PointCount);
    WriteTableTexts(app, table.Texts, table.RowCount, table.RowCount);
    // Nothing to commit: the step, if any, is complete already.
    if (app.Queue.Empty())
        app.OpenGesture = 0;
}
