// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/LookSinks.h"
#include "engine/EngineState.h"
#include "engine/Look.h"
#include "engine/Random.h"
#include "engine/RowSelection.h"
#include "toolkit/Raster.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

// A stretch of a picture developed away from the picture itself, on a worker, and taken into
// it only where that keeps the promise of develop/Develop.h: where it is what the loop would
// have drawn.
//
// A worker cannot know where the picture will stand when its stretch begins: that is the end
// of the stretch before, still being drawn. It starts some draws earlier from a guess and
// iterates without drawing. The maps of a contracting table pull two points that take the
// same draws together until they are the same double, bit for bit; from then on they are
// one path. So if the worker's state at the stretch's first point equals the picture's state
// there, bit for bit, its points are the picture's points. If not, the stretch is drawn
// again in order.

// Where the loop stands between two points: everything the next points depend on besides
// the table and the view. The map in use belongs here because a draw that selects no row
// applies it again.
// The colour coordinate belongs here too: a coloured picture's next colours depend on it.
struct PathState {
    double X = 0, Y = 0;
    Coefficients Map;
    int PixelX = 0, PixelY = 0;
    Random Generator;
    double Colour = 0;
};

PathState PathOf(const EngineState& engine);
void MovePathTo(EngineState& engine, const PathState& path);
// Bit for bit: -0.0 and 0.0 differ here, since they may give different bounds later.
bool SameBits(const PathState& a, const PathState& b);

// The pixels a stretch hit, one bit each. All points of a chunk have one colour, so the set
// of pixels is the whole of what a stretch draws: the order they were hit in does not show.
class HitMask {
public:
    // Sized for an area of width x height and cleared; its memory is kept for the next use.
    void Reset(int width, int height);

    // Sets the pixel's colour on the screen and in the back buffer for each hit, each
    // raster clipping on its own.
    void Paint(tk::Pixel pixel, tk::Raster& screen, tk::Raster& back) const;

    // Adds the hits of `other`, a mask of the same size, or of any size into an empty one.
    void Add(const HitMask& other);
    bool Empty() const { return Words_.empty(); }

    // What the point loop writes into.
    struct Sink {
        std::uint64_t* Words;
        unsigned Width, Height, RowWords;

        void Put(int x, int y, tk::Pixel) const {
            if (unsigned(x) < Width && unsigned(y) < Height)
                Words[std::size_t(y) * RowWords + (unsigned(x) >> 6)] |= 1ull << (x & 63);
        }
    };
    Sink Writer() { return {Words_.data(), Width_, Height_, RowWords_}; }

    friend bool operator==(const HitMask&, const HitMask&) = default;

private:
    unsigned Width_ = 0, Height_ = 0, RowWords_ = 0; // each row starts on a whole word
    std::vector<std::uint64_t> Words_;
};

// A table's row selection, built once for a picture and read by every worker.
struct StretchSelection {
    explicit StretchSelection(const TransformTable& table);

    ComparingSelector Comparing;
    BlockSelector Blocks;
    bool BlocksUsable = false;
};

struct StretchResult {
    PathState Start, End; // the worker's state at the stretch's first point and after its last
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0; // the bounds of the stretch's own points
    bool Clamped = false;
    HitMask Hits;    // a plain picture's pixels
    LookMarks Marks; // or where the points of a picture in another look landed, in order
    int Points = 0;  // the points of the stretch
    // A stretch of a picture that fills its view iterates Points and keeps only those that
    // landed on the area: Landed of them. Its last pixel is that of the last one, if any.
    bool Fills = false;
    int Landed = 0;
};

// A look other than the plain one, as a stretch draws it: into a grid of Width x Height
// cells, Cells along each side of a pixel, or without a grid into an area of Width x Height
// pixels in palette colours. Points of a coloured picture land in different colours, and
// on a grid they add up, so a stretch keeps each point's place, and its palette entry, in
// order; the picture takes them in as the loop would have drawn them.
struct StretchLook {
    Look Shown;
    int Width = 0, Height = 0;
    int Cells = 1;
    ColourRule Rule;
};

// For the picture whose state is `engine`, drawn into `grid` (when the look has one) or the
// screen and back buffer.
StretchLook StretchLookOf(const Look& look, const EngineState& engine, const LookGrid& grid,
                          const tk::Raster& screen, const tk::Raster& back);
// Whether two stretch looks put the same points in the same places and colours; the tone
// plays no part.
bool SameMarks(const StretchLook& a, const StretchLook& b);

// A stretch in a worker's hands, as others see it: they may cancel it, and they see it move.
struct StretchWatch {
    std::atomic<bool> Cancel{false};
    std::atomic<int> Blocks{0}; // blocks of points done
};

// The points are counted as the picture counts its iterations: a picture that fills its view
// may iterate past the range of an int.
struct StretchPlan {
    std::int64_t KnownAt = 0; // the point the known state is about to produce
    // The point the worker starts from, without drawing until Begin. At KnownAt itself the
    // start is the known state and the stretch is exact from its first point.
    std::int64_t WarmFrom = 0;
    std::int64_t Begin = 0, End = 0; // the points Begin .. End-1
};

// Develops a stretch of the picture whose state before point `plan.KnownAt` is `known`; the
// worker's guess at WarmFrom is that same state with the generator moved forward. Hits go
// into a mask of `width` x `height`. Every few tens of thousands of points the worker counts
// a block done in `watch` and looks at its cancel flag; once that is set, it returns false
// with the result unfinished.
bool DevelopStretch(const EngineState& known, const StretchSelection& selection,
                    const StretchPlan& plan, int width, int height, StretchResult& result,
                    StretchWatch& watch);

// DevelopStretch's rules for a picture in a look other than the plain one: the stretch keeps
// the places its points landed on in Marks.
bool DevelopLookStretch(const EngineState& known, const StretchSelection& selection,
                        const StretchPlan& plan, const StretchLook& look, StretchResult& result,
                        StretchWatch& watch);

// The area a picture that fills its view lands on, the back buffer's Width x Height pixels, and
// what its stretches keep of the points that land: a hit mask of the area in the plain look,
// or marks in another.
struct StretchFill {
    int Width = 0, Height = 0;
    bool Plain = true;
    StretchLook Marked;
};

// DevelopStretch's rules for a picture that fills its view: each of the stretch's points that
// lands on the area is kept, and counted in Landed, as the loop would draw it; the others are
// iterated only. The stretch does not stop at the picture's target: the tick that takes it
// knows how many points the view still wants, and draws again with the loop the stretch in
// which the view is full.
bool DevelopFillStretch(const EngineState& known, const StretchSelection& selection,
                        const StretchPlan& plan, const StretchFill& fill, StretchResult& result,
                        StretchWatch& watch);

// Whether the stretch began exactly where the picture now stands. A filled stretch's last pixel
// plays no part: the fill's points do not depend on it, and it moves with the first that lands.
bool StretchFollows(const StretchResult& stretch, const EngineState& engine);

// Takes a stretch that follows into the picture: its pixels in PointColor, its bounds, its
// clamps, and the state after it, as the loop would leave them (develop/Develop.h).
void MergeStretch(EngineState& engine, const StretchResult& stretch, tk::Raster& screen,
                  tk::Raster& back);
// The same with its pixels added to `painted`, for a tick that paints the pixels of all the
// stretches it takes at once: they have one colour, and a pixel set twice is set once.
void MergeStretch(EngineState& engine, const StretchResult& stretch, HitMask& painted);
// The same for a stretch in a look: its points counted in the grid, when the grid fits the look
// (GridFits), or drawn into the screen and the back buffer in their palette colours, in order.
void MergeLookStretch(EngineState& engine, const StretchResult& stretch, const Look& look,
                      LookGrid& grid, tk::Raster& screen, tk::Raster& back);

// Stretches of one picture side by side in vector lanes (LaneLoop.h), each developed exactly as
// DevelopFillStretch, or for a plain picture that does not fill DevelopStretch with the mask
// `area` gives, develops it alone: the same result, the same blocks counted in its watch, its
// cancel honoured within a block while the others go on. Finished says which came to their end.
constexpr std::size_t MostLanes = 4;
struct LaneStretch {
    StretchPlan Plan;
    StretchResult* Result = nullptr;
    StretchWatch* Watch = nullptr;
    bool Finished = false;
};

// Whether stretches of this kind run in lanes here: a picture that fills its view in any look,
// or a plain one, and a processor with the vectors.
bool RunsInLanes(bool fills, bool plain);
// At most MostLanes stretches.
void DevelopInLanes(const EngineState& known, const StretchSelection& selection,
                    const StretchFill& area, bool fills, std::span<LaneStretch> stretches);
