// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's modes, as plain flags. The captions of Button1_Start and Button_povtor and the
// trace buttons' visibility are derived from these, never read back.
//
// ContinuousOn and ContinuousRunning together:
//   off, off  idle; or a stopped run whose look the next edit-timer tick restores
//   on,  off  a run is wanted and its next picture starts at the next edit-timer tick (or a
//             running "Проявить" picture is taken over at its next renderer tick)
//   on,  on   a run's picture is being developed
//   off, on   a stopped run's last picture is being completed
// CommitPending is set only while a run's picture has started behind its varied fields; the
// next drain clears it, and the renderer produces nothing until then. DevelopStarted is set
// only while the picture in progress was started by "Проявить"; a run may take such a picture
// over, so it can be set together with ContinuousRunning. KeepTrace only matters during a run
// and is cleared when the run's look is restored; RunLookShown says that look still has to
// be restored. ClearPending is set from a picture's start, when it erases the earlier ones,
// until its first renderer tick erases the drawing area on screen together with the first
// points, so that an erased area is never shown on its own.
struct RunState {
    bool ContinuousOn = false;      // the user wants continuous mode
    bool ContinuousRunning = false; // a run's picture is in progress, or its look still shows
    bool KeepTrace = false;         // a run's pictures are drawn over the earlier ones
    bool CommitPending = false;     // the renderer waits for the next drain
    bool DevelopStarted = false;    // "Проявить" started the picture in progress
    bool RunLookShown = false;      // "Стоп/Stop" and a trace button are on screen
    bool ClearPending = false;      // the drawing area still shows the earlier picture
};
