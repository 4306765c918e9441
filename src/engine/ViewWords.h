// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Collage.h"
#include "engine/EngineState.h"
#include "engine/Look.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The part of the attractor that a deep view shows, drawn directly. Every draw of the chaos game
// selects row i with the share p_i of the million draw values that select it, independently of
// the draws before, so the attractor's measure is the sum of its images, mu = sum p_i f_i(mu),
// and repeating that over any set of words w = i1 i2 ... ik in which every infinite sequence of
// rows has exactly one prefix, mu = sum p_w f_w(mu), with f_w = f_i1 o ... o f_ik (f_ik applied
// first) and p_w the product of the shares. A set S that holds the attractor holds its
// measure, so a word whose image f_w(S) misses the view puts nothing there. The search below
// finds such a set of words for a view and keeps those whose images meet it; the sampler
// (WordSampler.h) chooses a kept word with probability p_w over their sum and plots f_w of the
// chaos game's own point, which is then a point of mu as it lies within the kept images: the
// density in the view is the chaos game's, and nearly every point lands.
//
// The search refines a word to the right (w -> w j for every row j that draws select) while its
// image meets the view and is large beside it. It keeps the word once its image lies inside the
// view, or is no larger than KeepRatio of the view's shorter side; it drops the word once its
// image misses the view, or once its weight is nought. It is depth first, rows in order, so
// that the same table and view give the same words in the same order and the same bits.

// Why a view cannot be drawn from words, and the ordinary fill must draw it instead.
enum class WordsRefusal : std::uint8_t {
    None,
    // Some draws select no row and keep the previous map: the rows then do not follow one
    // another independently, and the measure is not the sum of its images.
    UnselectedDraws,
    // A row that draws select does not shrink every distance (its largest singular value is 1
    // or more), so no disc is sent into itself and the images need not get small.
    NotContracting,
    // A coefficient of a row that draws select, or a number of the view, is not finite.
    NotFinite,
    // No word's image meets the view: the attractor lies outside it, or only words whose
    // weight the doubles cannot hold reach it.
    EmptyView,
    // The view needs more than MostWords words, or more than MostNodes words looked at.
    TooManyWords,
    TooManyNodes,
};

// An image is small enough to keep once its bounding box is no wider and no taller than this
// share of the view's shorter side. The smaller the share, the more words and the more of the
// samples land. In the benchmark's nine views (bench/ViewWordsBench.cpp), with an eighth 84 to
// 95 % land, from 21 to 473 words; with a sixteenth 90 to 97 %, from 39 to 1573 words; with a
// quarter 71 to 87 %, from 8 to 203; with a half, 50 to 86 %.
inline constexpr double DefaultKeepRatio = 0.125;
// Each kept word takes 64 bytes and a column of the choice 16 more: at most some 800 kilobytes.
// The benchmark's views need at most 473 words and 1816 nodes, views a thousand times deeper
// than the window allows 7632 and 13095; a search that meets a cap ends within about 25 ms.
inline constexpr int DefaultMostWords = 1 << 13;
inline constexpr int DefaultMostNodes = 1 << 17;

// What the search is given: the table (all ten rows: the draws select among them, whatever
// the count of rows on screen), the view and the area of Width x Height pixels it fills, and
// the look's colour rule, by which each word's colour map is made.
struct WordSearch {
    TransformTable Table = DefaultTable();
    PictureView View;
    int Width = 0, Height = 0;
    ColourRule Rule;
    double KeepRatio = DefaultKeepRatio;
    int MostWords = DefaultMostWords;
    int MostNodes = DefaultMostNodes;
};

// A kept word: its composed map f_w, and what it does to the colour coordinate of the point it
// is applied to, c -> ColourScale * c + ColourShift. The coordinate follows the word's rows as
// it follows a path: the innermost row moves it first.
struct ViewWord {
    Coefficients Map;
    double ColourScale = 1, ColourShift = 0;
};

// One column of the choice among the words (Walker's alias method, in whole numbers): a draw
// of 62 bits picks the column by its top ColumnBits bits, and the rest, below Threshold, picks
// the column's own word, or else its Alias (WordPicker in WordSampler.h). The columns are a
// power of two, so each holds exactly 2^(62 - ColumnBits) draws, and a word is chosen for
// exactly its share of the 2^62 draws; columns beyond the words have Threshold 0.
struct WordColumn {
    std::uint64_t Threshold = 0;
    std::uint32_t Alias = 0;
};

inline constexpr int WordDrawBits = 62;

struct WordChooser {
    std::vector<WordColumn> Columns;
    int ColumnBits = 0;
    // Each word's share of the 2^62 draws, summing to 2^62.
    std::vector<std::uint64_t> Shares;
};

// The choice for words of these weights (at least one, not all nought, none negative or NaN): each
// word's share of the 2^62 draws is its weight over their sum, rounded down, the draws left over
// going to the heaviest word (the first of the heaviest), then the columns are filled in order.
WordChooser ChooserOf(std::span<const double> weights);

// How a word of the search ended, for the tests that follow each one.
enum class WordVerdict : std::uint8_t { KeptInside, KeptSmall, DroppedOutside, DroppedWeightless };
struct WordLeaf {
    std::vector<std::uint8_t> Rows; // i1 ... ik as indices into the table: ik applies first
    WordVerdict Verdict;
};

struct WordTally {
    int Nodes = 0; // words looked at, the empty word among them
    int KeptInside = 0, KeptSmall = 0, DroppedOutside = 0, DroppedWeightless = 0;
    int Depth = 0; // the longest word looked at
};

// A convex polygon that holds the attractor, its sides across HullSides directions round the
// circle: the set S whose images the search tries against the view. Sixteen sides hug the
// two-armed spiral, whose main map turns by 12 degrees, within 14 %; eight leave it half as
// tall again, and a box twice as wide as Heighway's dragon.
inline constexpr int HullSides = 16;
inline constexpr int MostHullCorners = HullSides + 4;
struct AttractorHull {
    std::array<PlanePoint, MostHullCorners> Corners{}; // in order round it
    int Count = 0;
};

struct ViewWords {
    WordsRefusal Refusal = WordsRefusal::None;
    int Row = 0; // the row, 1-based, that NotContracting or NotFinite names; 0 otherwise
    AttractorHull Hull;
    std::vector<ViewWord> Words; // in the search's order
    std::vector<double> Weights; // p_w, in the same order
    double Mass = 0;             // their sum: the measure at most in the view
    WordChooser Chooser;
    WordTally Tally;
    // The most a row that draws select stretches a distance (StretchBound), and the most pixels
    // a unit of distance in the model becomes under a kept word's map: they tell how far from
    // the attractor the chaos game's point may be for the samples to land where they should.
    double LargestStretch = 0;
    double WordPixels = 0;

    bool Usable() const { return Refusal == WordsRefusal::None; }
};

// The words of a view, found once per picture: for a table, a view and a look. Leaves each
// word it keeps or drops in `trace` when given one, in the search's order.
ViewWords FindViewWords(const WordSearch& search, std::vector<WordLeaf>* trace = nullptr);

// How many ordinary steps a chaos game started at `from` takes before the samples drawn from it
// lie within a sixteenth of a pixel of where those from a settled chaos game, taking the same
// draws, would lie: two points the same rows carry come closer by LargestStretch a step, and a
// sample strays from its place by at most WordPixels times its point's distance. A picture that
// starts its chaos game afresh takes these steps before its first sample. For usable words.
int SettlingSteps(const ViewWords& words, PlanePoint from);

// The share of the million draw values that select each row, p_i = n_i / 10^6, as the chaos
// game draws them (RowSelection.h); those beyond the last threshold select none.
std::array<int, MaxRows> DrawsOfRows(const TransformTable& table);

// The largest factor by which a map's linear part stretches a distance, from above: its
// largest singular value, with a margin for the rounding of its computation.
double StretchBound(const Coefficients& map);

// A hull that holds the attractor: the polygon round a disc that each map sends into itself,
// whose sides are moved in again and again to the farthest images of its corners. Assumes that
// every row that draws select contracts (StretchBound below 1).
AttractorHull HullOfAttractor(const TransformTable& table, const std::array<int, MaxRows>& draws);
