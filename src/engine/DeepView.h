// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/View.h"
#include "engine/ViewWords.h"

// Which rule fills a view of the user's (engine/Picture.h). Up to DeepZoom times the scale of
// the view the program's fit gave the table (EngineState::FittedScale), the view counts the
// chaos game's own points that land in it, as it always has. From there on few of them would:
// one in 1 600 at 100 times into the leaf's tip, one in 1,4 million at 10^4. Such a view is
// drawn from its words (ViewWords.h): each iteration is a sample (WordSampler.h), the chaos
// game's step on the first of its three draws and the point placed by a word chosen with the
// other two, and nearly every sample lands. Where the words cannot be had (WordsRefusal), the
// view fills by the chaos game's own points, as it would closer in.
//
// A deep picture's words are found at its first chunk, for its table, view and area and the
// colour rule of its look, and kept in its state (EngineState::Words) for the chunks after;
// a change of any of these between chunks finds them again. Before the first sample of words
// found afresh, the chaos game takes DeepSettlingSteps ordinary steps from where it stands,
// drawing nothing. The state a deep picture leaves is the chaos game's: its point, the map of
// its last row, the generator after three draws a sample and the settling steps, and the colour
// coordinate of its path; the bounds widened by every point of the chaos game, the settling
// steps' among them, so that the refit after the picture fits the attractor, as it does after
// any picture that fills its view; the last pixel that of the last sample that landed.

inline constexpr double DeepZoom = 16;

// Whether a picture fills its view at DeepZoom times the fitted view's scale or closer.
bool DeepEnough(const EngineState& engine);

// A deep picture's words and what they were found for.
struct DeepWords {
    WordSearch Search;
    ViewWords Found;
};

// The colour rule a look's words carry: the look's own, when its points carry colour; the
// default otherwise, whose colour maps no point reads.
ColourRule WordColourRule(const Look& look, int row_count);

// The search for the words of the engine's table and view on width x height pixels.
WordSearch DeepSearchOf(const EngineState& engine, int width, int height, const ColourRule& rule);

// Brings the engine's words to its next chunk's, on width x height pixels in `rule`: for a
// picture deep enough, those it holds if they were found for exactly this table, view, area and
// rule, bit for bit, or else the words found afresh; none for any other picture. True when
// usable words were found afresh: the chaos game settles before their first sample.
bool RefreshWords(EngineState& engine, int width, int height, const ColourRule& rule);

// The words the picture's next iterations are drawn from: those it holds, when it fills its view
// and they are usable; null, where the chaos game's own points fill it.
const ViewWords* WordsInUse(const EngineState& engine);

// The ordinary steps the chaos game takes from `from` before the first sample of `words`:
// SettlingSteps, and at least enough for the colour coordinate of a path moved half way at each
// step to come within a 4096th, a sixteenth of a palette entry, of a settled path's. The same
// for every look, so that pictures of one view in any look take the same draws.
int DeepSettlingSteps(const ViewWords& words, PlanePoint from);
inline constexpr int ColourSettlingSteps = 12;

// Why a picture deep enough is not drawn from words, and the row that the refusal names (0 if
// none): None for a picture drawn from words, or one not deep enough, or whose words are still
// to be found.
struct DeepFallback {
    WordsRefusal Refusal = WordsRefusal::None;
    int Row = 0;
};
DeepFallback FallbackOf(const EngineState& engine);
