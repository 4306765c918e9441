// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Clipboard.h"
#include "toolkit/Clock.h"
#include "toolkit/ColorDialog.h"
#include "toolkit/SliderDialog.h"
#include "toolkit/Timer.h"

#include <cstddef>
#include <limits>

namespace tk {

// What the program needs from its platform besides controls.
struct Platform {
    Clock& ProcessClock;
    TimerHost& Timers;
    ColorDialogHost& ColorDialogs;
    SliderDialogHost& SliderDialogs;
    ClipboardHost& Clipboard;
    // The most memory one bitmap far larger than the window's may take: all there is, unless
    // a test lowers it to see such a bitmap refused.
    std::size_t LargestBitmapBytes = std::numeric_limits<std::size_t>::max();
};

} // namespace tk
