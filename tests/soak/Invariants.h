// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct App;
struct EngineState;
struct Look;
struct TableSnapshot;

// What the program promises whatever the user did. Each check returns a description of the
// first broken promise, or an empty string.

// True once every changed field has been committed: the edit queue is empty and the last
// Timer2 tick drained it. Between drains a spin click may leave the table out of order until
// its commit, so the table is only judged here.
bool Drained(const App& app);

// Thresholds within 0..1 and non-decreasing up to RowCount, the last active row and every
// inactive row exactly 1, RowCount within 1..10 and exactly rows 1..RowCount on screen.
std::string TableFault(App& app);

// No NaN or infinity anywhere in the engine's numbers.
std::string NonFiniteFault(const EngineState& engine);

// The overflow warning is on screen only while the engine holds a clamp.
std::string OverflowLabelFault(App& app);

// The maps are drawn over a finished picture only, never over one in progress; no
// row's fields keep a map's tint, and the drawing area takes no keys, without them.
std::string CollageFault(App& app);

// After a renderer tick: a picture drawn in a grid has one at the drawing area's size, with its
// look's cells and colours, and a picture drawn without one keeps none. Once such a picture is
// shown whole (at its end, or at every tick while a tick shows all its rows), without smoothing
// or the soft filter every pixel with a hit shows something other than the background.
std::string LookFault(App& app);

// A big copy under way has its bitmap until it goes to the clipboard; none is kept after.
std::string BigCopyFault(App& app);

// While the view is the user's and no picture develops, it is the engine's, and the next picture
// fills it; otherwise the next picture is plain. The gauge speaks in words only of a picture that
// fills its view; no maps are drawn while a zoom or pan has not yet its picture, and the picture
// its previews drew over is kept no longer than that.
std::string ViewFault(App& app);

// The pictures in flight: the picture on screen is in progress exactly while its timer ticks it,
// the drawing area has one picture in progress at a time, and a big copy's picture is in progress
// exactly while the copy develops.
std::string FlightFault(App& app);

// After a renderer tick: a picture that fills its view has ended if it reached its count or its
// iterations' limit.
std::string FillEndFault(App& app);

// Right after Ctrl+C: with a picture on the drawing area, the clipboard's text and the text in
// its image are the record's of the picture on screen (ui/ScreenPicture.h), and, when `drawn` is
// given, the table, count and colour in them are those the harness saw the picture start with;
// before the first picture, the fields' in the next pictures' look.
std::string CopyFault(App& app, const TableSnapshot* drawn);

// After a change of the tone or the background: the picture on screen takes them at once, and a
// finished one in a grid that erased the earlier pictures is its counts shown afresh in its look
// over its background, every pixel (no halo of a wider soft filter, no pixel of the background
// before). It is marked as out of date exactly when the look chosen has what it cannot show.
std::string ShownLookFault(App& app);

// After a change of look and Ctrl+Z: the look is `look` again, and the table text `table`.
std::string LookUndoFault(App& app, const Look& look, const std::string& table);

// After F1 every paragraph of the help is shown; after Esc none is once there is a picture
// under it, and all are before the first.
std::string HelpFault(App& app, bool f1);

// All of the above, for a drained program.
std::string DrainedFault(App& app);
