// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/Stretch.h"
#include "engine/Palettes.h"

#include "develop/LaneLoop.h"
#include "develop/PointLoop.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(const Coefficients& a, const Coefficients& b) {
    return SameBits(a.A, b.A) && SameBits(a.B, b.B) && SameBits(a.C, b.C) && SameBits(a.D, b.D) &&
           SameBits(a.E, b.E) && SameBits(a.F, b.F);
}

// Points between two looks at the watch: about a third of a millisecond.
constexpr int PointsPerLook = 1 << 16;

// The stretch's points, block after block, each block run by `block(selector, points)` from
// the state the one before left, with a look at the watch between blocks.
template <class Selector, class Warm, class Block>
bool RunStretch(EngineState& e, const Selector& selector, const StretchPlan& plan,
                StretchResult& result, StretchWatch& watch, const Warm& warm, const Block& block) {
    WarmPoints(e, int(plan.Begin - plan.WarmFrom), selector, warm);
    result.Start = PathOf(e);
    // The stretch's own bounds: the first of its points replaces each.
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    e.MinX = e.MinY = Infinity;
    e.MaxX = e.MaxY = -Infinity;
    e.OverflowWarning = false;
    for (std::int64_t from = plan.Begin; from < plan.End; from += PointsPerLook) {
        if (watch.Cancel.load(std::memory_order_relaxed))
            return false;
        block(selector, int(std::min<std::int64_t>(plan.End - from, PointsPerLook)));
        watch.Blocks.fetch_add(1, std::memory_order_relaxed);
    }
    result.End = PathOf(e);
    result.MinX = e.MinX;
    result.MaxX = e.MaxX;
    result.MinY = e.MinY;
    result.MaxY = e.MaxY;
    result.Clamped = e.OverflowWarning;
    return true;
}

// Calls `use(selector)` with the selector the stretches of the table use.
template <class Use> void WithSelector(const StretchSelection& selection, const Use& use) {
    if (selection.BlocksUsable)
        use(selection.Blocks);
    else
        use(selection.Comparing);
}

template <class Warm, class Block>
bool RunSelected(EngineState& e, const StretchSelection& selection, const StretchPlan& plan,
                 StretchResult& result, StretchWatch& watch, const Warm& warm, const Block& block) {
    if (selection.BlocksUsable)
        return RunStretch(e, selection.Blocks, plan, result, watch, warm, block);
    return RunStretch(e, selection.Comparing, plan, result, watch, warm, block);
}

// A stretch's blocks with every point drawn into `sink`.
struct EveryPoint {
    EngineState& E;
    template <class Sink> auto operator()(const Sink& sink) const {
        return [&e = E, sink](const auto& selector, int points) {
            RunPoints(e, 0, points, selector, sink);
        };
    }
};

// The worker's loop over a stretch of a picture that fills its view: a block's points that
// land on the area go into `sink`, and are counted in the stretch's Landed.
struct LandedPoints {
    EngineState& E;
    const StretchFill& Area;
    StretchResult& Result;
    template <class Sink> auto operator()(const Sink& sink) const {
        return [&e = E, &area = Area, &result = Result, sink](const auto& selector, int points) {
            AreaFill fill{.Width = double(area.Width),
                          .Height = double(area.Height),
                          .Budget = points,
                          .Wanted = std::numeric_limits<int>::max()};
            RunFill(e, fill, selector, sink);
            result.Landed += fill.Landed;
        };
    }
};

// The sink that marks a stretch's points in `look` into `marks`.
template <bool Coloured, bool Fine, bool Grid>
MarkSink<Coloured, Fine, Grid> MarksInto(const StretchLook& look, LookMarks& marks) {
    return {.Rule = look.Rule,
            .Place = {.Width = unsigned(look.Width),
                      .Height = unsigned(look.Height),
                      .Cells = look.Cells},
            .Bands = marks.Bands.data(),
            .Shift = marks.BandShift};
}

// Calls `use.template operator()<Coloured, Fine, Grid>()` with the kind of marks the look keeps.
template <class Use> auto ByMarkKind(const StretchLook& look, const Use& use) {
    if (!NeedsGrid(look.Shown))
        return use.template operator()<true, false, false>();
    if (CarriesColour(look.Shown))
        return look.Cells > 1 ? use.template operator()<true, true, true>()
                              : use.template operator()<true, false, true>();
    return look.Cells > 1 ? use.template operator()<false, true, true>()
                          : use.template operator()<false, false, true>();
}

// A stretch's marks, in the look's bands, all empty.
void ReadyMarks(const StretchLook& look, StretchResult& result) {
    result.Marks.Reset(look.Bands, look.BandShift);
}

// A stretch in a look other than the plain one, its marks readied, by blocks that
// `blocks(sink)` makes.
template <class Blocks>
bool RunInLook(EngineState& e, const StretchSelection& selection, const StretchPlan& plan,
               const StretchLook& look, StretchResult& result, StretchWatch& watch,
               const Blocks& blocks) {
    ReadyMarks(look, result);
    return ByMarkKind(look, [&]<bool Coloured, bool Fine, bool Grid>() {
        const auto sink = MarksInto<Coloured, Fine, Grid>(look, result.Marks);
        if constexpr (Coloured)
            return RunSelected(e, selection, plan, result, watch, ColourOnlySink{look.Rule},
                               blocks(sink));
        else
            return RunSelected(e, selection, plan, result, watch, NoSink(), blocks(sink));
    });
}

// The worker's copy of the known state, its generator moved to where the warm-up begins, and
// the result readied for the stretch's points.
EngineState GuessAt(const EngineState& known, const StretchPlan& plan, StretchResult& result,
                    bool fills) {
    EngineState e = known;
    e.Generator = Advanced(known.Generator,
                           DrawsPerIteration(known) * std::uint64_t(plan.WarmFrom - plan.KnownAt));
    result.Points = int(plan.End - plan.Begin);
    result.Fills = fills;
    result.Landed = 0;
    return e;
}

// The path after a stretch, its bounds and its clamps, as MergeStretch takes them.
void TakePath(EngineState& engine, const StretchResult& stretch) {
    const int pixel_x = engine.LastPixelX, pixel_y = engine.LastPixelY;
    MovePathTo(engine, stretch.End);
    if (stretch.Fills && stretch.Landed == 0) {
        engine.LastPixelX = pixel_x;
        engine.LastPixelY = pixel_y;
    }
    // The loop's own rule: a bound moves only for a point strictly beyond it, so the first
    // of equal values (0.0 before -0.0) stays, whichever side of the seam it came from.
    engine.MinX = engine.MinX > stretch.MinX ? stretch.MinX : engine.MinX;
    engine.MaxX = engine.MaxX < stretch.MaxX ? stretch.MaxX : engine.MaxX;
    engine.MinY = engine.MinY > stretch.MinY ? stretch.MinY : engine.MinY;
    engine.MaxY = engine.MaxY < stretch.MaxY ? stretch.MaxY : engine.MaxY;
    engine.OverflowWarning = engine.OverflowWarning || stretch.Clamped;
}

// A merge's bands: about this many, so that every thread of a large machine finds some to take
// while the last are taken.
constexpr std::uint64_t MergeBands = 64;

// The shift that cuts `count` places, cells or rows, into at most MergeBands bands of 2^shift,
// `least` at the least.
unsigned BandShiftFor(std::uint64_t count, unsigned least) {
    unsigned shift = least;
    while ((count >> shift) >= MergeBands)
        ++shift;
    return shift;
}

int BandsOf(std::uint64_t count, unsigned shift) {
    return int((count + (std::uint64_t(1) << shift) - 1) >> shift);
}

// A band's marks added to the grid in order, each cell's memory asked for some marks ahead.
template <bool Coloured>
void AddMarks(const LookMarks::Band& band, const GridAdder<Coloured>& adder) {
    constexpr std::size_t Ahead = 16;
    const std::size_t count = band.Places.size();
    for (std::size_t n = 0; n < count; ++n) {
        if (n + Ahead < count)
            adder.Ask(band.Places[n + Ahead]);
        adder.template Add<true>(band.Places[n], Coloured ? band.Entries[n] : 0);
    }
}

// A round of lanes holds at most this many points: a filled view's landings wait in each
// lane's list until the round ends, and the lists stay small. In a look, and in a deep view
// drawn from its words, every point may land: their rounds are shorter, so that the lists stay
// within the processor's nearer caches.
constexpr int LaneRound = 1 << 13, LookRound = 1 << 11;

// The points that landed in a lane's round, kept as the scalar stretch keeps them: into its
// hit mask, or its marks.
template <class Sink> void PutLanded(const LookPoints& landed, const Sink& sink) {
    for (const LookPoint& p : landed) {
        if constexpr (DrawsLook<Sink>)
            sink.Put(p);
        else
            sink.Put(p.PixelX, p.PixelY, tk::Pixel{});
    }
}

// A lane's points of a run in a look, straight into its stretch's sink, whose marking is
// inlined: called a point at a time, it cost the looks' stretches a tenth of their time.
template <class Sink>
__attribute__((flatten)) void TakeMarked(const void* into, const MarkedStep* steps, int run,
                                         int j) {
    const Sink& sink = *static_cast<const Sink*>(into);
    for (int i = 0; i < run; ++i)
        if (steps[i].Own >> j & 1)
            sink.Put(steps[i].Point(j));
}

// Up to MostLanes stretches side by side. `own` holds each stretch's lane; a round runs the
// lanes still `going` as far as the nearest of their `stops`, and every other lane of the
// vector as a stand-in that follows the path of a lane that goes, drawn nowhere. `round(run,
// step)` runs the lanes; `after(j, step)` takes lane j's round.
struct LaneRounds {
    std::array<Lane, MostLanes> Own, Run;
    std::array<bool, MostLanes> Going{};

    template <class Stop, class Round, class After>
    void Go(int count, const Stop& stop, const Round& round, const After& after) {
        for (;;) {
            int donor = -1;
            std::int64_t step = std::numeric_limits<std::int64_t>::max();
            for (int j = 0; j < count; ++j) {
                if (!Going[std::size_t(j)])
                    continue;
                const std::int64_t until = stop(j);
                if (!Going[std::size_t(j)])
                    continue;
                donor = j;
                step = std::min(step, until);
            }
            if (donor < 0)
                return;
            const auto going = [&](std::size_t j) { return int(j) < count && Going[j]; };
            for (std::size_t j = 0; j < MostLanes; ++j) {
                if (going(j))
                    std::swap(Run[j], Own[j]);
            }
            for (std::size_t j = 0; j < MostLanes; ++j) {
                if (!going(j)) {
                    Run[j].Path = Run[std::size_t(donor)].Path;
                    Run[j].Landed.clear();
                    Run[j].Drawn = 0;
                    Run[j].Marker = {};
                }
                Run[j].Iterations = int(step);
            }
            round(Run, int(step));
            for (std::size_t j = 0; j < std::size_t(count); ++j) {
                if (!Going[j])
                    continue;
                std::swap(Run[j], Own[j]);
                after(int(j), step);
            }
        }
    }
};

// The stretches in lanes, each point kept by its stretch's sink: every point drawn into the hit
// masks (`fill` null), of `width` x `height`, in a filled view the points that land (`fills`),
// or else every point with a pixel of its own, as a look marks it. The
// warm-ups run one after another by the scalar loop: a few thousand points of a stretch's tens
// or hundreds of thousands, they gained nothing that bench/run could measure in lanes.
template <class Sink>
void RunLaneStretches(const EngineState& known, const StretchSelection& selection,
                      const LaneFill* fill, bool fills, const std::array<Sink, MostLanes>& sinks,
                      std::span<LaneStretch> stretches, int width, int height) {
    const int count = int(stretches.size());
    LaneRounds lanes;
    std::array<std::int64_t, MostLanes> left{}, done{};
    for (std::size_t j = 0; j < std::size_t(count); ++j) {
        LaneStretch& s = stretches[j];
        EngineState e = GuessAt(known, s.Plan, *s.Result, fills);
        const int warm = int(s.Plan.Begin - s.Plan.WarmFrom);
        WithSelector(selection, [&](const auto& selector) {
            if (fill && fill->Coloured)
                WarmPoints(e, warm, selector, ColourOnlySink{fill->Rule});
            else
                WarmPoints(e, warm, selector, NoSink());
        });
        lanes.Own[j].Path = PathOf(e);
        // A look's points go from the lanes to the sink with no list between.
        if constexpr (DrawsLook<Sink>) {
            if (!fills)
                lanes.Own[j].Marker = {.Into = &sinks[j], .Take = &TakeMarked<Sink>};
        }
    }
    // Where a deep view's words are in use nearly every point lands, as in a look.
    const bool words = WordsInUse(known) != nullptr;
    // Where the stand-ins draw: of the masks' size, so that the lanes run in vectors.
    HitMask nowhere;
    if constexpr (std::is_same_v<Sink, HitMask::Sink>)
        nowhere.Reset(width, height);
    std::array<HitMask::Sink, MostLanes> drawn;
    drawn.fill(nowhere.Writer());

    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const auto finish = [&](int j) {
        LaneStretch& s = stretches[std::size_t(j)];
        const Lane& lane = lanes.Own[std::size_t(j)];
        s.Result->End = lane.Path;
        s.Result->MinX = lane.MinX;
        s.Result->MaxX = lane.MaxX;
        s.Result->MinY = lane.MinY;
        s.Result->MaxY = lane.MaxY;
        s.Result->Clamped = lane.Clamped;
        s.Finished = true;
        lanes.Going[std::size_t(j)] = false;
    };
    for (std::size_t j = 0; j < std::size_t(count); ++j) {
        Lane& lane = lanes.Own[j];
        stretches[j].Result->Start = lane.Path;
        lane.MinX = lane.MinY = Infinity;
        lane.MaxX = lane.MaxY = -Infinity;
        lane.Clamped = false;
        lane.Landed.clear();
        stretches[j].Finished = false;
        left[j] = stretches[j].Plan.End - stretches[j].Plan.Begin;
        lanes.Going[j] = true;
        if (left[j] <= 0)
            finish(int(j));
    }
    lanes.Go(
        count,
        [&](int j) {
            // A cancelled stretch stops before its next round, and the others go on.
            LaneStretch& s = stretches[std::size_t(j)];
            if (s.Watch->Cancel.load(std::memory_order_relaxed)) {
                lanes.Going[std::size_t(j)] = false;
                return std::numeric_limits<std::int64_t>::max();
            }
            const std::int64_t to_block = PointsPerLook - done[std::size_t(j)] % PointsPerLook;
            const int round = !fill ? PointsPerLook : fills && !words ? LaneRound : LookRound;
            return std::min({left[std::size_t(j)], to_block, std::int64_t(round)});
        },
        [&](std::array<Lane, MostLanes>& run, int) {
            if constexpr (std::is_same_v<Sink, HitMask::Sink>) {
                std::array<HitMask::Sink, MostLanes> hits = drawn;
                for (std::size_t j = 0; j < std::size_t(count); ++j)
                    if (lanes.Going[j])
                        hits[j] = sinks[j];
                if (!fill)
                    return DrawLanes<MostLanes>(known, hits, run);
                if (fills)
                    return FillLanesInto<MostLanes>(known, *fill, hits, run);
            }
            if (fills)
                FillLanes<MostLanes>(known, *fill, run);
            else
                MarkLanes<MostLanes>(known, *fill, run);
        },
        [&](int j, std::int64_t step) {
            const std::size_t at = std::size_t(j);
            LaneStretch& s = stretches[at];
            Lane& lane = lanes.Own[at];
            if (fill) {
                PutLanded(lane.Landed, sinks[at]);
                if (fills)
                    s.Result->Landed += int(lane.Landed.size()) + lane.Drawn;
                lane.Landed.clear();
                lane.Drawn = 0;
            }
            left[at] -= step;
            done[at] += step;
            if (left[at] == 0 || done[at] % PointsPerLook == 0)
                s.Watch->Blocks.fetch_add(1, std::memory_order_relaxed);
            if (left[at] == 0)
                finish(j);
        });
}

} // namespace

PathState PathOf(const EngineState& engine) {
    return {.X = engine.CurX,
            .Y = engine.CurY,
            .Map = engine.CurrentTransform,
            .PixelX = engine.LastPixelX,
            .PixelY = engine.LastPixelY,
            .Generator = engine.Generator,
            .Colour = engine.ColourCoordinate};
}

void MovePathTo(EngineState& engine, const PathState& path) {
    engine.CurX = path.X;
    engine.CurY = path.Y;
    engine.CurrentTransform = path.Map;
    engine.LastPixelX = path.PixelX;
    engine.LastPixelY = path.PixelY;
    engine.Generator = path.Generator;
    engine.ColourCoordinate = path.Colour;
}

bool SameBits(const PathState& a, const PathState& b) {
    return SameBits(a.X, b.X) && SameBits(a.Y, b.Y) && SameBits(a.Map, b.Map) &&
           a.PixelX == b.PixelX && a.PixelY == b.PixelY && a.Generator.State == b.Generator.State &&
           SameBits(a.Colour, b.Colour);
}

void HitMask::Reset(int width, int height) {
    Width_ = unsigned(std::max(width, 0));
    Height_ = unsigned(std::max(height, 0));
    RowWords_ = (Width_ + 63) / 64;
    Words_.assign(std::size_t(RowWords_) * Height_, 0);
}

StretchSelection::StretchSelection(const TransformTable& table) : Comparing(DrawBounds(table)) {
    BlocksUsable = Blocks.Build(DrawBounds(table));
}

bool DevelopStretch(const EngineState& known, const StretchSelection& selection,
                    const StretchPlan& plan, int width, int height, StretchResult& result,
                    StretchWatch& watch) {
    EngineState e = GuessAt(known, plan, result, false);
    result.Hits.Reset(width, height);
    return RunSelected(e, selection, plan, result, watch, NoSink(),
                       EveryPoint{e}(result.Hits.Writer()));
}

// A grid that does not fit the look takes no counts: its stretches keep no marks.
StretchLook StretchLookOf(const Look& look, const EngineState& engine, const LookGrid& grid,
                          const tk::Raster& screen, const tk::Raster& back) {
    const bool gridded = NeedsGrid(look), fits = GridFits(grid, look);
    StretchLook marked{.Shown = look,
                       .Width = gridded ? (fits ? grid.GridWidth() : 0)
                                        : std::max(screen.Width(), back.Width()),
                       .Height = gridded ? (fits ? grid.GridHeight() : 0)
                                         : std::max(screen.Height(), back.Height()),
                       .Cells = gridded && fits ? grid.Cells : 1,
                       .Rule = ColourRuleOf(look.Colours, engine.RowCount)};
    const std::uint64_t places = gridded
                                     ? std::uint64_t(marked.Width) * std::uint64_t(marked.Height)
                                     : std::uint64_t(marked.Height);
    marked.BandShift = BandShiftFor(places, gridded ? grid.MarkBlockBits() : 0);
    marked.Bands = BandsOf(places, marked.BandShift);
    return marked;
}

bool SameMarks(const StretchLook& a, const StretchLook& b) {
    const auto same_rule = [](const ColourRule& p, const ColourRule& q) {
        return SameBits(p.Speed, q.Speed) &&
               std::equal(p.RowColours.begin(), p.RowColours.end(), q.RowColours.begin(),
                          [](double u, double v) { return SameBits(u, v); });
    };
    return NeedsGrid(a.Shown) == NeedsGrid(b.Shown) &&
           CarriesColour(a.Shown) == CarriesColour(b.Shown) && a.Width == b.Width &&
           a.Height == b.Height && a.Cells == b.Cells && a.Bands == b.Bands &&
           a.BandShift == b.BandShift && (!CarriesColour(a.Shown) || same_rule(a.Rule, b.Rule));
}

bool DevelopLookStretch(const EngineState& known, const StretchSelection& selection,
                        const StretchPlan& plan, const StretchLook& look, StretchResult& result,
                        StretchWatch& watch) {
    EngineState e = GuessAt(known, plan, result, false);
    return RunInLook(e, selection, plan, look, result, watch, EveryPoint{e});
}

bool DevelopFillStretch(const EngineState& known, const StretchSelection& selection,
                        const StretchPlan& plan, const StretchFill& fill, StretchResult& result,
                        StretchWatch& watch) {
    EngineState e = GuessAt(known, plan, result, true);
    const LandedPoints landed{.E = e, .Area = fill, .Result = result};
    if (!fill.Plain)
        return RunInLook(e, selection, plan, fill.Marked, result, watch, landed);
    result.Hits.Reset(fill.Width, fill.Height);
    return RunSelected(e, selection, plan, result, watch, NoSink(), landed(result.Hits.Writer()));
}

int WarmUpOf(const EngineState& known, const StretchSelection& selection, bool coloured,
             const ColourRule& rule, int most) {
    constexpr int Trials = 4, Apart = 1000, Step = 16;
    int longest = 0;
    EngineState path = known;
    WithSelector(selection, [&](const auto& selector) {
        const auto run = [&](EngineState& e, int draws) {
            if (coloured)
                RunPoints(e, 0, draws, selector, ColourOnlySink{rule});
            else
                RunPoints(e, 0, draws, selector, NoSink());
        };
        for (int trial = 0; trial < Trials && longest < most; ++trial) {
            run(path, Apart);
            EngineState guess = known, truth = path;
            guess.Generator = path.Generator;
            int draws = 0;
            for (; draws < most && !SameBits(PathOf(guess), PathOf(truth)); draws += Step) {
                run(guess, Step);
                run(truth, Step);
            }
            longest = std::max(longest, draws);
        }
    });
    return longest >= most ? most : std::min(most, 4 * longest + 64);
}

bool StretchFollows(const StretchResult& stretch, const EngineState& engine) {
    PathState start = stretch.Start;
    if (stretch.Fills) {
        start.PixelX = engine.LastPixelX;
        start.PixelY = engine.LastPixelY;
    }
    return SameBits(start, PathOf(engine));
}

void TakeStretch(EngineState& engine, const StretchResult& stretch, const Look& look,
                 LookGrid& grid) {
    TakePath(engine, stretch);
    if (NeedsGrid(look))
        grid.Points += stretch.Fills ? stretch.Landed : stretch.Points;
}

void MergeStretch(EngineState& engine, const StretchResult& stretch, tk::Raster& screen,
                  tk::Raster& back) {
    LookGrid none;
    TakeStretch(engine, stretch, Look{}, none);
    const StretchResult* const one[] = {&stretch};
    const StretchMerge merge(one, true, Look{}, none, screen, back, engine.PointColor);
    for (int band = 0; band < merge.Bands(); ++band)
        merge.MergeBand(band);
}

void MergeLookStretch(EngineState& engine, const StretchResult& stretch, const Look& look,
                      LookGrid& grid, tk::Raster& screen, tk::Raster& back) {
    TakeStretch(engine, stretch, look, grid);
    const StretchResult* const one[] = {&stretch};
    const StretchMerge merge(one, false, look, grid, screen, back, engine.PointColor);
    for (int band = 0; band < merge.Bands(); ++band)
        merge.MergeBand(band);
}

// The marks are in the look's kind: a coloured grid under a one-colour look would read palette
// entries the stretches never kept, so a grid that does not fit takes none.
StretchMerge::StretchMerge(std::span<const StretchResult* const> stretches, bool plain,
                           const Look& look, LookGrid& grid, tk::Raster& screen, tk::Raster& back,
                           tk::Color point)
    : Stretches_(stretches), Plain_(plain), Gridded_(!plain && NeedsGrid(look)),
      Coloured_(CarriesColour(look)), Grid_(grid), Screen_(screen), Back_(back),
      Point_(tk::ToPixel(point)), Entries_(&PaletteOf(look)) {
    if (stretches.empty() || (Gridded_ && !GridFits(grid, look)))
        return;
    if (Plain_) {
        const int height = stretches.front()->Hits.Height();
        Shift_ = BandShiftFor(std::uint64_t(height), 0);
        Bands_ = BandsOf(std::uint64_t(height), Shift_);
        return;
    }
    if (!Gridded_)
        Palette_ = PalettePixels(*Entries_);
    const LookMarks& marks = stretches.front()->Marks;
    Bands_ = int(marks.Bands.size());
    Shift_ = marks.BandShift;
}

std::int64_t StretchMerge::Work() const {
    std::int64_t work = 0;
    for (const StretchResult* stretch : Stretches_) {
        if (Plain_)
            work += stretch->Hits.Height() == 0
                        ? 0
                        : std::int64_t(stretch->Hits.Height()) *
                              std::int64_t(stretch->Hits.Row(0).size()) / 16;
        else
            work += std::int64_t(stretch->Marks.Count());
    }
    return work;
}

void StretchMerge::MergeBand(int band) const {
    if (Plain_) {
        // A pixel hit by several stretches is painted once.
        const int first = band << Shift_;
        const int last = std::min(first + (1 << Shift_), Stretches_.front()->Hits.Height());
        const TwoSizeSink sink(Screen_, Back_);
        for (int y = first; y < last; ++y) {
            const std::size_t words = Stretches_.front()->Hits.Row(y).size();
            for (std::size_t w = 0; w < words; ++w) {
                std::uint64_t bits = 0;
                for (const StretchResult* stretch : Stretches_)
                    bits |= stretch->Hits.Row(y)[w];
                for (; bits != 0; bits &= bits - 1)
                    sink.Put(int(w * 64 + unsigned(std::countr_zero(bits))), y, Point_);
            }
        }
        return;
    }
    if (!Gridded_) {
        const TwoSizeSink sink(Screen_, Back_);
        for (const StretchResult* stretch : Stretches_) {
            const LookMarks::Band& marks = stretch->Marks.Bands[std::size_t(band)];
            for (std::size_t n = 0; n < marks.Places.size(); ++n) {
                const std::uint32_t place = marks.Places[n];
                sink.Put(int(place & 0xffffu), int(place >> 16), Palette_[marks.Entries[n]]);
            }
        }
        return;
    }
    for (const StretchResult* stretch : Stretches_) {
        const LookMarks::Band& marks = stretch->Marks.Bands[std::size_t(band)];
        if (Coloured_)
            AddMarks(marks, GridAdder<true>(Grid_, *Entries_));
        else
            AddMarks(marks, GridAdder<false>(Grid_, *Entries_));
    }
}

bool RunsInLanes() {
    return LanesInVectors();
}

void DevelopInLanes(const EngineState& known, const StretchSelection& selection,
                    const StretchFill& area, bool fills, std::span<LaneStretch> stretches) {
    LaneFill fill{.Width = double(area.Width), .Height = double(area.Height), .Rule = {}};
    if (area.Plain) {
        std::array<HitMask::Sink, MostLanes> hits{};
        for (std::size_t j = 0; j < stretches.size(); ++j) {
            stretches[j].Result->Hits.Reset(area.Width, area.Height);
            hits[j] = stretches[j].Result->Hits.Writer();
        }
        return RunLaneStretches(known, selection, fills ? &fill : nullptr, fills, hits, stretches,
                                area.Width, area.Height);
    }
    const StretchLook& look = area.Marked;
    ByMarkKind(look, [&]<bool Coloured, bool Fine, bool Grid>() {
        std::array<MarkSink<Coloured, Fine, Grid>, MostLanes> marks{};
        for (std::size_t j = 0; j < stretches.size(); ++j) {
            ReadyMarks(look, *stretches[j].Result);
            marks[j] = MarksInto<Coloured, Fine, Grid>(look, stretches[j].Result->Marks);
        }
        fill.Coloured = Coloured;
        fill.Rule = look.Rule;
        RunLaneStretches(known, selection, &fill, fills, marks, stretches, area.Width, area.Height);
    });
}
