// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/Palettes.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// A tick of a picture in a grid adds its points to the grid and shows a band of it, each about
// 15 ms of work at most on a 1920 x 1080 area, so that the tick stays well within 50 ms. A point
// lands anywhere in a grid far larger than the processor's caches, and costs several plain ones;
// a cell costs least without smoothing and colours, most at 4x in colour.
constexpr int MostGridPointsATick = 200000;
constexpr long long ShownCellsATick = 3000000;
// The most memory a grid may take, whatever the machine has: 1920 x 1080 at 4x in colour fits
// (885 MB), a larger area gets less smoothing rather than the whole machine's memory.
constexpr std::size_t MostGridBytes = std::size_t(1536) << 20;

// The same look with nothing that needs a grid: no smoothing and no tone.
Look WithoutGrid(Look look) {
    look.Smoothing = 1;
    look.Density = false;
    return look;
}

// Why a picture is drawn in a simpler look than the one chosen for it.
std::string NoMemoryNote(const Look& wanted, const Look& drawn) {
    if (wanted.Density && !drawn.Density)
        return std::string(wanted.Smoothing > 1 ? Texts::LookGridNoMemory
                                                : Texts::LookDensityNoMemory);
    std::string note = std::string(Texts::LookSmoothingNoMemory) +
                       std::string(Texts::SmoothingNames[std::size_t(wanted.Smoothing - 1)]);
    if (drawn.Smoothing > 1)
        return note + std::string(Texts::LookSmoothedLess) +
               std::string(Texts::SmoothingNames[std::size_t(drawn.Smoothing - 1)]);
    return note + std::string(Texts::LookNotSmoothed);
}

// The last picture's grid, if it has the size and kind this look needs and may still have its
// memory, cleared for the next: a new grid's pages are zeroed by the system as the first
// points land on them, which for a grid of 1920 x 1080 at 4x in colour costs the first tick
// more than clearing the kept one does (bench/LookBench.cpp, FirstTick).
bool ClearedForLook(LookGrid& grid, const Look& look, int width, int height, std::size_t most) {
    if (grid.Empty() || grid.Width != width || grid.Height != height ||
        grid.Cells != look.Smoothing || grid.Coloured != CarriesColour(look) ||
        LookGridBytes(look, width, height) > most)
        return false;
    grid.Clear();
    return true;
}

// The picture on screen is to be drawn in `wanted`, with its counts all nought at the drawing
// area's size. A grid the machine cannot spare is made coarser, and without room for any the
// picture is drawn without one: the record of the picture on screen says how it is drawn, and a
// note says why, once for a run of pictures drawn so, unless the look is `fresh`ly chosen.
void StartGrid(App& app, const Look wanted, bool fresh) {
    const Look shown_before = app.Screen.Look;
    Look& look = app.Screen.Look;
    look = wanted;
    const int width = app.BackBuffer.Width(), height = app.BackBuffer.Height();
    const std::size_t most = GridBytesAllowed(app);
    LookGrid& grid = app.Grid;
    // A grid of another size goes before the next is had: its memory may be what that needs.
    while (NeedsGrid(look) && !ClearedForLook(grid, look, width, height, most) &&
           !grid.TryReset(width, height, look.Smoothing, CarriesColour(look), most)) {
        if (look.Smoothing > 1)
            --look.Smoothing;
        else
            look = WithoutGrid(look);
    }
    if (!NeedsGrid(look))
        grid = LookGrid();
    if (look != wanted && (fresh || look != shown_before))
        app.Form.Window.ShowNote(NoMemoryNote(wanted, look));
}

} // namespace

// A resize while the picture develops keeps its pixels at the top-left, and the grid its counts
// with them. A grid that would outgrow its memory goes, and the rest of the picture is drawn
// without one.
void FollowDrawingArea(App& app) {
    const tk::Raster& back = app.BackBuffer;
    Look& look = app.Screen.Look;
    if (!NeedsGrid(look) || (app.Grid.Width == back.Width() && app.Grid.Height == back.Height()))
        return;
    if (LookGridBytes(look, back.Width(), back.Height()) <= GridBytesAllowed(app)) {
        app.Grid.Resize(back.Width(), back.Height());
        return;
    }
    const Look wanted = look;
    look = WithoutGrid(look);
    app.Grid = LookGrid();
    app.Form.Window.ShowNote(NoMemoryNote(wanted, look));
}

namespace {

// The look of the next pictures becomes `look`, an undo step of its own after the edits still
// waiting, which are one before it. Texts on their way from the start-up or from a step undone
// make a state that is no new step, and it takes the look with it. The picture in progress keeps
// the look it started with: its earlier points were drawn in it, so a look changed halfway
// would tell a false story.
void ChangeLook(App& app, const Look& look) {
    if (look == app.Look)
        return;
    if (!app.Queue.Empty() && !app.AdoptAtNextDrain)
        DrainEditQueue(app);
    app.Look = look;
    RecordStep(app);
    ShowChosenLook(app);
}

} // namespace

void ToggleDensity(App& app) {
    Look look = app.Look;
    look.Density = !look.Density;
    ChangeLook(app, look);
}

void ChooseColouring(App& app, Colouring colours) {
    Look look = app.Look;
    look.Colours = colours;
    ChangeLook(app, look);
}

void ChoosePalette(App& app, int palette) {
    if (palette < 0 || std::size_t(palette) >= Palettes().size())
        return;
    Look look = app.Look;
    look.Palette = palette;
    ChangeLook(app, look);
}

void ChooseSmoothing(App& app, int cells) {
    Look look = app.Look;
    look.Smoothing = std::clamp(cells, 1, MostSmoothing);
    ChangeLook(app, look);
}

void ChooseBackground(App& app, tk::Color background) {
    ChangeLook(app, WithBackground(app.Look, background));
}

// The dialog opens at the background there is; a cancel changes nothing.
void ChooseOtherBackground(App& app) {
    tk::ColorDialog& dialog = app.Form.BackgroundDialog1;
    dialog.SetColor(app.Look.Background);
    if (dialog.Execute())
        ChooseBackground(app, dialog.GetColor());
}

// A picture that keeps the earlier ones keeps a copy of them too while it is drawn in a grid,
// for a new tone to start again from what lies beneath it (ToneHandlers); one that erased them
// lies on its background.
void StartLook(App& app) {
    const bool fresh = app.Look != app.Screen.Chosen;
    app.Screen.Chosen = app.Look;
    StartGrid(app, app.Look, fresh);
    app.Beneath = app.Run.KeepTrace && NeedsGrid(app.Screen.Look) ? app.BackBuffer : tk::Raster();
}

// The preview stands for the picture on screen, in the look that picture was drawn in.
void StartPreviewLook(App& app) {
    StartGrid(app, app.Screen.Look, false);
}

int GridChunkPoints() {
    return MostGridPointsATick;
}

std::size_t GridBytesAllowed(const App& app) {
    return std::min(app.Platform.LargestBitmapBytes, MostGridBytes);
}

// The soft filter spreads the pixels of the rows about a band as well as its own, the more the
// fewer hits there are: a band of a quarter of the cells keeps such a tick within a frame
// (bench/look/ExposureMeasures.cpp, retone).
int GridBandRows(const LookGrid& grid, const Look& look) {
    const long long cells_a_row = std::max(1LL, (long long)grid.GridWidth() * grid.Cells);
    const long long cells =
        look.Density && look.Tone.Softness > 0 ? ShownCellsATick / 4 : ShownCellsATick;
    return int(std::clamp(cells / cells_a_row, 1LL, (long long)std::max(grid.Height, 1)));
}
