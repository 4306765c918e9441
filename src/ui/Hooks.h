// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/TableText.h"
#include "engine/Collage.h"
#include "engine/FieldId.h"
#include "engine/Picture.h"
#include "toolkit/Color.h"
#include "toolkit/PaintBox.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct App;
struct Look;
struct LookGrid;
struct EngineState;
class PictureInFlight;

// What the handlers call in one another, by the file that holds it. The window's entry
// points are in ui/Handlers.h. Files call down this list's dependencies only: no handler file
// calls into one that calls it back, except the loop of the commits, the history and the
// colour, which is the rules' own (a commit records a step, a step restores the colour and
// writes field texts, which commit).

// PictureHandlers: a picture's start and end.
void StartRender(App& app);  // erases the back buffer, begins the picture and its timer
void FinishRender(App& app); // shows the scale and time, refits the view for the next

// PictureInFlight: what a picture in flight does with the window (ui/PictureInFlight.h).
// A preview of `from`'s table and view begins on a blank drawing area, from its point and
// generator, in the look of the picture on screen; the record's start is the preview's from now.
void BeginPreview(App& app, PictureInFlight& preview, const EngineState& from);
// A tick: its chunk of points and a band of its grid, or, for one nobody watches, its chunks for
// the tick and then its bands; finished once it is shown whole, and then no longer in progress.
ChunkResult TickPicture(App& app, PictureInFlight& picture);

// TimerWake: a leaf that calls nothing.
void WakeEditTimer(App& app); // an event gave Timer2 work: tick in 1 ms
// EditTimer: Timer2's scheduler.
bool EditTimerHasWork(const App& app); // whether Timer2 must keep ticking

// Gesture: leaves shared by every user action.
void BeginGesture(App& app);         // the records of one user action merge from now on
bool HistoryRefused(const App& app); // while a picture develops or a run is on
void RecordStep(App& app, std::uint32_t merge_key = 0); // the state now, if it changed

// EditHandlers: committing the table.
void WriteFieldText(App& app, FieldId id, std::string text); // a program's write, always queued
void DrainEditQueue(App& app);                 // commits every queued field, then refits once
void CommitField(App& app, FieldId id);        // one field from its text into the table
void ShowRow(App& app, int row, bool visible); // a row's fields, spins and labels
void FitDrawingArea(App& app);                 // the fit for the drawing area, as after commits

// HistoryHandlers.
// Writes a whole table into the fields in an order the row rules keep; the drain commits it.
void WriteTableTexts(App& app, const FieldTexts& texts, int row_count, int coefficient_rows);

// PointHandlers.
void ApplyPointColour(App& app, tk::Color colour); // the one place PointColor changes
void DrawSwatch(App& app);                         // the colour button's glyph in the point colour

// VaryHandlers.
void ContinuousStep(App& app);   // a Timer2 tick with no picture: the run's next picture
void InitTraceButtons(App& app); // the trace buttons' glyphs, once at creation

// StripHandlers and TipHandlers.
void StripRedraw(App& app);   // the strip from the current thresholds
void UpdateRowTips(App& app); // each row's share and shrinking, the strip's shares

// ClipboardHandlers and ExampleHandlers.
void WritePastedTable(App& app, const PastedTable& table); // into the fields, as one step
tk::MenuItem ExampleMenu();                                // the "Примеры" submenu
bool ChooseExampleItem(App& app, int id);                  // the example of a menu id, if it is one

// LookHandlers: a picture in its look, and the counts of one drawn in a grid.
void StartLook(App& app);        // a picture starts in the look of the next pictures
void StartPreviewLook(App& app); // a preview starts in the look of the picture on screen
// A resize while a picture develops on the drawing area: the grid follows the area's size, or
// goes if it would outgrow its memory, and the rest of the picture is drawn without one.
void FollowDrawingArea(App& app);
int GridChunkPoints(); // the most points a tick on the drawing area adds to a grid
// The rows of a grid's picture one tick shows, for the width and cells of this grid and its look.
int GridBandRows(const LookGrid& grid, const Look& look);
std::size_t GridBytesAllowed(const App& app); // the most memory one grid may take

// ToneHandlers.
void ShowToneInDialog(App& app);    // the tone dialog's sliders at the next pictures' tone
bool ToneActs(const App& app);      // a tone changes the picture on screen or the next ones
void RetoneScreenPicture(App& app); // the picture on screen in its tone, from its counts
// The look of the next pictures has changed: the picture on screen shows what of it its counts
// can (RetonedLook) at once, and is marked as out of date while the rest waits for a picture.
void ShowChosenLook(App& app);
void MarkLookBehind(App& app); // the title and the description say whether it is

// BigCopyHandlers.
tk::MenuItem BigCopyMenu(const App& app); // "Копировать крупно": 2×, 4×, 8× the area
bool ChooseBigCopyItem(App& app, int id); // starts the copy if `id` is one of its items
void StartBigCopy(App& app, int factor);  // the picture on screen again at `factor` times
bool BigCopyHasWork(const App& app);      // a copy is under way
void BigCopyTick(App& app);               // a Timer2 tick: the copy's next points, or its end
void ReplaceBigCopy(App& app);            // a newer copy takes the clipboard: the big one goes

// CollageOverlay: what the collage shows, and the reader's words for it.
bool CollageShown(const App& app); // the maps are drawn over a finished picture
Parallelogram CollageRowShape(const App& app, int row); // a row's map on the screen
void RefreshCollage(App& app); // the overlay, highlight and description from now
// CollageHandlers.
void CollagePictureStarted(App& app); // a picture starts: no overlay, no preview
void CollagePreviewTick(App& app);    // a Timer2 tick: the preview's next frame or chunk
bool CollageHasWork(const App& app);  // a preview is due or part-way developed

// ViewRecord: leaves that keep the view, the fit's or the user's, and call nothing.
void TakeUserView(App& app); // the user's view the engine's, unless a picture is in progress
void SettleView(App& app);   // after every fit of the program's: a user's view stays the engine's
void ReturnToFit(App& app);  // the view back to the fit, for the next picture and fit
void ForgetViewChange(App& app);   // a zoom or pan under way, its previews and what they drew over
void ViewPictureStarted(App& app); // a picture starts: a zoom or pan waiting for one has it
bool ViewChangePending(const App& app);    // a zoom or pan has not yet its picture on screen
PictureView ShownView(const App& app);     // the view of what the drawing area shows
void ShowFillOnGauge(App& app, bool done); // a picture that fills its view: how far, in words
// ViewHandlers.
bool ViewHasWork(const App& app); // a preview or a picture of a new view is due
void ViewTick(App& app);          // a Timer2 tick: the preview's next frame or chunk, the picture

// Layout and Accessibility.
void MeasureChunkSize(App& app, std::int64_t since); // the chunk from the start-up's length
void HideHelp(App& app);        // the help gives way to the drawing area, until F1
void NameControls(App& app);    // names, step keys and tab order, once at creation
void DescribePicture(App& app); // the drawing area's description: the scale and the time
void DescribeStrip(App& app);   // the strip's description: the active thresholds
