// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A long run of random user actions on the whole program, headless and on the manual clock:
// typing anything into any field on screen, spin clicks, strip presses, drags and releases
// anywhere, the maps on the picture shown, dragged and moved with the keys, zooms with the wheel
// and the keys, pans with the middle button, Space and the arrows, fits, a zoom given up by undo,
// redo, a paste or an example or developed by "Проявить" before the pointer has rested, window
// resizes, every button, colour dialogs accepted and cancelled, point-count changes, changes of
// look undone and redone, copies, F1 and Esc, and timer advances. The table is judged after every
// drain, escaped exceptions after every action, and at intervals every picture must come to an
// end once stopped.
struct SoakConfig {
    std::uint64_t Seed = 1;
    long long Actions = 20000;
    // Actions between two pauses in which every running picture is stopped and must finish.
    long long PausePeriod = 5000;
    // How much the heap may grow between a tenth of the run and its end.
    long long MemoryTolerance = 256 * 1024;
};

struct SoakResult {
    long long Actions = 0;
    long long Checks = 0;
    long long Faults = 0;
    // The first faults, each with the actions that led to it.
    std::vector<std::string> Reports;
    long long MemoryEarly = 0;
    long long MemoryLate = 0;
    // What the run went through, to show that it reached the corners it is meant to.
    long long Drains = 0;
    long long PicturesFinished = 0;
    long long GridPicturesFinished = 0; // of them, drawn in a grid: toned or smoothed
    long long DragMoves = 0;
    long long CollageMoves = 0;   // pointer moves while a map on the picture is dragged
    long long KeyMoves = 0;       // arrow keys that moved a map on the picture
    long long FilledPictures = 0; // pictures finished in a view of the user's, which they fill
    long long ZoomsGivenUp = 0;   // by a table changed while a preview stood on the area
    long long ZoomsDeveloped = 0; // by "Проявить" while a preview stood on the area
    long long DeepPictures = 0;   // deep views drawn from their words
    long long DeepPicturesCompared = 0; // of them, compared with the engine's from their record
    long long DeepFallbacks = 0;        // deep views whose words could not be had
    long long ClampedDrains = 0;
    long long PictureCopies = 0;    // copies checked against the table the harness saw draw them
    long long LookUndos = 0;        // changes of look undone and redone
    long long StretchesTaken = 0;   // developed by a worker and taken into a picture
    long long StretchesRedrawn = 0; // developed by a worker and drawn again
    unsigned RowCountsSeen = 0;     // bit r for RowCount r
};

SoakResult RunSoak(const SoakConfig& config);

// Adds the figures of another run.
void Accumulate(SoakResult& total, const SoakResult& run);

// "soak: N actions, M invariant checks, F faults"
std::string SoakLine(const SoakResult& result);

// The figures of what the run went through, on one line.
std::string CoverageLine(const SoakResult& result);
