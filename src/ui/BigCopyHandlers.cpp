// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BigCopy.h"
#include "engine/Look.h"
#include "engine/NumberText.h"
#include "engine/Picture.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<int, 3> Factors = {2, 4, 8};

// A tick develops the copy in slices until it has worked this long, so that the window goes
// on answering: a large bitmap costs more a point than the area's.
constexpr std::int64_t TickBudgetMs = 25;
constexpr int SlicePoints = 250000; // the copy's chunk
// A point that lands in a grid of the copy's size costs up to twenty plain ones, at 4x in colour:
// a slice of these takes at most about 10 ms.
constexpr int GridSlicePoints = 60000;
// A clock that does not move (as in tests) still ends a tick.
constexpr int MostSlicesATick = 16;

std::string ItemText(int factor, CopySize size) {
    return std::to_string(factor) + "× — " + std::to_string(size.Width) + " × " +
           std::to_string(size.Height);
}

void ShowGauge(App& app, int max, int progress, std::string text = {}) {
    app.Form.CGauge1.SetMaxValue(max);
    app.Form.CGauge1.SetProgress(progress);
    app.Form.CGauge1.SetText(std::move(text));
}

// The copy is over, done or dropped: the gauge shows the picture again, and the copy's state
// goes back to its first, its memory with it. A picture's gauge reaches its point count, which
// may have been changed while the copy had the gauge.
void EndBigCopy(App& app) {
    BigCopyState& copy = app.BigCopy;
    if (copy.ShowsOnGauge)
        ShowGauge(app, app.Engine.PointCount, copy.GaugeProgress, std::move(copy.GaugeText));
    copy = BigCopyState();
}

// "2,8 ГБ", "640 МБ": what a copy needs rounded up, and what it may have rounded down, so that
// the one never reads as the other.
std::string MemoryText(std::size_t bytes, bool up) {
    const bool giga = bytes >= std::size_t(1) << 30;
    const double units = double(bytes) / double(std::size_t(1) << (giga ? 30 : 20));
    const double tenths = giga ? 10 : 1;
    const double rounded = (up ? std::ceil(units * tenths) : std::floor(units * tenths)) / tenths;
    return FormatRounded(rounded, giga ? 1 : 0) +
           std::string(giga ? Texts::Gigabytes : Texts::Megabytes);
}

std::string NeedsMore(std::string_view what, std::size_t needed, std::size_t allowed) {
    return std::string(what) + MemoryText(needed, true) + std::string(Texts::BigCopyMemoryAllowed) +
           MemoryText(allowed, false);
}

// Why the copy `factor` times the area's size cannot be had, or nothing when it can: its size,
// or the memory of its bitmap or of its grid in the look of the picture on screen, each weighed
// as it would be had. The grid is the larger by far: it is weighed before either is had.
std::string BigCopyRefusal(const App& app, int factor) {
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    const CopySize size = BigCopySize(area.Width(), area.Height(), factor);
    if (!size.Allowed())
        return std::string(Texts::BigCopyBeyond8K);
    const Look& look = app.Screen.Look;
    const int width = int(size.Width), height = int(size.Height);
    const std::size_t grid = LookGridBytes(look, width, height), most_grid = GridBytesAllowed(app);
    if (NeedsGrid(look) && grid > most_grid)
        return NeedsMore(Texts::BigCopyGridNeeds, grid, most_grid);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    const std::size_t most = app.Platform.LargestBitmapBytes;
    if (pixels > most / sizeof(tk::Pixel))
        return NeedsMore(Texts::BigCopyImageNeeds, pixels * sizeof(tk::Pixel), most);
    return {};
}

// The copy's bitmap, and its grid if its look needs one; false, with neither kept, when the
// machine cannot spare their memory though their sizes are allowed.
bool AllocateCopy(App& app, CopySize size) {
    PictureInFlight& copy = app.BigCopy.Picture;
    const int width = int(size.Width), height = int(size.Height);
    std::optional<tk::Raster> image =
        tk::Raster::TryCreate(width, height, app.Platform.LargestBitmapBytes);
    if (!image)
        return false;
    if (NeedsGrid(copy.Look) &&
        !copy.Grid.TryReset(width, height, copy.Look.Smoothing, CarriesColour(copy.Look),
                            GridBytesAllowed(app)))
        return false;
    copy.Image = std::move(*image);
    copy.Image.Fill(copy.Look.Background);
    return true;
}

} // namespace

tk::MenuItem BigCopyMenu(const App& app) {
    tk::MenuItem menu{
        .Text = std::string(Texts::MenuBigCopy), .Id = -1, .Enabled = true, .Shortcut = {}};
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    const bool idle = app.Screen.Started && app.BigCopy.Factor == 0 && !app.Picture.InProgress() &&
                      area.Visible();
    // A size the machine cannot give is greyed, and says why.
    for (const int factor : Factors) {
        const CopySize size = BigCopySize(area.Width(), area.Height(), factor);
        std::string refusal = BigCopyRefusal(app, factor);
        menu.Children.push_back({.Text = ItemText(factor, size),
                                 .Id = int(MenuId::BigCopyFirst) + factor,
                                 .Enabled = idle && refusal.empty(),
                                 .Shortcut = {},
                                 .Tip = std::move(refusal)});
    }
    // With no size to choose, before the first picture or while one develops, the submenu
    // itself is greyed; when no size can be had, it says why the smallest cannot.
    menu.Enabled = std::ranges::any_of(menu.Children, &tk::MenuItem::Enabled);
    if (idle && !menu.Enabled)
        menu.Tip = menu.Children.front().Tip;
    return menu;
}

bool ChooseBigCopyItem(App& app, int id) {
    const int factor = id - int(MenuId::BigCopyFirst);
    if (std::ranges::find(Factors, factor) == Factors.end())
        return false;
    StartBigCopy(app, factor);
    return true;
}

void StartBigCopy(App& app, int factor) {
    BigCopyState& copy = app.BigCopy;
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    const CopySize size = BigCopySize(area.Width(), area.Height(), factor);
    if (!app.Screen.Started || copy.Factor != 0 || app.Picture.InProgress())
        return;
    // The menu greys such a copy; asked for all the same, it is refused where it is seen.
    if (const std::string refusal = BigCopyRefusal(app, factor); !refusal.empty()) {
        app.Form.Window.ShowNote(refusal);
        return;
    }
    PictureInFlight& picture = copy.Picture;
    picture.Look = app.Screen.Look;
    copy.Text = CopiedText(app.Screen);
    if (!AllocateCopy(app, size)) {
        copy = BigCopyState();
        app.Form.Window.ShowNote(std::string(Texts::BigCopyNoMemory));
        return;
    }
    copy.Factor = factor;
    picture.Engine = BigCopyStart(app.Screen.Start, factor);
    picture.Engine.ChunkSize = SlicePoints;
    // By the loop alone, though the workers are idle while a copy develops: a worker's stretch of
    // a plain picture keeps a mask of the whole bitmap, 4 MB at 8K and dozens of them in flight,
    // which its merge reads whole for a slice's few tens of thousands of points. With them the 8K
    // copy of a million-point picture took a quarter longer on two cores and three quarters
    // longer on fifteen, with 300 MB more at its peak, and in a look's grid no less time.
    picture.Begin({.OnDrawingArea = false,
                   .MostGridPoints = GridSlicePoints,
                   .Watched = false,
                   .MostChunks = MostSlicesATick,
                   .BudgetMs = TickBudgetMs});
    copy.GaugeProgress = app.Form.CGauge1.Progress();
    copy.GaugeText = app.Form.CGauge1.Text();
    copy.ShowsOnGauge = true;
    ShowGauge(app, picture.Engine.PointCount, 0);
    WakeEditTimer(app);
}

void BigCopyTick(App& app) {
    BigCopyState& copy = app.BigCopy;
    if (copy.Factor == 0)
        return;
    if (copy.Encoding) {
        if (app.Platform.Clipboard.LargeItemPut())
            EndBigCopy(app);
        return;
    }
    PictureInFlight& picture = copy.Picture;
    // The gauge follows the copy's points until they are all in; its bands come after.
    const bool developing = !picture.Bands.Closing;
    const bool shown = TickPicture(app, picture).Finished;
    if (developing)
        app.Form.CGauge1.SetProgress(ProgressOf(picture.Engine));
    if (!shown)
        return;
    picture.Grid = LookGrid();
    copy.Encoding = true;
    app.Platform.Clipboard.StartLargeItem(std::exchange(copy.Text, std::string()),
                                          std::exchange(picture.Image, tk::Raster()));
}

bool BigCopyHasWork(const App& app) {
    return app.BigCopy.Factor != 0;
}

void CancelBigCopy(App& app) {
    // A copy being encoded is all but done: it goes to the clipboard.
    if (app.BigCopy.Factor != 0 && !app.BigCopy.Encoding)
        EndBigCopy(app);
}

// The user's latest copy is what the clipboard holds: one asked for while a big copy is under
// way replaces it, and says so.
void ReplaceBigCopy(App& app) {
    if (app.BigCopy.Factor == 0)
        return;
    EndBigCopy(app);
    app.Form.Window.ShowNote(std::string(Texts::BigCopyReplaced));
}
