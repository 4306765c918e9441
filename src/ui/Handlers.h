// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FieldId.h"
#include "toolkit/PaintBox.h"

#include <vector>

struct App;
enum class Colouring;

// The window's entry points, named after their control and event. Each takes the whole
// program, applies the rules of the folders below to it and shows the result. What the
// handlers call in one another is in ui/Hooks.h.
//
// Three timers drive the program:
//   Timer1  every 1000 ms   copies the back buffer and the strip's bitmap to the screen
//   Timer2  every 1-50 ms   a scheduler of the periodic work (EditTimer.cpp), in this order:
//                           a colour chosen in the dialog, the queued edits (waiting while a
//                           burst still grows), a run's next picture, the collage's preview,
//                           a big copy's next slice, the preview and the picture of a zoom or
//                           a pan; it sleeps while none has work, and an
//                           event that gives one work wakes it
//   Timer3  every 1 ms      develops the picture in progress, one chunk a tick
// The road of one edit: a key press changes Edit12's text; EditChange queues field 12; the next
// Timer2 tick that finds the queue no longer growing drains it: CommitField parses the text,
// applies the row rules (editing/), stores the value, moves the spins, shows or hides rows and
// calls StripRedraw; RepairThresholds puts crossed thresholds right; then FitView refits the
// view once for the whole batch. The next "Проявить" develops the new table.

// The timers.
void Timer1Timer(App& app); // once a second: repaints the picture and the strip
void Timer2Timer(App& app); // every 1-50 ms while it has work: the scheduler above
void Timer3Timer(App& app); // every 1 ms while a picture develops: one chunk of points

// Pictures.
void Button1_StartClick(App& app); // "Проявить" starts a picture, "Остановить" ends it
void ToggleDensity(App& app);      // "Плотность", Ctrl+D: on or off from the next picture
// "Раскраска", "Палитра" and "Сглаживание" (cells along each side of a pixel, 1 for none):
// each for the pictures from the next one on.
void ChooseColouring(App& app, Colouring colours);
void ChoosePalette(App& app, int palette);
void ChooseSmoothing(App& app, int cells);
// "Фон": the colour under the pictures, from the next one on and under the picture on screen.
void ChooseBackground(App& app, tk::Color background);
void ChooseOtherBackground(App& app); // "Другой…": the colour dialog, its colour the background
void CancelBigCopy(App& app);         // Esc: the big copy under way is dropped

// Editing the table.
void EditChange(App& app, FieldId id);   // a field's text changed: queue it
void EditExit(App& app, FieldId id);     // a field lost the focus: show its stored value
void UpDownClick(App& app, FieldId id);  // a field's spin: writes its value at once
void FineUpDownClick(App& app, int row); // a threshold's fine spin, row 1..9

// The probability strip.
void PaintBox2_DiapMouseDown(App& app, tk::MouseButton button, int x, int y); // grab a handle
void PaintBox2_DiapMouseMove(App& app, int x, int y); // drag: writes the threshold's text
void PaintBox2_DiapMouseUp(App& app, tk::MouseButton button, int x, int y); // let go

// Variation, continuous run and trace.
void Button_variantClick(App& app); // "Изменить": a new colour and a varied table
void Button_povtorClick(App& app); // "Непрерывно" asks for a run, "Стоп/Stop" ends it
void BitBtn_sled_trueClick(App& app);  // keep earlier pictures during the run
void BitBtn_sled_falseClick(App& app); // erase earlier pictures again

// Point colour and point count.
void Button_ColorClick(App& app); // "Цвет": opens the colour dialog, ends a run
void ColorDialog1Close(App& app); // the dialog closed: its colour becomes the points'
void UpDown_PointClick(App& app); // the point count's spin
void Edit_PointChange(App& app);  // the point count's field
void Edit_PointExit(App& app);    // the point count's field lost the focus: typing there ends

// The tone of pictures shaded by density.
void OpenToneDialog(App& app);    // "Тон…": the dialog over the tone, its moves shown at once
void ToneDialog1Change(App& app); // a slider moved: the tone of the next pictures and the one
                                  // on screen, which is shown in it without developing again

// Undo and redo. A step is recorded when a drain has committed a change, when the colour, the
// point count or the next pictures' look changes; a typing burst in one field, a strip drag, one
// "Изменить", one paste and one tone dialog closed with "ОК" are one step each.
void EditUndo(App& app); // Ctrl+Z: the table, count, colour and look one step back
void EditRedo(App& app); // Ctrl+Shift+Z, Ctrl+Y: one step forward again

// The clipboard and the drawing area's context menu.
void CopyPicture(App& app); // Ctrl+C: the picture as an image, with the table that drew it
void CopyTable(App& app);   // the fields' table as text alone
void PasteTable(App& app);  // Ctrl+V: a table text into the fields, as one step
std::vector<tk::MenuItem> PaintBox1_listContextMenu(App& app); // its items, enabled or not
void PaintBox1_listMenuItem(App& app, int id);                 // the item chosen, by MenuId

// The collage: every map drawn over the picture as the image of the picture's bounding
// rectangle, and dragged there. A drag writes the row's field texts, which commit as typed
// ones do, while the view stays that of the picture on screen.
void ToggleCollage(App& app); // "Отображения на картинке", Ctrl+M: on or off
void PaintBox1_listMouseDown(App& app, tk::MouseButton button, int x, int y); // take a map
void PaintBox1_listMouseMove(App& app, int x, int y); // drag: writes the row's field texts
void PaintBox1_listMouseUp(App& app, tk::MouseButton button, int x, int y); // let go, refit
bool PaintBox1_listKeyDown(App& app, tk::BoxKey key, bool shift); // arrows move, Tab selects

// Zoom and pan: the wheel zooms at the pointer, a drag with the middle button or with the left
// while Space is held pans, and with the drawing area focused + and - zoom at its middle, the
// arrows pan (while the maps are not shown) and Home fits. The Mouse and Key entries tell whether
// they took the event, which the collage gets otherwise.
void PaintBox1_listMouseWheel(App& app, int notches, int x, int y); // zoom at the pointer
bool ViewMouseDown(App& app, tk::MouseButton button, int x, int y); // a pan starts
bool ViewMouseMove(App& app, int x, int y);                         // the picture follows
bool ViewMouseUp(App& app, tk::MouseButton button, int x, int y);   // the pan ends
bool ViewKeyDown(App& app, tk::BoxKey key, bool shift);             // + - arrows Home Space
void ViewKeyUp(App& app, tk::BoxKey key);                           // Space let go
void FitViewClick(App& app); // "Вписать", Home: the fit again, and its picture

// The window.
void CreateForm1(App& app); // the controls with their design places, texts and handlers
void FormCreate(App& app);  // the default table into the fields, the swatch, the height
void FormResize(App& app);  // lays the window out, refits the view, redraws the strip
void ShowHelp(App& app);    // F1, "Справка": the help over the drawing area until a picture
void DismissHelp(App& app); // Esc: the help shown over a picture gives way to it
