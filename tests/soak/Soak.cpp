// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak/Soak.h"
#include "engine/Palettes.h"

#include "editing/Examples.h"
#include "editing/History.h"
#include "editing/TableText.h"
#include "engine/DeepView.h"
#include "engine/Look.h"
#include "engine/NumberText.h"
#include "engine/Picture.h"
#include "engine/View.h"
#include "engine/Zoom.h"
#include "soak/Invariants.h"
#include "support/Developed.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <malloc.h>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#endif
#ifdef SOAK_ASAN
// From the sanitizer runtime; not every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes in use on the heap. AddressSanitizer keeps its own heap, which glibc cannot see.
long long HeapInUse() {
#ifdef SOAK_ASAN
    return (long long)__sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return (long long)(info.uordblks + info.hblkhd);
#endif
}

// Ticks a stopped picture may take to finish: the next renderer tick ends it, after at most
// one drain that releases a render waiting for its commits.
constexpr long long FinishTicks = 1000;
// Pictures up to this many points are left to finish by themselves at a pause; larger ones
// would take too long and are stopped.
constexpr int LongestPictureLeftAlone = 200000;
// The count up to which a picture started in a zoom's rest is left to fill its view.
constexpr int LongestZoomLeftAlone = 20000;
// The window size at which the heap is measured, so that the bitmaps weigh the same: tall
// enough for ten rows, or the window would grow with the rows on screen.
constexpr int MeasureWidth = 800, MeasureHeight = 700;
// How many actions a fault report recalls.
constexpr std::size_t Recalled = 48;
constexpr std::size_t MaxReports = 8;

class SoakRun {
public:
    explicit SoakRun(const SoakConfig& config) : Config_(config), Random_(config.Seed) {}

    SoakResult Run();

private:
    // Randomness of the user, not of the program: the program's one generator stays its own.
    int Pick(int low, int high) { return low + int(Random_() % std::uint64_t(high - low + 1)); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    App& app() { return T_.app(); }
    Form1& form() { return T_.form(); }
    EngineState& engine() { return T_.engine(); }

    void Log(std::string action);
    void Fault(const std::string& what, bool once_per_episode = true);
    void CheckAfterAction();
    void CheckDrained();
    void Pause();
    bool FinishesAlone();
    // The points the picture in progress may produce at most.
    long long MostPoints() {
        return engine().FillsView ? MostIterations(engine().PointCount) : engine().PointCount;
    }
    long long MeasureHeap();
    std::size_t WordsBytes();

    void OneAction();
    std::string Digits(int count);
    std::string Sign();
    std::string FieldText();
    std::string ThresholdText(int row);
    std::string AtLeastOneText();
    std::string PointText();
    FieldId VisibleField();

    void Type();
    void LoseFocus();
    void Spin();
    void FineSpin();
    void StripDown();
    void StripMove();
    void StripUp();
    void Resize();
    void Variant();
    void Colour();
    void PointCountText();
    void PointCountSpin();
    void Advance();
    void UndoOrRedo();
    void UndoThenRedo();
    void Copy();
    void ClipboardPressure();
    std::string TableTextToPaste();
    void Paste();
    void MenuItem();
    void GreyedItemsSayWhy(const std::vector<tk::MenuItem>& items);
    void CollageToggle();
    void DensityToggle();
    void LookChoice();
    void ToneChoice();
    void BackgroundChoice();
    void HelpKey(bool f1);
    void LookThenUndo();
    void CollageDown();
    void CollageMove();
    void CollageUp();
    void CollageKey();
    void Wheel();
    void ViewKey();
    bool SettleAtAPicture();
    bool ZoomIntoARest();
    void ZoomGivenUp();
    void ZoomDeveloped();
    void DeepZoom();
    void CountDeepPicture();

    SoakConfig Config_;
    std::mt19937_64 Random_;
    TestApp T_;
    SoakResult Result_;
    long long Action_ = 0;
    std::array<std::string, Recalled> Recent_; // a ring; the next entry goes to Logged_
    std::size_t Logged_ = 0;
    std::string ActiveFault_;
    int ExceptionsSeen_ = 0;
    int LastStripY_ = 0;
    int LastCollageX_ = 0, LastCollageY_ = 0;
    tk::MouseButton LastButton_ = tk::MouseButton::Left;
    // The table, count and colour the picture on screen started with, as seen at its first
    // renderer tick; unknown while a preview may have drawn over it, or for a picture stopped
    // before its first tick.
    TableSnapshot Drawn_;
    bool DrawnKnown_ = false;
};

// A typed text as it can be read back: bytes outside printable ASCII as \xNN, long runs cut.
std::string Shown(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 24 && text.size() > 40) {
            shown += "...(" + std::to_string(text.size()) + " bytes)";
            break;
        }
        const unsigned char c = (unsigned char)text[i];
        if (c >= 32 && c < 127 && c != '\\') {
            shown += char(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return shown;
}

void SoakRun::Log(std::string action) {
    Recent_[Logged_++ % Recalled] = std::to_string(Action_) + ": " + action;
}

// A broken state stays broken until something repairs it; it counts once, not at every check
// that sees it again.
void SoakRun::Fault(const std::string& what, bool once_per_episode) {
    if (once_per_episode) {
        if (what == ActiveFault_)
            return;
        ActiveFault_ = what;
    }
    ++Result_.Faults;
    if (Result_.Reports.size() >= MaxReports)
        return;
    std::ostringstream report;
    report << "seed " << Config_.Seed << ", action " << Action_ << ": " << what
           << "\n  actions before it:";
    for (std::size_t k = 0; k < Recalled; ++k) {
        const std::string& line = Recent_[(Logged_ + k) % Recalled];
        if (!line.empty())
            report << "\n    " << line.substr(0, 160);
    }
    Result_.Reports.push_back(report.str());
}

void SoakRun::CheckDrained() {
    ++Result_.Checks;
    Result_.RowCountsSeen |= 1u << std::clamp(engine().RowCount, 0, 31);
    if (engine().OverflowWarning)
        ++Result_.ClampedDrains;
    const std::string fault = DrainedFault(app());
    if (!fault.empty())
        Fault(fault);
    else
        ActiveFault_.clear();
}

void SoakRun::CheckAfterAction() {
    ++Result_.Checks;
    if (T_.Exceptions() != ExceptionsSeen_) {
        ExceptionsSeen_ = T_.Exceptions();
        Fault("exception escaped: " + tk::LastExceptionMessage(), false);
    }
    if (app().Queue.Length() > EditQueue::Capacity)
        Fault("edit queue beyond its capacity");
    // Actions that change no text leave the program drained; judge it then as well.
    if (Drained(app()))
        CheckDrained();
}

// A picture left alone ends by itself: one renderer tick per chunk, with an edit-timer tick
// beside each. Before that, a drain the picture waits for may be up to two edit-timer periods
// of at most 50 ms away (one that sees the queue grow, one that drains), and the renderer's
// timer fires at every millisecond of them. A picture that fills its view may take up to its
// limit of iterations.
bool SoakRun::FinishesAlone() {
    const long long chunks = MostPoints() / std::max(engine().ChunkSize, 1) + 1;
    const long long ticks = 2 * chunks + 2 * (50 + 1) + 10;
    Log("pause: let the picture finish");
    const bool finished = T_.Clock.RunUntil([&] { return !form().Timer3.Enabled(); }, ticks);
    ++Result_.Checks;
    if (!finished)
        Fault("a picture of " + std::to_string(engine().PointCount) +
              " points did not finish by itself within " + std::to_string(ticks) + " ticks");
    return finished;
}

// Stops whatever is being developed; every picture must then come to an end within a few
// ticks and leave the buttons idle. A short picture outside a continuous run is first left to
// finish by itself.
void SoakRun::Pause() {
    if (form().Timer3.Enabled() && !app().Run.ContinuousOn &&
        MostPoints() <= LongestPictureLeftAlone)
        FinishesAlone();
    // A zoom or pan under way starts its picture once the pointer has rested: it is let start,
    // and stopped with the rest.
    if (ViewChangePending(app())) {
        Log("pause: the view's picture starts");
        // A pan still held waits for its button's release.
        if (app().View.Panning) {
            Log("pause: the pan's button let go");
            form().PaintBox1_list.MouseUp(app().View.PanButton, LastCollageX_, LastCollageY_);
        }
        if (form().Button1_Start.Caption() == Texts::Stop)
            form().Button1_Start.Click();
        const bool started =
            T_.Clock.RunUntil([&] { return !ViewChangePending(app()); }, FinishTicks);
        ++Result_.Checks;
        if (!started)
            Fault("a zoom's picture did not start within " + std::to_string(FinishTicks) +
                  " ticks");
    }
    Log("pause: stop everything");
    if (app().Run.ContinuousOn)
        form().Button_povtor.Click();
    if (form().Button1_Start.Caption() == Texts::Stop)
        form().Button1_Start.Click();
    form().Window.PressChord(Keys::Cancel);
    // A copy being encoded is all but done: the encoding is let go, and ends.
    T_.Clipboard.HoldLargeItems = false;
    T_.Clipboard.FinishLargeItem();
    const bool finished = T_.Clock.RunUntil(
        [&] {
            return !form().Timer3.Enabled() && !app().Run.ContinuousOn &&
                   !app().Run.ContinuousRunning && Drained(app()) && app().BigCopy.Factor == 0 &&
                   form().Button1_Start.Caption() == Texts::Develop &&
                   form().Button1_Start.Enabled();
        },
        FinishTicks);
    ++Result_.Checks;
    if (!finished)
        Fault("a stopped picture did not finish within " + std::to_string(FinishTicks) +
              " ticks (Timer3 " + (form().Timer3.Enabled() ? "on" : "off") + ", caption " +
              form().Button1_Start.Caption() + ")");
    CheckAfterAction();
}

long long SoakRun::MeasureHeap() {
    Pause();
    // What the clipboard holds is the user's, kept as long as they like: emptied, so that a
    // copied picture does not count as growth.
    T_.Clipboard.SetText(std::nullopt);
    form().Window.UserResize(MeasureWidth, MeasureHeight);
    T_.Settle();
    CheckAfterAction();
    // The counts of the picture on screen are kept while it is shown, as large as its look
    // makes them: they do not count as growth either.
    const LookGrid& grid = app().Grid;
    return HeapInUse() - (long long)grid.Bytes() - (long long)WordsBytes();
}

// The words of a deep view are kept by the pictures that draw it, found again only for another
// view: as large as the view makes them, up to their caps, and no growth either.
std::size_t SoakRun::WordsBytes() {
    std::vector<const DeepWords*> held;
    for (const EngineState* e : {&app().Engine, &app().Screen.Start, &app().View.Preview.Engine,
                                 &app().View.EarlierRecord.Start, &app().Collage.Preview.Engine,
                                 &app().Collage.StartEngine, &app().BigCopy.Picture.Engine})
        if (e->Words && std::ranges::find(held, e->Words.get()) == held.end())
            held.push_back(e->Words.get());
    std::size_t bytes = 0;
    for (const DeepWords* words : held) {
        const ViewWords& found = words->Found;
        bytes += sizeof(DeepWords) + found.Words.capacity() * sizeof(ViewWord) +
                 found.Weights.capacity() * sizeof(double) +
                 found.Chooser.Columns.capacity() * sizeof(WordColumn) +
                 found.Chooser.Shares.capacity() * sizeof(std::uint64_t);
    }
    return bytes;
}

FieldId SoakRun::VisibleField() {
    for (;;) {
        const FieldId id = Pick(1, 7 * engine().RowCount);
        if (form().Edit(id).Visible() && !form().Edit(id).ReadOnly())
            return id;
    }
}

std::string SoakRun::Digits(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += char('0' + Pick(0, 9));
    return text;
}

std::string SoakRun::Sign() {
    static const char* const Signs[] = {"", "", "", "-", "+"};
    return Signs[Pick(0, 4)];
}

// Texts a user might type or paste into any field: mostly plausible numbers, and a good share
// of nonsense.
std::string SoakRun::FieldText() {
    const int kind = Pick(0, 99);
    if (kind < 35)
        return FormatFieldValue(Pick(-2500, 2500) * 0.001);
    if (kind < 45)
        return FormatFieldValue(Pick(-50, 1050) * 0.001);
    if (kind < 51) {
        static const char* const Specials[] = {"1",  "0",  "1,",  ",",     "+,",     "-,",
                                               "-0", "+1", "0,5", "0,999", "1,0001", "2"};
        return Specials[Pick(0, 11)];
    }
    if (kind < 61) {
        std::string text;
        for (int i = Pick(0, 12); i > 0; --i)
            text += char(Pick(1, 255));
        return text;
    }
    if (kind < 69) {
        static constexpr char Alphabet[] = "+-,0123456789 .eE";
        std::string text;
        for (int i = Pick(0, 10); i > 0; --i)
            text += Alphabet[Pick(0, int(sizeof Alphabet) - 2)];
        return text;
    }
    if (kind < 73) {
        std::string text = Sign() + Digits(Pick(295, 305));
        if (Chance(50))
            text.insert(std::size_t(Pick(0, int(text.size()))), ",");
        return text;
    }
    if (kind < 76)
        return Chance(50) ? "1" + std::string(399, '0') : Digits(300) + "x";
    if (kind < 86) {
        static const char* const Exponents[] = {"1E5", "5E-5", "1,5E300", "1e5", "-1,2E-5", "1E15"};
        if (Chance(50))
            return Exponents[Pick(0, 5)];
        return FormatFieldValue(std::ldexp(double(Pick(-9, 9)), Pick(-60, 60)));
    }
    if (kind < 91)
        return "";
    if (kind < 95)
        return Sign() + Digits(Pick(2, 20));
    return Sign() + Digits(Pick(0, 2)) + "," + Digits(Pick(0, 6));
}

std::string SoakRun::AtLeastOneText() {
    static const char* const AtLeastOne[] = {"1", "1,", "1,0", "2", "+1", "01"};
    if (Chance(60))
        return AtLeastOne[Pick(0, 5)];
    return FormatFieldValue(1 + Pick(0, 2000) * 0.001);
}

// Thresholds are where the rules are: at and beyond 1 (which closes the table), at, near and
// past the neighbours (which clamps), and at or below 0.
std::string SoakRun::ThresholdText(int row) {
    const int kind = Pick(0, 99);
    if (kind < 25)
        return AtLeastOneText();
    if (kind < 60) {
        const int neighbour = std::clamp(row + (Chance(50) ? 1 : -1), 1, MaxRows);
        const double p = Row(engine(), neighbour).Threshold;
        return FormatFieldValue(Chance(40) ? p : p + Pick(-6, 6) * 0.0005);
    }
    if (kind < 85)
        return FormatFieldValue(Pick(0, 1000) * 0.001);
    static const char* const AtMostZero[] = {"0", "-0,5", ",", "-,", "+0", "0,0000001"};
    return AtMostZero[Pick(0, 5)];
}

void SoakRun::Type() {
    FieldId id = VisibleField();
    std::string text;
    const int rows = engine().RowCount;
    if (Chance(45)) {
        // The next-to-last threshold closes the table when it reaches 1; without a push that
        // way the table would mostly stay open at ten rows.
        if (rows >= 2 && Chance(30)) {
            id = ThresholdField(rows - 1);
            text = Chance(50) ? AtLeastOneText() : ThresholdText(rows - 1);
        } else {
            id = ThresholdField(Pick(1, std::min(rows, MaxRows - 1)));
            text = Chance(70) ? ThresholdText(RowOfField(id)) : FieldText();
        }
    } else {
        text = FieldText();
    }
    Log("type Edit" + std::to_string(id) + " \"" + Shown(text) + "\"");
    T_.Type(id, std::move(text));
}

void SoakRun::LoseFocus() {
    const FieldId id = Pick(1, 7 * engine().RowCount);
    Log("leave Edit" + std::to_string(id));
    form().Edit(id).LoseFocus();
}

void SoakRun::Spin() {
    const FieldId id = Pick(1, 7 * engine().RowCount);
    const bool up = Chance(50);
    Log("click UpDown" + std::to_string(id) + (up ? " up" : " down") + " at " +
        std::to_string(form().UpDown(id).Position()));
    form().UpDown(id).Click(up ? tk::SpinDirection::Up : tk::SpinDirection::Down);
}

void SoakRun::FineSpin() {
    const int row = Pick(1, std::min(engine().RowCount, MaxRows - 1));
    const bool up = Chance(50);
    Log("click fine spin of row " + std::to_string(row) + (up ? " up" : " down") + " at " +
        std::to_string(form().FineUpDown(row).Position()));
    form().FineUpDown(row).Click(up ? tk::SpinDirection::Up : tk::SpinDirection::Down);
}

void SoakRun::StripDown() {
    const StripState& strip = app().Strip;
    const int height = form().PaintBox2_Diap.Height();
    int y = Pick(-30, height + 30);
    // Mostly on a handle, or a drag would seldom begin.
    if (strip.Count >= 1 && Chance(75))
        y = strip.Handles[std::size_t(Pick(1, strip.Count))].Pos + 5 + Pick(-6, 6);
    const int x = Pick(-5, 20);
    const auto button = Chance(90) ? tk::MouseButton::Left : tk::MouseButton::Right;
    Log("strip press " + std::to_string(x) + "," + std::to_string(y));
    LastStripY_ = y;
    form().PaintBox2_Diap.MouseDown(button, x, y);
}

void SoakRun::StripMove() {
    const int height = form().PaintBox2_Diap.Height();
    const int kind = Pick(0, 9);
    int y = LastStripY_ + Pick(-15, 15);
    if (kind == 8)
        y = Pick(-10, height + 10);
    else if (kind == 9)
        y = Pick(-5000, height + 5000);
    const int x = Pick(-400, 400);
    Log("strip move " + std::to_string(x) + "," + std::to_string(y));
    if (app().Strip.Dragging)
        ++Result_.DragMoves;
    LastStripY_ = y;
    form().PaintBox2_Diap.MouseMove(x, y);
}

void SoakRun::StripUp() {
    const int height = form().PaintBox2_Diap.Height();
    const int y = Chance(70) ? LastStripY_ : Pick(-5000, height + 5000);
    Log("strip release at y " + std::to_string(y));
    form().PaintBox2_Diap.MouseUp(tk::MouseButton::Left, Pick(-400, 400), y);
}

// From a sliver to 4000 pixels; the largest sizes are rare, as every picture start clears the
// whole drawing area.
void SoakRun::Resize() {
    int w = Pick(300, 750), h = Pick(200, 500);
    const int kind = Pick(0, 99);
    if (kind < 12) {
        w = Pick(0, 120);
        h = Pick(0, 120);
    } else if (kind < 20) {
        w = Pick(900, 1600);
        h = Pick(300, 900);
    } else if (kind == 99) {
        w = 4000;
        h = Chance(20) ? 4000 : Pick(300, 900);
    }
    Log("resize " + std::to_string(w) + "x" + std::to_string(h));
    form().Window.UserResize(w, h);
}

void SoakRun::Variant() {
    const bool slightly = Chance(50);
    Log(std::string("vary ") + (slightly ? "one value" : "all coefficients"));
    (slightly ? form().RadioButton1 : form().RadioButton2).Click();
    form().Button_variant.Click();
}

void SoakRun::Colour() {
    std::optional<tk::Color> answer;
    const int kind = Pick(0, 99);
    if (kind < 45)
        answer = tk::Color(Random_() & 0xFFFFFF);
    else if (kind < 55)
        answer = engine().PointColor;
    else if (kind < 60)
        answer = tk::SystemColor::ButtonFace;
    Log(answer ? "colour dialog accepted " + std::to_string(*answer) : "colour dialog cancelled");
    T_.Dialogs.Answer(answer);
    form().Button_Color.Click();
}

std::string SoakRun::PointText() {
    const int kind = Pick(0, 99);
    if (kind < 90)
        // Small counts keep the pictures, and so the run, short.
        return std::to_string(int(std::exp(Pick(0, 9903) * 0.001)));
    if (kind < 95) {
        static const char* const Odd[] = {"",    "-",          "+12",         "0012", "0",  "-5",
                                          "1,5", "2147483648", "-2147483649", " 7",   "7 ", "abc"};
        return Odd[Pick(0, 11)];
    }
    static const char* const Large[] = {"100000000", "200000000", "99999999", "2147483647",
                                        "1000000"};
    return Large[Pick(0, 4)];
}

void SoakRun::PointCountText() {
    std::string text = PointText();
    Log("type Edit_Point \"" + text + "\"");
    form().Edit_Point.UserEdit(std::move(text));
}

void SoakRun::PointCountSpin() {
    // Leaning down from the larger counts, which take long to develop.
    const bool up = form().UpDown_Point.Position() > 130 ? Chance(25) : Chance(50);
    Log(std::string("click UpDown_Point ") + (up ? "up" : "down"));
    form().UpDown_Point.Click(up ? tk::SpinDirection::Up : tk::SpinDirection::Down);
}

// Esc, or F1: the help over the picture goes, or comes back.
void SoakRun::HelpKey(bool f1) {
    Log(f1 ? "F1" : "Esc");
    form().Window.PressChord(f1 ? Keys::Help : Keys::Cancel);
    ++Result_.Checks;
    if (const std::string fault = HelpFault(app(), f1); !fault.empty())
        Fault(fault, false);
}

// A change of look, then Ctrl+Z and Ctrl+Shift+Z: the look goes back and forth, the table stays.
void SoakRun::LookThenUndo() {
    if (HistoryRefused(app()))
        return;
    Log("settle, then a look, undo and redo");
    T_.Settle();
    const Look before = app().Look;
    const std::string table = FormatTableText(engine());
    LookChoice();
    T_.Settle();
    const Look after = app().Look;
    // A tone dialog cancelled changes nothing; a picture started meanwhile refuses the undo.
    if (after == before || HistoryRefused(app()))
        return;
    Log("press Ctrl+Z");
    form().Window.PressChord(Keys::Undo);
    T_.Settle();
    ++Result_.Checks;
    ++Result_.LookUndos;
    if (const std::string fault = LookUndoFault(app(), before, table); !fault.empty())
        return Fault(fault, false);
    if (HistoryRefused(app()))
        return;
    Log("press Ctrl+Shift+Z");
    form().Window.PressChord(Keys::Redo);
    T_.Settle();
    ++Result_.Checks;
    if (const std::string fault = LookUndoFault(app(), after, table); !fault.empty())
        Fault("redone: " + fault, false);
}

void SoakRun::DensityToggle() {
    Log("Ctrl+D: shading by density");
    form().Window.PressChord(Keys::Density);
}

// The look of the next pictures, chosen from the menu: a colouring, a palette, a smoothing (the
// finest the rarest, as its grids are the largest), "Плотность", a background, or the tone.
void SoakRun::LookChoice() {
    tk::PaintBox& area = form().PaintBox1_list;
    const auto choose = [&](std::string what, int id) {
        Log("look: " + what);
        area.ChooseMenuItem(id);
    };
    switch (Pick(0, 5)) {
    case 0: {
        const int colours = Pick(0, int(Colouring::Count) - 1);
        return choose("colouring " + std::to_string(colours),
                      int(MenuId::ColouringFirst) + colours);
    }
    case 1: {
        const int palette = Pick(0, int(Palettes().size()) - 1);
        return choose("palette " + std::to_string(palette), int(MenuId::PaletteFirst) + palette);
    }
    case 2: {
        const int cells = Chance(15) ? MostSmoothing : Pick(1, MostSmoothing - 1);
        return choose("smoothing " + std::to_string(cells), int(MenuId::SmoothingFirst) + cells);
    }
    case 3:
        return choose("density", int(MenuId::Density));
    case 4:
        return BackgroundChoice();
    default:
        return ToneChoice();
    }
}

// "Фон": the face, black, white, or the colour dialog's, confirmed or cancelled. The point
// colour's dialog keeps its colour, and the picture on screen takes the background at once.
void SoakRun::BackgroundChoice() {
    const int kind = Pick(0, int(Texts::BackgroundNames.size()) - 1);
    const tk::Color point_dialog = form().ColorDialog1.GetColor();
    const tk::Color before = app().Look.Background;
    std::optional<tk::Color> answer;
    if (kind + 1 == int(Texts::BackgroundNames.size())) {
        if (Chance(80))
            answer = Chance(20) ? tk::SystemColor::ButtonFace : tk::Color(Random_() & 0xFFFFFF);
        T_.Dialogs.Answer(answer);
        Log("look: background from the colour dialog, " +
            (answer ? std::to_string(*answer) : std::string("cancelled")));
    } else {
        Log("look: background " + std::string(Texts::BackgroundNames[std::size_t(kind)]));
    }
    // A change of look commits the edits waiting first, and in a continuous run the picture they
    // start may be followed by a varied one in a colour of its own: the point colour's dialog
    // then has that colour, never the background's.
    const bool continuous = app().Run.ContinuousOn;
    form().PaintBox1_list.ChooseMenuItem(int(MenuId::BackgroundFirst) + kind);
    ++Result_.Checks;
    const tk::Color point_after = form().ColorDialog1.GetColor();
    if (point_after != point_dialog && (!continuous || (answer && point_after == *answer)))
        Fault("the background's dialog changed the point colour's", false);
    const bool other = kind + 1 == int(Texts::BackgroundNames.size());
    if (other && !answer && app().Look.Background != before)
        Fault("a cancelled background dialog changed the background", false);
    if (other && answer && app().Look.Background != *answer)
        Fault("the background is not the colour the dialog gave", false);
    if (const std::string fault = ShownLookFault(app()); !fault.empty())
        Fault(fault, false);
}

// The tone dialog, opened from the menu: a few slider moves anywhere in their ranges, each shown
// at once, then "ОК" or Esc. A move never develops a point, a cancel brings back the tones as
// they were, and "ОК" keeps the last values the sliders showed.
void SoakRun::ToneChoice() {
    tk::ScriptedSliderDialogs& host = T_.SliderDialogs;
    const ToneSettings next_before = app().Look.Tone, shown_before = app().Screen.Look.Tone;
    const bool running = form().Timer3.Enabled();
    const int done_before = engine().PointsDone;
    // Greyed with neither the picture on screen nor the next ones toned, it has nothing to act
    // on, and opens nothing.
    const std::vector<tk::MenuItem> menu = form().PaintBox1_list.ContextMenu();
    const auto item = std::ranges::find(menu, int(MenuId::Tone), &tk::MenuItem::Id);
    const bool offered = item != menu.end() && item->Enabled;
    bool opened = false;
    host.Confirm = Chance(70);
    const int moves = Pick(1, 4);
    std::vector<double> shown(5);
    host.WhileOpen = [&](tk::SliderDialog& dialog) {
        opened = true;
        for (int m = 0; m < moves; ++m) {
            const int slider = Pick(0, int(shown.size()) - 1);
            const tk::Slider& range = dialog.SliderAt(slider);
            const double to = range.Min + (range.Max - range.Min) * Pick(0, 1000) / 1000.0;
            Log("tone: slider " + std::to_string(slider) + " to " + std::to_string(to));
            dialog.Move(slider, to);
        }
        for (std::size_t k = 0; k < shown.size(); ++k)
            shown[k] = dialog.Value(int(k));
        if (!running && engine().PointsDone != done_before)
            Fault("a tone move developed points");
    };
    Log(std::string("look: tone") + (offered ? "" : ", greyed") + ", then " +
        (host.Confirm ? "ОК" : "Esc"));
    form().PaintBox1_list.ChooseMenuItem(int(MenuId::Tone));
    host.WhileOpen = nullptr;
    ++Result_.Checks;
    if (opened != offered)
        Fault(offered ? "\"Тон…\" offered and did not open" : "a greyed \"Тон…\" opened", false);
    if (!offered) {
        if (app().Look.Tone != next_before || app().Screen.Look.Tone != shown_before)
            Fault("a greyed \"Тон…\" changed a tone", false);
        return;
    }
    const ToneSettings& tone = app().Look.Tone;
    if (!host.Confirm && (tone != next_before || app().Screen.Look.Tone != shown_before))
        Fault("a cancelled tone dialog left a tone changed");
    const auto slider = [&](ToneSlider which) { return shown[std::size_t(which)]; };
    if (host.Confirm &&
        (tone.Brightness != slider(ToneSlider::Brightness) ||
         tone.Gamma != slider(ToneSlider::Gamma) || tone.Vibrancy != slider(ToneSlider::Vibrancy) ||
         tone.Softness != slider(ToneSlider::Softness) ||
         tone.Falloff != slider(ToneSlider::Falloff)))
        Fault("the tone kept is not what the sliders showed");
    if (!(tone.Softness >= LeastSoftness && tone.Softness <= MostSoftness &&
          tone.Falloff >= LeastFalloff && tone.Falloff <= MostFalloff))
        Fault("a soft filter beyond the sliders' ranges");
    if (const std::string fault = ShownLookFault(app()); !fault.empty())
        Fault(fault, false);
}

void SoakRun::CollageToggle() {
    Log("Ctrl+M: the maps on the picture");
    form().Window.PressChord({.Key = 'M'});
}

// Mostly on a handle or inside a map drawn over the picture, or a drag would seldom begin.
void SoakRun::CollageDown() {
    const tk::PaintBox& area = form().PaintBox1_list;
    int x = Pick(-20, area.Width() + 20), y = Pick(-20, area.Height() + 20);
    const std::vector<tk::OverlayShape>& overlay = area.Overlay();
    if (!overlay.empty() && Chance(85)) {
        const tk::OverlayShape& shape = overlay[std::size_t(Pick(0, int(overlay.size()) - 1))];
        tk::OverlayPoint at = shape.Handles[std::size_t(Pick(0, 2))];
        if (Chance(40)) {
            // The middle of the parallelogram.
            at.X = (shape.Outline[0].X + shape.Outline[2].X) / 2;
            at.Y = (shape.Outline[0].Y + shape.Outline[2].Y) / 2;
        }
        x = int(std::floor(at.X)) + Pick(-3, 3);
        y = int(std::floor(at.Y)) + Pick(-3, 3);
    }
    // The middle button pans.
    const int which = Pick(1, 100);
    const auto button = which <= 80   ? tk::MouseButton::Left
                        : which <= 90 ? tk::MouseButton::Middle
                                      : tk::MouseButton::Right;
    Log(std::string(button == tk::MouseButton::Middle ? "picture middle press "
                                                      : "picture press ") +
        std::to_string(x) + "," + std::to_string(y));
    LastCollageX_ = x;
    LastCollageY_ = y;
    LastButton_ = button;
    form().PaintBox1_list.MouseDown(button, x, y);
}

void SoakRun::CollageMove() {
    int x = LastCollageX_ + Pick(-25, 25), y = LastCollageY_ + Pick(-25, 25);
    if (Chance(5)) {
        x = Pick(-5000, 5000);
        y = Pick(-5000, 5000);
    }
    Log("picture move " + std::to_string(x) + "," + std::to_string(y));
    if (app().Collage.Dragging)
        ++Result_.CollageMoves;
    LastCollageX_ = x;
    LastCollageY_ = y;
    form().PaintBox1_list.MouseMove(x, y);
}

void SoakRun::CollageUp() {
    const tk::MouseButton button =
        LastButton_ == tk::MouseButton::Middle ? tk::MouseButton::Middle : tk::MouseButton::Left;
    Log(std::string(button == tk::MouseButton::Middle ? "picture middle release "
                                                      : "picture release ") +
        std::to_string(LastCollageX_) + "," + std::to_string(LastCollageY_));
    form().PaintBox1_list.MouseUp(button, LastCollageX_, LastCollageY_);
}

// A few notches at a time, now and then a turn that runs into the zoom's limits.
void SoakRun::Wheel() {
    const tk::PaintBox& area = form().PaintBox1_list;
    const int notches = Chance(5) ? Pick(-80, 80) : Pick(-3, 3);
    const int x = Pick(0, area.Width()), y = Pick(0, area.Height());
    Log("wheel " + std::to_string(notches) + " at " + std::to_string(x) + "," + std::to_string(y));
    form().PaintBox1_list.Wheel(notches, x, y);
}

// +, -, Home, and Space pressed or let go, on the drawing area.
void SoakRun::ViewKey() {
    static const char* const Names[] = {"+", "-", "Home", "Space down", "Space up"};
    const int key = Pick(0, 4);
    Log(std::string("picture key ") + Names[key]);
    tk::PaintBox& area = form().PaintBox1_list;
    switch (key) {
    case 0:
        area.KeyDown(tk::BoxKey::ZoomIn, false);
        break;
    case 1:
        area.KeyDown(tk::BoxKey::ZoomOut, false);
        break;
    case 2:
        area.KeyDown(tk::BoxKey::Home, false);
        break;
    case 3:
        area.KeyDown(tk::BoxKey::Space, false);
        break;
    default:
        area.KeyUp(tk::BoxKey::Space);
        break;
    }
}

// A finished picture on screen that nothing else draws over: the edits waiting are committed
// and a "Проявить" picture in progress is stopped. False where there is none such, in a run or
// without a picture.
bool SoakRun::SettleAtAPicture() {
    const tk::PaintBox& area = form().PaintBox1_list;
    if (app().Run.ContinuousOn || app().Run.ContinuousRunning)
        return false;
    Log("settle, and stop a picture in progress");
    T_.Settle();
    if (form().Button1_Start.Caption() == Texts::Stop) {
        form().Button1_Start.Click();
        T_.Clock.RunUntil([&] { return !form().Timer3.Enabled(); }, FinishTicks);
    }
    return area.Visible() && app().Screen.Finished && !form().Timer3.Enabled() &&
           !app().Run.ContinuousOn && !app().Run.ContinuousRunning && Drained(app()) &&
           !ViewChangePending(app()) && !app().View.Panning && !CollageHasWork(app()) &&
           !app().Collage.Dragging && area.Canvas().SamePixels(app().BackBuffer);
}

// A few notches of the wheel and a few milliseconds, less than the pointer's rest: the previews
// of the new view stand on the drawing area. False where the zoom refused every notch.
bool SoakRun::ZoomIntoARest() {
    Log("a zoom's first notches");
    Wheel();
    if (!ViewChangePending(app()))
        return false;
    const int ms = Pick(1, 200);
    Log("advance " + std::to_string(ms) + " ms, within the rest");
    T_.Advance(ms);
    return ViewChangePending(app());
}

// Undo, redo, a paste or an example while a zoom's previews stand on the drawing area gives the
// zoom up and starts no picture: once the program rests, the drawing area shows the picture it
// showed before the wheel, on the screen and in the back buffer.
void SoakRun::ZoomGivenUp() {
    if (!SettleAtAPicture())
        return;
    const tk::Raster before = app().BackBuffer;
    const tk::Color background_before = app().Screen.Look.Background;
    const std::int64_t started = app().Screen.Start.RenderStartClock;
    if (!ZoomIntoARest())
        return;
    const int kind = Pick(0, 3);
    // The table as copied, which a paste takes unless the fields hold values no text may carry.
    const std::string table = FormatTableText(engine(), app().Look);
    const EngineState drew = engine();
    bool stepped = false; // undo or redo, which may take back a change of look alone
    if (kind == 0 && app().History.CanUndo()) {
        stepped = true;
        Log("press Ctrl+Z in the zoom's rest");
        form().Window.PressChord(Keys::Undo);
    } else if (kind == 1 && app().History.CanRedo()) {
        stepped = true;
        Log("press Ctrl+Y in the zoom's rest");
        form().Window.PressChord(Keys::RedoToo);
    } else if (kind <= 2 && ParseTableText(table).Table) {
        Log("press Ctrl+V with the table in the zoom's rest");
        T_.Clipboard.SetText(table);
        form().Window.PressChord(Keys::Paste);
    } else {
        const int example = Pick(0, ExampleCount - 1);
        Log("example " + std::to_string(example) + " in the zoom's rest");
        form().PaintBox1_list.ChooseMenuItem(ExampleMenuId(example));
    }
    ++Result_.ZoomsGivenUp;
    // A step of the look alone leaves the table, and the zoom goes on to its picture in the look
    // the step brings back; one that changes the table gives the zoom up at once.
    if (stepped && ViewChangePending(app())) {
        Log("the step was the look's alone: the zoom goes on");
        T_.Clock.RunUntil([&] { return Drained(app()); }, FinishTicks);
        ++Result_.Checks;
        if (engine().Table != drew.Table || engine().RowCount != drew.RowCount ||
            engine().PointCount != drew.PointCount || engine().PointColor != drew.PointColor)
            Fault("a step that changed the table left the zoom in its rest", false);
        return;
    }
    T_.Clock.RunUntil([&] { return Drained(app()) && !ViewChangePending(app()); }, FinishTicks);
    ++Result_.Checks;
    // A table of more rows makes the window taller, and a resize keeps a picture at the top-left
    // on its background. A step undone or redone may bring another background, which the
    // picture put back shows at once: its pixels of the old one take the new.
    const tk::PaintBox& area = form().PaintBox1_list;
    const tk::Color background = app().Screen.Look.Background;
    tk::Raster expected(area.Width(), area.Height());
    expected.Fill(background);
    for (int y = 0; y < std::min(before.Height(), expected.Height()); ++y)
        for (int x = 0; x < std::min(before.Width(), expected.Width()); ++x) {
            const tk::Color pixel = before.GetPixel(x, y);
            expected.SetPixel(x, y, pixel == background_before ? background : pixel);
        }
    if (ViewChangePending(app()) || app().View.Zoomed)
        Fault("a zoom not given up by a table changed in its rest", false);
    else if (form().Timer3.Enabled() || app().Screen.Start.RenderStartClock != started)
        Fault("a table changed in a zoom's rest started a picture", false);
    else if (!app().BackBuffer.SamePixels(expected) || !area.Canvas().SamePixels(expected))
        Fault("a zoom given up left the drawing area other than the picture on screen", false);
}

// "Проявить" while a zoom's previews stand on the drawing area starts the picture of the new
// view, and it is the only one: once it has ended, left alone or stopped, nothing more is drawn
// over it and no second picture follows the pointer's rest.
void SoakRun::ZoomDeveloped() {
    if (!SettleAtAPicture() || !ZoomIntoARest() ||
        form().Button1_Start.Caption() != Texts::Develop || !form().Button1_Start.Enabled())
        return;
    Log("click Проявить in the zoom's rest");
    form().Button1_Start.Click();
    ++Result_.ZoomsDeveloped;
    ++Result_.Checks;
    if (ViewChangePending(app()))
        Fault("a picture started in a zoom's rest left the zoom waiting for another", false);
    // A picture that may iterate longer than a pause would wait for is stopped.
    if (engine().PointCount > LongestZoomLeftAlone) {
        T_.Advance(Pick(1, 30));
        Log("click " + form().Button1_Start.Caption());
        if (form().Button1_Start.Caption() == Texts::Stop)
            form().Button1_Start.Click();
    }
    if (!FinishesAlone())
        return;
    const tk::Raster shown = app().BackBuffer;
    const std::int64_t started = app().Screen.Start.RenderStartClock;
    Log("advance 400 ms, past the pointer's rest");
    T_.Advance(400);
    ++Result_.Checks;
    if (form().Timer3.Enabled() || app().Screen.Start.RenderStartClock != started)
        Fault("a second picture followed one started in a zoom's rest", false);
    else if (!app().BackBuffer.SamePixels(shown) ||
             !form().PaintBox1_list.Canvas().SamePixels(shown))
        Fault("something was drawn over a picture started in a zoom's rest", false);
}

// Many notches of the wheel at a lit pixel of the picture on screen, in bursts with now and then
// a short pan or Home between them: the zoom goes deep into the fractal itself, where a view from
// 16 times the fit's scale on is drawn from its words. Once the pointer rests, the deep view's
// picture is left to end or stopped; one that ends by itself ends at its count or its limit, and
// in a look without a grid the drawing area shows the picture the engine alone develops from the
// picture's record.
void SoakRun::DeepZoom() {
    // Most tables a soak types do not contract, and their deep views fill as closer in: often
    // the zoom goes into one of the examples, whose maps all do.
    if (Chance(60) && !app().Run.ContinuousOn) {
        const int example = Pick(0, ExampleCount - 1);
        Log("example " + std::to_string(example));
        form().PaintBox1_list.ChooseMenuItem(ExampleMenuId(example));
        T_.Settle();
        if (!form().Timer3.Enabled() && form().Button1_Start.Caption() == Texts::Develop &&
            form().Button1_Start.Enabled()) {
            Log("click " + form().Button1_Start.Caption());
            form().Button1_Start.Click();
        }
        if (form().Timer3.Enabled() && MostPoints() <= LongestPictureLeftAlone)
            FinishesAlone();
    }
    if (!SettleAtAPicture())
        return;
    tk::PaintBox& area = form().PaintBox1_list;
    // The chaos game's point, a point of the fractal after a picture of a table that contracts:
    // each burst of notches is at the pixel it lies in, so that the view closes in on the
    // fractal however deep it goes, where notches at one pixel would soon leave it.
    const PlanePoint point{engine().CurX, engine().CurY};
    const std::int64_t earlier = app().Screen.Start.RenderStartClock;
    Log("deep zoom at " + std::to_string(point.X) + "," + std::to_string(point.Y));
    for (int bursts = Pick(1, 8); bursts > 0; --bursts) {
        const PlanePoint at = ToCanvas(ShownView(app()), point);
        if (!(at.X >= 0 && at.X < area.Width() && at.Y >= 0 && at.Y < area.Height()))
            break;
        const int x = int(std::floor(at.X)), y = int(std::floor(at.Y));
        const int notches = Pick(1, 12);
        Log("wheel " + std::to_string(notches) + " at " + std::to_string(x) + "," +
            std::to_string(y));
        area.Wheel(notches, x, y);
        const int ms = Pick(1, 60);
        Log("advance " + std::to_string(ms) + " ms");
        T_.Advance(ms);
        if (Chance(10)) {
            const int dx = Pick(-20, 20), dy = Pick(-20, 20);
            Log("pan by " + std::to_string(dx) + "," + std::to_string(dy) + " from " +
                std::to_string(x) + "," + std::to_string(y));
            area.MouseDown(tk::MouseButton::Middle, x, y);
            area.MouseMove(x + dx, y + dy);
            area.MouseUp(tk::MouseButton::Middle, x + dx, y + dy);
        } else if (Chance(3)) {
            Log("picture key Home");
            area.KeyDown(tk::BoxKey::Home, false);
        }
    }
    Log("advance 300 ms: the pointer rests");
    T_.Advance(300);
    T_.Clock.RunUntil([&] { return Drained(app()) && !ViewChangePending(app()); }, FinishTicks);
    bool stopped = false;
    if (form().Timer3.Enabled()) {
        if (engine().PointCount > LongestZoomLeftAlone) {
            T_.Advance(Pick(1, 30));
            Log("click " + form().Button1_Start.Caption());
            stopped = form().Button1_Start.Caption() == Texts::Stop;
            if (stopped)
                form().Button1_Start.Click();
        }
        if (!FinishesAlone())
            return;
    }
    // Only a picture of the zoomed view started after the notches, whichever way it ended.
    if (app().Screen.Start.RenderStartClock == earlier || !app().Screen.Start.FillsView)
        return;
    CountDeepPicture();
    if (stopped)
        return;
    ++Result_.Checks;
    const EngineState& start = app().Screen.Start;
    const EngineState& end = engine();
    if (end.PointsDone < end.PointCount && end.PointsIterated < MostIterations(end.PointCount))
        Fault("a zoomed view's picture ended short of its count and its limit", false);
    if (NeedsGrid(app().Screen.Look) || !app().Screen.Finished ||
        !area.Canvas().SamePixels(app().BackBuffer))
        return;
    Developed alone = Fresh(start, area.Width(), area.Height(), app().Screen.Look);
    alone.Screen.Fill(app().Screen.Look.Background);
    alone.Back.Fill(app().Screen.Look.Background);
    DevelopRest(alone.Engine, alone.On());
    ++Result_.Checks;
    if (!area.Canvas().SamePixels(alone.Screen))
        Fault("a zoomed view's picture is not the one its record develops", false);
    Result_.DeepPicturesCompared += DeepEnough(start) && WordsInUse(alone.Engine);
}

void SoakRun::CountDeepPicture() {
    if (DeepEnough(app().Screen.Start))
        ++(WordsInUse(engine()) ? Result_.DeepPictures : Result_.DeepFallbacks);
}

void SoakRun::CollageKey() {
    static const char* const Names[] = {"Left", "Right", "Up", "Down", "Tab", "Shift+Tab"};
    const int key = Pick(0, 5);
    const bool shift = key != 4 && Chance(30);
    Log(std::string("picture key ") + (shift && key < 4 ? "Shift+" : "") + Names[key]);
    const tk::BoxKey box_key = key == 5 ? tk::BoxKey::BackTab : tk::BoxKey(key);
    if (form().PaintBox1_list.KeyDown(box_key, shift) && key < 4)
        ++Result_.KeyMoves;
}

void SoakRun::Advance() {
    const int ms = Chance(70) ? Pick(1, 20) : Pick(1, 200);
    Log("advance " + std::to_string(ms) + " ms");
    T_.Advance(ms);
}

void SoakRun::UndoOrRedo() {
    const bool undo = Chance(60);
    Log(undo ? "press Ctrl+Z" : "press Ctrl+Shift+Z");
    form().Window.PressChord(undo ? Keys::Undo : Keys::Redo);
}

// A step undone and done again gives back the table it left, as the user reads it.
void SoakRun::UndoThenRedo() {
    if (HistoryRefused(app()) || !app().History.CanUndo())
        return;
    Log("settle, then undo and redo");
    T_.Settle();
    // The table and the whole look of the next pictures, as the user reads them.
    const auto state = [&] {
        const Look& look = app().Look;
        return FormatTableText(engine(), look) + "Плотность " + std::to_string(look.Density) +
               ", сглаживание " + std::to_string(look.Smoothing) + "\n";
    };
    const std::string before = state();
    const auto steps = [&] {
        return " (" + std::to_string(app().History.UndoSteps()) + " back, " +
               std::to_string(app().History.RedoSteps()) + " ahead)";
    };
    std::string story = steps();
    form().Window.PressChord(Keys::Undo);
    T_.Settle();
    story += steps() + "\n" + state();
    form().Window.PressChord(Keys::Redo);
    T_.Settle();
    story += steps();
    ++Result_.Checks;
    const std::string after = state();
    if (after != before)
        Fault("undo then redo did not give the table back:\n" + before + "---\n" + after +
                  "--- undone" + story,
              false);
}

// The user's last copy is what the clipboard holds: a big copy under way gives way to it. Its
// text is the record's of the picture copied, with the table that picture started with,
// whatever the fields hold since (the fields' before the first picture).
void SoakRun::Copy() {
    Log("press Ctrl+C");
    form().Window.PressChord(Keys::Copy);
    ++Result_.Checks;
    // A picture started but not yet at its first tick is still to take its table.
    const bool known = DrawnKnown_ && !(form().Timer3.Enabled() && engine().PointsIterated == 1);
    if (app().BigCopy.Factor != 0)
        Fault("a big copy still under way after Ctrl+C", false);
    else if (const std::string fault = CopyFault(app(), known ? &Drawn_ : nullptr); !fault.empty())
        Fault(fault, false);
    Result_.PictureCopies += known && form().PaintBox1_list.Visible();
}

// The clipboard's encoding held up or let go, and the memory a big copy may take cut short
// or given back.
void SoakRun::ClipboardPressure() {
    switch (Pick(0, 2)) {
    case 0:
        T_.Clipboard.HoldLargeItems = !T_.Clipboard.HoldLargeItems;
        Log(T_.Clipboard.HoldLargeItems ? "the clipboard encodes slowly" : "it encodes at once");
        break;
    case 1:
        Log("the clipboard's encoding ends");
        T_.Clipboard.FinishLargeItem();
        break;
    default: {
        const std::size_t bytes =
            Chance(50) ? std::numeric_limits<std::size_t>::max() : std::size_t(Pick(0, 64)) << 20;
        T_.Platform.LargestBitmapBytes = bytes;
        Log("a bitmap may take " + std::to_string(bytes) + " bytes");
        break;
    }
    }
}

// The table as copied, now and then with a value changed; written with decimal points; an
// entry of the .ifs form other programs write; or any of these damaged.
std::string SoakRun::TableTextToPaste() {
    std::string text = FormatTableText(engine(), app().Look);
    const int kind = Pick(0, 99);
    if (kind < 15) {
        std::replace(text.begin(), text.end(), ',', '.');
    } else if (kind < 35) {
        text = Chance(50) ? "Soak {; a comment\n" : "";
        for (int row = Pick(1, 11); row > 0; --row) {
            for (int k = 0; k < 6; ++k)
                text += FormatFieldValue(Pick(-1000, 1000) * 0.001) + (Chance(50) ? " " : "\t");
            if (Chance(80))
                text += std::to_string(Pick(0, 100)) + ".0";
            text += '\n';
        }
        std::replace(text.begin(), text.end(), ',', '.');
        if (Chance(90))
            text += "}\n";
    } else if (kind < 40) {
        text.clear();
        for (int i = Pick(0, 200); i > 0; --i)
            text += char(Pick(1, 255));
    }
    // Damaged: a byte changed, cut short, or a line doubled.
    if (Chance(30) && !text.empty()) {
        const std::size_t at = std::size_t(Pick(0, int(text.size()) - 1));
        const int damage = Pick(0, 2);
        if (damage == 0)
            text[at] = char(Pick(1, 255));
        else if (damage == 1)
            text.resize(at);
        else
            text.insert(at, text.substr(at, text.find('\n', at) - at));
    }
    return text;
}

// A paste the parser refuses changes nothing at all.
void SoakRun::Paste() {
    const std::string text = TableTextToPaste();
    T_.Clipboard.SetText(text);
    const bool refused = !ParseTableText(text).Table;
    Log(std::string("press Ctrl+V with ") + (refused ? "a refused" : "a") + " text \"" +
        Shown(text) + "\"");
    const TableSnapshot before = SnapshotOf(engine(), app().Look);
    const int queued = app().Queue.Length();
    form().Window.PressChord(Keys::Paste);
    if (!refused)
        return;
    ++Result_.Checks;
    if (!(SnapshotOf(engine(), app().Look) == before) || app().Queue.Length() != queued)
        Fault("a refused paste changed the table or queued fields", false);
}

// Any enabled item of the drawing area's context menu, in a submenu too.
void SoakRun::MenuItem() {
    std::vector<const tk::MenuItem*> leaves;
    const std::vector<tk::MenuItem> items = form().PaintBox1_list.ContextMenu();
    const auto collect = [&](const auto& self, const std::vector<tk::MenuItem>& level) -> void {
        for (const tk::MenuItem& item : level) {
            if (!item.Enabled)
                continue;
            if (item.Children.empty())
                leaves.push_back(&item);
            else
                self(self, item.Children);
        }
    };
    collect(collect, items);
    GreyedItemsSayWhy(items);
    if (leaves.empty())
        return;
    const tk::MenuItem& chosen = *leaves[std::size_t(Pick(0, int(leaves.size()) - 1))];
    Log("menu item \"" + chosen.Text + "\"");
    const int notes = form().Window.NotesShown();
    form().PaintBox1_list.ChooseMenuItem(chosen.Id);
    // A big copy offered starts, or says why it cannot: a click that does nothing is a fault.
    if (chosen.Id > int(MenuId::BigCopyFirst) && chosen.Id < int(MenuId::ColouringFirst)) {
        ++Result_.Checks;
        if (app().BigCopy.Factor == 0 && form().Window.NotesShown() == notes)
            Fault("a big copy the menu offered did nothing", false);
    }
}

// A size of big copy greyed while a copy could start, and a greyed "Тон…", say why.
void SoakRun::GreyedItemsSayWhy(const std::vector<tk::MenuItem>& items) {
    const bool copy_could_start = app().Screen.Started && app().BigCopy.Factor == 0 &&
                                  !form().Timer3.Enabled() && form().PaintBox1_list.Visible();
    for (const tk::MenuItem& item : items) {
        ++Result_.Checks;
        if (item.Id == int(MenuId::Tone) && !item.Enabled && item.Tip.empty())
            Fault("\"Тон…\" greyed without its reason", false);
        if (item.Text != Texts::MenuBigCopy || !copy_could_start)
            continue;
        for (const tk::MenuItem& size : item.Children)
            if (!size.Enabled && size.Tip.empty())
                Fault("a size of big copy greyed without its reason: " + size.Text, false);
    }
}

enum class Act {
    Type,
    LoseFocus,
    Spin,
    FineSpin,
    StripDown,
    StripMove,
    StripUp,
    Resize,
    Start,
    Variant,
    Continuous,
    Trace,
    Colour,
    PointText,
    PointSpin,
    Advance,
    FireNext,
    UndoOrRedo,
    UndoThenRedo,
    Copy,
    ClipboardPressure,
    Paste,
    MenuItem,
    CollageToggle,
    DensityToggle,
    LookChoice,
    Escape,
    HelpKey,
    LookThenUndo,
    CollageDown,
    CollageMove,
    CollageUp,
    CollageKey,
    Wheel,
    ViewKey,
    ZoomGivenUp,
    ZoomDeveloped,
    DeepZoom,
};

void SoakRun::OneAction() {
    Form1& f = form();
    // Stopping a continuous run is likelier than starting one, so that most of the run is
    // spent outside it: inside it every millisecond or two starts a new picture.
    const int continuous = app().Run.ContinuousOn ? 80 : 6;
    // A window far larger than the screen is soon made smaller again.
    const int resize = std::max(f.Window.Width(), f.Window.Height()) > 2000 ? 150 : 30;
    const struct {
        Act Kind;
        int Weight;
    } actions[] = {
        {Act::Type, 190},
        {Act::LoseFocus, 50},
        {Act::Spin, 120},
        {Act::FineSpin, 60},
        {Act::StripDown, 30},
        {Act::StripMove, 80},
        {Act::StripUp, 25},
        {Act::Resize, resize},
        {Act::Start, 25},
        {Act::Variant, 25},
        {Act::Continuous, continuous},
        {Act::Trace, 15},
        {Act::Colour, 10},
        {Act::PointText, 25},
        {Act::PointSpin, 20},
        {Act::Advance, 250},
        {Act::FireNext, 30},
        {Act::UndoOrRedo, 25},
        {Act::UndoThenRedo, 4},
        {Act::Copy, 4},
        {Act::ClipboardPressure, 3},
        {Act::Paste, 15},
        {Act::MenuItem, 15},
        {Act::CollageToggle, 8},
        {Act::DensityToggle, 4},
        {Act::LookChoice, 8},
        {Act::Escape, 3},
        {Act::HelpKey, 3},
        {Act::LookThenUndo, 4},
        {Act::CollageDown, 30},
        {Act::CollageMove, 80},
        {Act::CollageUp, 15},
        {Act::CollageKey, 40},
        {Act::Wheel, 20},
        {Act::ViewKey, 12},
        {Act::ZoomGivenUp, 6},
        {Act::ZoomDeveloped, 4},
        {Act::DeepZoom, 6},
    };
    int total = 0;
    for (const auto& a : actions)
        total += a.Weight;
    int pick = Pick(0, total - 1);
    std::size_t k = 0;
    while (pick >= actions[k].Weight)
        pick -= actions[k++].Weight;

    switch (actions[k].Kind) {
    case Act::Type:
        return Type();
    case Act::LoseFocus:
        return LoseFocus();
    case Act::Spin:
        return Spin();
    case Act::FineSpin:
        return FineSpin();
    case Act::StripDown:
        return StripDown();
    case Act::StripMove:
        return StripMove();
    case Act::StripUp:
        return StripUp();
    case Act::Resize:
        return Resize();
    case Act::Start:
        Log("click " + f.Button1_Start.Caption());
        return f.Button1_Start.Click();
    case Act::Variant:
        return Variant();
    case Act::Continuous:
        Log("click " + f.Button_povtor.Caption());
        return f.Button_povtor.Click();
    case Act::Trace:
        if (Chance(50)) {
            Log("click trace on");
            return f.BitBtn_sled_true.Click();
        }
        Log("click trace off");
        return f.BitBtn_sled_false.Click();
    case Act::Colour:
        return Colour();
    case Act::PointText:
        return PointCountText();
    case Act::PointSpin:
        return PointCountSpin();
    case Act::Advance:
        return Advance();
    case Act::FireNext:
        Log("fire the next timer tick");
        T_.Clock.FireNext();
        return;
    case Act::UndoOrRedo:
        return UndoOrRedo();
    case Act::UndoThenRedo:
        return UndoThenRedo();
    case Act::Copy:
        return Copy();
    case Act::ClipboardPressure:
        return ClipboardPressure();
    case Act::Paste:
        return Paste();
    case Act::MenuItem:
        return MenuItem();
    case Act::CollageToggle:
        return CollageToggle();
    case Act::DensityToggle:
        return DensityToggle();
    case Act::LookChoice:
        return LookChoice();
    case Act::Escape:
        return HelpKey(false);
    case Act::HelpKey:
        return HelpKey(true);
    case Act::LookThenUndo:
        return LookThenUndo();
    case Act::CollageDown:
        return CollageDown();
    case Act::CollageMove:
        return CollageMove();
    case Act::CollageUp:
        return CollageUp();
    case Act::CollageKey:
        return CollageKey();
    case Act::Wheel:
        return Wheel();
    case Act::ViewKey:
        return ViewKey();
    case Act::ZoomGivenUp:
        return ZoomGivenUp();
    case Act::ZoomDeveloped:
        return ZoomDeveloped();
    case Act::DeepZoom:
        return DeepZoom();
    }
}

SoakResult SoakRun::Run() {
    // Every drain is judged at once, inside the tick that made it.
    tk::Timer& timer2 = form().Timer2;
    timer2.OnTimer = [this, tick = timer2.OnTimer] {
        // A preview that develops in this tick draws over the picture on screen, also one that
        // starts in the tick that gives it work (a drain under a drag of a map) and one of a
        // single point, which moves neither its generator nor its count.
        struct PreviewSeen {
            TableSnapshot Collage, View;
            std::uint64_t CollageRandom, ViewRandom;
            long long CollageIterated, ViewIterated;
            bool operator==(const PreviewSeen&) const = default;
        };
        const auto previews = [&] {
            const EngineState& c = app().Collage.Preview.Engine;
            const EngineState& v = app().View.Preview.Engine;
            return PreviewSeen{.Collage = SnapshotOf(c, Look()),
                               .View = SnapshotOf(v, Look()),
                               .CollageRandom = c.Generator.State,
                               .ViewRandom = v.Generator.State,
                               .CollageIterated = (long long)c.PointsIterated,
                               .ViewIterated = (long long)v.PointsIterated};
        };
        const PreviewSeen previews_before = previews();
        const bool preview_work = CollageHasWork(app()) || ViewHasWork(app());
        tick();
        if (preview_work || !(previews() == previews_before))
            DrawnKnown_ = false;
        if (Drained(app())) {
            ++Result_.Drains;
            CheckDrained();
        }
    };
    // Every renderer tick too: the point, the bounds and the warning change there. The edit
    // timer sleeps while it has no work, so its ticks alone would leave a picture unjudged.
    tk::Timer& timer3 = form().Timer3;
    timer3.OnTimer = [this, tick = timer3.OnTimer] {
        const bool waiting = app().Run.CommitPending;
        const bool fills = engine().FillsView;
        // The picture's first tick, its table committed and its view settled: what drew it.
        const bool unstarted = !waiting && engine().PointsIterated == 1;
        const bool first = unstarted && engine().PointsDone == 1;
        const TableSnapshot at_first = SnapshotOf(engine(), Look());
        tick();
        if (first) {
            Drawn_ = at_first;
            DrawnKnown_ = true;
        } else if (unstarted) {
            DrawnKnown_ = false; // stopped before its first point
        }
        if (!waiting && !form().Timer3.Enabled()) {
            ++Result_.PicturesFinished;
            Result_.GridPicturesFinished += NeedsGrid(app().Screen.Look);
            Result_.FilledPictures += fills;
        }
        ++Result_.Checks;
        for (const std::string& fault :
             {NonFiniteFault(engine()), OverflowLabelFault(app()), LookFault(app()),
              BigCopyFault(app()), ViewFault(app()), FillEndFault(app()), FlightFault(app())})
            if (!fault.empty())
                Fault(fault);
    };
    // While the colour dialog is open, the timers go on ticking now and then.
    T_.Dialogs.WhileOpen = [this] {
        if (Chance(30))
            T_.Advance(Pick(1, 50));
    };
    T_.Settle();
    // Chunks as on a slow machine, so that a picture takes several ticks.
    engine().ChunkSize = 5000;
    // Every picture of more than a few thousand points goes through two workers, whatever the
    // machine, so that every action also meets a picture developed ahead on other threads.
    app().Parallel.Config.Workers = 2;
    app().Parallel.Config.LeastStretch = 1000;
    app().Parallel.Config.LeastPicture = 2000;
    form().Edit_Point.UserEdit("5000");
    CheckAfterAction();

    const long long early = std::max(1LL, Config_.Actions / 10);
    for (Action_ = 1; Action_ <= Config_.Actions; ++Action_) {
        OneAction();
        ++Result_.Actions;
        CheckAfterAction();
        if (Action_ % Config_.PausePeriod == 0)
            Pause();
        if (Action_ == early)
            Result_.MemoryEarly = MeasureHeap();
    }
    Result_.MemoryLate = MeasureHeap();
    Result_.StretchesTaken = app().Parallel.Counts().Taken;
    Result_.StretchesRedrawn = app().Parallel.Counts().Redrawn;
    ++Result_.Checks;
    if (Result_.MemoryLate - Result_.MemoryEarly > Config_.MemoryTolerance)
        Fault("the heap grew by " + std::to_string(Result_.MemoryLate - Result_.MemoryEarly) +
              " bytes");
    return Result_;
}

} // namespace

SoakResult RunSoak(const SoakConfig& config) {
    // The run holds a whole program, too large for the stack.
    auto run = std::make_unique<SoakRun>(config);
    return run->Run();
}

void Accumulate(SoakResult& total, const SoakResult& run) {
    total.Actions += run.Actions;
    total.Checks += run.Checks;
    total.Faults += run.Faults;
    total.Reports.insert(total.Reports.end(), run.Reports.begin(), run.Reports.end());
    total.MemoryEarly += run.MemoryEarly;
    total.MemoryLate += run.MemoryLate;
    total.Drains += run.Drains;
    total.PicturesFinished += run.PicturesFinished;
    total.GridPicturesFinished += run.GridPicturesFinished;
    total.DragMoves += run.DragMoves;
    total.CollageMoves += run.CollageMoves;
    total.KeyMoves += run.KeyMoves;
    total.FilledPictures += run.FilledPictures;
    total.ZoomsGivenUp += run.ZoomsGivenUp;
    total.ZoomsDeveloped += run.ZoomsDeveloped;
    total.DeepPictures += run.DeepPictures;
    total.DeepFallbacks += run.DeepFallbacks;
    total.DeepPicturesCompared += run.DeepPicturesCompared;
    total.ClampedDrains += run.ClampedDrains;
    total.PictureCopies += run.PictureCopies;
    total.LookUndos += run.LookUndos;
    total.StretchesTaken += run.StretchesTaken;
    total.StretchesRedrawn += run.StretchesRedrawn;
    total.RowCountsSeen |= run.RowCountsSeen;
}

std::string SoakLine(const SoakResult& result) {
    return "soak: " + std::to_string(result.Actions) + " actions, " +
           std::to_string(result.Checks) + " invariant checks, " + std::to_string(result.Faults) +
           " faults";
}

std::string CoverageLine(const SoakResult& result) {
    std::string rows;
    for (int r = 1; r <= MaxRows; ++r)
        if (result.RowCountsSeen & (1u << r))
            rows += (rows.empty() ? "" : ",") + std::to_string(r);
    return "covered: " + std::to_string(result.Drains) + " drains, " +
           std::to_string(result.PicturesFinished) + " pictures finished (" +
           std::to_string(result.GridPicturesFinished) + " in a grid, " +
           std::to_string(result.FilledPictures) + " filling a zoomed view), " +
           std::to_string(result.DragMoves) + " drag moves, " +
           std::to_string(result.CollageMoves) + " moves dragging a map, " +
           std::to_string(result.KeyMoves) + " key moves of a map, " +
           std::to_string(result.ZoomsGivenUp) + " zooms given up and " +
           std::to_string(result.ZoomsDeveloped) + " developed in their rest, " +
           std::to_string(result.DeepPictures) + " deep views drawn from their words (" +
           std::to_string(result.DeepPicturesCompared) + " compared with the engine's) and " +
           std::to_string(result.DeepFallbacks) + " filled without, " +
           std::to_string(result.ClampedDrains) + " drains with a clamp, " +
           std::to_string(result.PictureCopies) + " copies checked against their picture, " +
           std::to_string(result.LookUndos) + " changes of look undone, " +
           std::to_string(result.StretchesTaken) + " stretches taken from workers and " +
           std::to_string(result.StretchesRedrawn) + " drawn again, RowCount " + rows;
}
