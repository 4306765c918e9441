// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/Develop.h"
#include "editing/EditQueue.h"
#include "editing/History.h"
#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "strip/StripState.h"
#include "toolkit/Platform.h"
#include "toolkit/Raster.h"
#include "ui/BigCopyState.h"
#include "ui/CollageState.h"
#include "ui/Form1.h"
#include "ui/PictureInFlight.h"
#include "ui/RunState.h"
#include "ui/ScreenPicture.h"
#include "ui/ViewState.h"

#include <cstdint>
#include <optional>

// The whole program's state for the process's life: the off-screen bitmaps, the engine,
// the window's modes, the edit queue, the strip and the window. Each test builds a fresh one.
struct App {
    // Module initialisation, then the window's creation (which runs FormCreate). The window
    // is laid out for the first time when it is shown: Form.Window.Show(). The chunk size is
    // measured from `startup_clock`, by default now; the program passes the moment its
    // process started, so that all of its start-up counts.
    explicit App(tk::Platform& platform, std::optional<std::int64_t> startup_clock = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    tk::Platform& Platform;
    tk::Raster StripBitmap{StripWidth, 0};
    StripState Strip;
    // The picture on screen as it develops, from "Проявить" or a run to the tick that finishes
    // it; Timer3 ticks it while it is in progress.
    PictureInFlight Picture;
    // The program's engine: the table, the view and the generator, in which the picture on
    // screen develops; every other picture in flight develops in a copy of it.
    EngineState& Engine = Picture.Engine;
    // The renderer's workers: they develop a large picture's chunks ahead on the other cores.
    ParallelDevelop Parallel;
    RunState Run;
    tk::Raster BackBuffer;
    tk::Raster SwatchBitmap;
    EditQueue Queue;
    int PreviousQueueLength = 0;
    ::History History;
    // The commits of the start-up's texts, and of a restored step's, make the state at the
    // history's cursor rather than a new step.
    bool AdoptAtNextDrain = true;
    // Nonzero while one user action's changes still arrive (a strip drag, "Изменить", a
    // paste): every record under it merges into one step. GestureSerial numbers the actions.
    std::uint32_t OpenGesture = 0;
    std::uint32_t GestureSerial = 0;
    ScreenPicture Screen;
    CollageState Collage;
    // The look of the pictures from the next one on: their colouring, palette, "Плотность",
    // tone and smoothing.
    ::Look Look;
    // The counts of the picture on screen in its look, kept while it is shown, so that a new tone
    // can be shown without developing it again; empty for a picture drawn without a grid.
    LookGrid Grid;
    // What that picture was drawn over when it kept the earlier ones (a run's trace), for a new
    // tone to be shown over; empty when it erased them, and lies on its background.
    tk::Raster Beneath;
    BigCopyState BigCopy;
    // The drawing area's view, the program's fit or the user's, and a zoom or pan under way.
    ViewState View;
    Form1 Form;

    std::int64_t Now() const { return Platform.ProcessClock.NowMs(); }
};
