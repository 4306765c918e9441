// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/ParallelDevelop.h"

#include "develop/RenderLoop.h"
#include "develop/ShowGrid.h"
#include "develop/Stretch.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

namespace {

enum class Stage : unsigned char {
    Open,   // nobody has the stretch yet
    Worker, // a worker develops it
    Done,   // its worker has finished it
    Here,   // the caller draws it, or has
};

// One stretch in flight. A slot serves stretches i, i + n, i + 2n, ... of its picture, the next
// only once the one before is merged and its worker has let go of the result.
struct Slot {
    int Stretch = -1;
    Stage At = Stage::Open;
    bool Busy = false; // a worker writes into Result
    StretchWatch Watch;
    StretchResult Result;
};

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Everything besides the path and the colour that decides a chunk's pixels: a deep view's words
// among them, found again when the area or the look's colours change.
bool SameInputs(const EngineState& a, const EngineState& b) {
    static_assert(sizeof(TransformTable) == MaxRows * 7 * sizeof(double), "no padding to compare");
    return std::memcmp(a.Table.data(), b.Table.data(), sizeof(TransformTable)) == 0 &&
           SameBits(a.OverflowLimit, b.OverflowLimit) && SameBits(a.Scale, b.Scale) &&
           SameBits(a.OffsetX, b.OffsetX) && SameBits(a.OffsetY, b.OffsetY) &&
           a.PointCount == b.PointCount && a.ChunkSize == b.ChunkSize && a.Words == b.Words;
}

} // namespace

// The rest of one picture as the workers see it: Known is its state before point KnownAt.
// Stretch i is piece i % Pieces of chunk i / Pieces, the chunks falling where the ticks cut
// them; the last chunk, which ends at Last, may have fewer points, and so fewer pieces. The
// points of a picture that fills its view are its iterations, and its last is its limit.
struct WorkerCrew::Job {
    EngineState Known;
    std::int64_t KnownAt, Last;
    StretchSelection Selection;
    int Pieces, WarmUp, Stretches;
    int MaskWidth, MaskHeight;
    bool Plain;         // the stretches are hit masks
    StretchLook Marked; // or else marks in this look
    bool Fills;         // the stretches keep only what lands on the mask's area
    bool InLanes;       // a worker develops up to MostLanes stretches at once
    std::vector<Slot> Slots;
    // The caller's side, under the pool's lock where workers read it.
    int Merged = 0;          // stretches taken into the picture, in order
    bool Speculating = true; // workers may take stretches
    int RedrawsInARow = 0;
    int Awaited = -1;                               // the stretch the tick waits for, if any
    std::vector<int> Taken;                         // of the tick's span, waiting for the merge
    std::vector<const StretchResult*> TakenResults; // their results, as the merge reads them
    PathState Expected;                             // where the picture stood after the last tick

    Job(const EngineState& engine, std::int64_t known_at, std::int64_t last, int pieces,
        int workers, int warm_up, int width, int height, bool plain, const StretchLook& marked)
        : Known(engine), KnownAt(known_at), Last(last), Selection(engine.Table), Pieces(pieces),
          WarmUp(warm_up), MaskWidth(width), MaskHeight(height), Plain(plain), Marked(marked),
          Fills(engine.FillsView), InLanes(RunsInLanes()),
          // Room for every worker to hold a stretch in each lane while the tick merges.
          Slots(std::size_t(2 * workers) * (InLanes ? MostLanes : 1)), Expected(PathOf(engine)) {
        const long long left = last - known_at;
        const long long chunks = (left + engine.ChunkSize - 1) / engine.ChunkSize;
        const long long final_chunk = left - (chunks - 1) * engine.ChunkSize;
        Stretches = int(
            std::min<long long>((chunks - 1) * pieces + std::min<long long>(pieces, final_chunk),
                                std::numeric_limits<int>::max()));
    }

    StretchPlan Plan(int i) const {
        const std::int64_t chunk_begin = KnownAt + std::int64_t(i / Pieces) * Known.ChunkSize;
        const std::int64_t chunk_end = std::min<std::int64_t>(chunk_begin + Known.ChunkSize, Last);
        const std::int64_t points = chunk_end - chunk_begin;
        const std::int64_t pieces = std::min<std::int64_t>(Pieces, points);
        const std::int64_t piece = i % Pieces;
        const std::int64_t begin = chunk_begin + points * piece / pieces;
        const std::int64_t end = chunk_begin + points * (piece + 1) / pieces;
        return {.KnownAt = KnownAt,
                .WarmFrom = std::max(KnownAt, begin - WarmUp),
                .Begin = begin,
                .End = end};
    }

    StretchFill Area() const {
        return {.Width = MaskWidth, .Height = MaskHeight, .Plain = Plain, .Marked = Marked};
    }

    Slot& SlotOf(int i) { return Slots[std::size_t(i) % Slots.size()]; }

    Stage StageOf(int i) {
        const Slot& slot = SlotOf(i);
        return slot.Stretch == i ? slot.At : Stage::Open;
    }

    bool Open(int i) { return StageOf(i) == Stage::Open && !SlotOf(i).Busy; }
    int Reach() const { return std::min(Stretches, Merged + int(Slots.size())); }

    // The open stretches from `first` on, up to MostLanes of them.
    int OpenRun(int first) {
        int count = 1;
        for (const int last = Reach();
             count < int(MostLanes) && first + count < last && Open(first + count);)
            ++count;
        return count;
    }

    // The first stretch a worker may take, or -1. In lanes a worker takes MostLanes stretches at
    // once: fewer would leave lanes to stand-ins, which cost as much as the stretches and draw
    // nothing. So it waits while the open stretches are fewer and more are to come, as the tick
    // merges those before them; a run of fewer that cannot grow, cut short by a stretch already
    // taken or by the picture's last, is taken as it is, and so is the one the tick waits for.
    int Claimable() {
        if (!Speculating)
            return -1;
        for (int i = Merged, last = Reach(); i < last; ++i) {
            if (!Open(i))
                continue;
            if (!InLanes)
                return i;
            const int run = OpenRun(i);
            const bool grows = i + run == last && last < Stretches;
            return run == int(MostLanes) || !grows || i <= Awaited ? i : -1;
        }
        return -1;
    }

    // How many stretches from `first`, claimable, a worker takes at once.
    int ClaimableFrom(int first) { return InLanes ? OpenRun(first) : 1; }

    bool AnyBusy() const {
        return std::any_of(Slots.begin(), Slots.end(), [](const Slot& s) { return s.Busy; });
    }
};

struct WorkerCrew::Pool {
    std::mutex Mutex;
    std::condition_variable WorkReady;   // a stretch may be taken, or the workers must end
    std::condition_variable StretchDone; // a worker has finished a stretch or let one go
    std::unique_ptr<Job> Current;
    bool Ending = false;
    std::vector<std::thread> Threads;
    // The bands of the merge the tick has asked for, taken one at a time by whoever comes. The
    // tick sets and clears Merge under the lock; a band is taken, and counted merged, without
    // it, so that the threads that merge do not queue for it.
    struct Merging {
        const StretchMerge* Merge = nullptr;
        std::atomic<int> Next{0};    // the next band to take
        std::atomic<int> Left{0};    // the bands not yet merged
        std::atomic<int> Helpers{0}; // the threads that take bands, the tick among them
    } Bands;

    bool BandOpen() const {
        return Bands.Merge && Bands.Next.load(std::memory_order_relaxed) < Bands.Merge->Bands();
    }

    // Under the lock, with a merge asked for: merges bands while any is left to take. The last
    // thread to come away from a merge all done tells the tick.
    void TakeBands(std::unique_lock<std::mutex>& lock) {
        const StretchMerge& merge = *Bands.Merge;
        Bands.Helpers.fetch_add(1, std::memory_order_relaxed);
        lock.unlock();
        for (int band;
             (band = Bands.Next.fetch_add(1, std::memory_order_relaxed)) < merge.Bands();) {
            merge.MergeBand(band);
            Bands.Left.fetch_sub(1, std::memory_order_release);
        }
        lock.lock();
        if (Bands.Helpers.fetch_sub(1, std::memory_order_acq_rel) == 1 &&
            Bands.Left.load(std::memory_order_acquire) == 0)
            StretchDone.notify_all();
    }

    bool MergeDone() const {
        return Bands.Left.load(std::memory_order_acquire) == 0 &&
               Bands.Helpers.load(std::memory_order_acquire) == 0;
    }

    void Work() {
        std::unique_lock lock(Mutex);
        for (;;) {
            // A merge comes first: the tick waits for it. The bands are taken without the lock,
            // so the last may have gone by the time a worker looks again.
            WorkReady.wait(lock, [&] {
                return Ending || BandOpen() || (Current && Current->Claimable() >= 0);
            });
            if (Ending)
                return;
            if (BandOpen()) {
                TakeBands(lock);
                continue;
            }
            const int i = Current ? Current->Claimable() : -1;
            if (i < 0)
                continue;
            // The job stays while any of its slots is busy: Abandon waits for that.
            Job& job = *Current;
            const int count = job.ClaimableFrom(i);
            std::array<LaneStretch, MostLanes> lanes;
            for (int n = 0; n < count; ++n) {
                Slot& slot = job.SlotOf(i + n);
                slot.Stretch = i + n;
                slot.At = Stage::Worker;
                slot.Busy = true;
                slot.Watch.Cancel.store(false, std::memory_order_relaxed);
                slot.Watch.Blocks.store(0, std::memory_order_relaxed);
                lanes[std::size_t(n)] = {
                    .Plan = job.Plan(i + n), .Result = &slot.Result, .Watch = &slot.Watch};
            }
            WakeOne(job);
            lock.unlock();
            // A stretch alone runs faster by itself than beside stand-ins.
            if (job.InLanes && count > 1) {
                DevelopInLanes(job.Known, job.Selection, job.Area(), job.Fills,
                               std::span(lanes.data(), std::size_t(count)));
            } else {
                LaneStretch& one = lanes[0];
                one.Finished =
                    job.Fills   ? DevelopFillStretch(job.Known, job.Selection, one.Plan, job.Area(),
                                                     *one.Result, *one.Watch)
                    : job.Plain ? DevelopStretch(job.Known, job.Selection, one.Plan, job.MaskWidth,
                                                 job.MaskHeight, *one.Result, *one.Watch)
                                : DevelopLookStretch(job.Known, job.Selection, one.Plan, job.Marked,
                                                     *one.Result, *one.Watch);
            }
            lock.lock();
            for (int n = 0; n < count; ++n) {
                Slot& slot = job.SlotOf(i + n);
                slot.Busy = false;
                if (lanes[std::size_t(n)].Finished && slot.Stretch == i + n &&
                    slot.At == Stage::Worker)
                    slot.At = Stage::Done;
            }
            StretchDone.notify_all();
            // A slot let go after its stretch was drawn elsewhere may serve the next one.
            WakeOne(job);
        }
    }

    // Wakes a worker where there is a stretch to take, under the lock; a worker that takes
    // stretches wakes the next while more are left. Each wake is one worker's: all of them
    // woken for one stretch would only queue for the lock.
    void WakeOne(Job& job) {
        if (job.Claimable() >= 0)
            WorkReady.notify_one();
    }
};

// What a chunk is drawn on, and in which look: the loop's points and a stretch's are drawn
// by the same rules either way.
struct WorkerCrew::Drawing {
    const DrawnOn& On;
    const Look& Shown;
    LookGrid& Grid;
    tk::Raster& Screen;
    tk::Raster& Back;
    bool Plain;
    StretchLook Marked;

    Drawing(const DrawnOn& on, LookGrid& grid, const EngineState& engine)
        : On(on), Shown(on.Shown), Grid(grid), Screen(on.Screen), Back(on.Back),
          Plain(DrawnPlain(on.Shown)), Marked(StretchLookOf(Shown, engine, grid, Screen, Back)) {}

    void Draw(EngineState& engine, int from, int to) const { RenderPoints(engine, from, to, On); }
    void Fill(EngineState& engine, AreaFill& fill) const { RenderPoints(engine, fill, On); }
    void Take(EngineState& engine, const StretchResult& stretch) const {
        TakeStretch(engine, stretch, Plain ? Look{} : Shown, Grid);
    }
};

ParallelDevelop::ParallelDevelop() : ParallelDevelop(Settings{}) {}

ParallelDevelop::ParallelDevelop(Settings settings)
    : Config(settings), Crew_(std::make_unique<WorkerCrew>(Config, Tally_)) {}

ParallelDevelop::~ParallelDevelop() = default;

void ParallelDevelop::Abandon() {
    Crew_->Abandon();
}

WorkerCrew::WorkerCrew(const Settings& config, Tally& tally) : Config(config), Tally_(tally) {}

WorkerCrew::~WorkerCrew() {
    if (!Pool_)
        return;
    Abandon();
    {
        std::lock_guard lock(Pool_->Mutex);
        Pool_->Ending = true;
    }
    Pool_->WorkReady.notify_all();
    for (std::thread& thread : Pool_->Threads)
        thread.join();
}

// The cores the program may run on: a program held to a few cores (taskset, a container's
// quota of CPUs) would only crowd them with a worker for every core of the machine.
static int CoresAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return CPU_COUNT(&set);
    return int(std::thread::hardware_concurrency());
}

int ParallelDevelop::DefaultWorkers() {
    const int cores = CoresAllowed();
    return cores >= 2 ? cores : 0;
}

ChunkResult WorkerCrew::Develop(EngineState& engine, const DrawnOn& on) {
    LookGrid none;
    LookGrid& grid = on.Grid ? *on.Grid : none;
    // The grid takes the area's size before the workers see it, as the loop would give it.
    if (NeedsGrid(on.Shown) && !grid.Empty() &&
        (grid.Width != on.Back.Width() || grid.Height != on.Back.Height()))
        grid.Resize(on.Back.Width(), on.Back.Height());
    const Drawing drawing(on, grid, engine);
    if (engine.FillsView)
        return DevelopFilledChunk(engine, drawing);
    const ChunkSpan span = TakeChunk(engine);
    if (span.From < span.To) {
        DevelopSpan(
            engine, {.From = span.From, .To = span.To}, drawing,
            [&](const StretchPlan& plan) {
                drawing.Draw(engine, int(plan.Begin), int(plan.End));
                return false;
            },
            [&](const StretchResult& stretch, const StretchPlan&) -> std::optional<bool> {
                drawing.Take(engine, stretch);
                return false;
            });
    } else {
        Abandon();
    }
    return {.Finished = span.Finished, .Produced = span.From < span.To};
}

// A chunk of ChunkSize iterations, as TakeFillChunk gives it, in stretches while the view
// wants more points than a stretch brings. The stretch within which the view fills, or within
// which it would, is drawn again by the loop from the state it follows, which stops where the
// loop alone stops: at the point that fills the view, or at the iterations' limit, where the
// last stretch ends.
ChunkResult WorkerCrew::DevelopFilledChunk(EngineState& engine, const Drawing& drawing) {
    AreaFill fill = TakeFillChunk(engine, drawing.Back.Width(), drawing.Back.Height());
    fill.Iterated = fill.Landed = 0;
    const auto loop = [&](const StretchPlan& plan) {
        AreaFill part{.Width = fill.Width,
                      .Height = fill.Height,
                      .Budget = int(plan.End - plan.Begin),
                      .Wanted = fill.Wanted - fill.Landed};
        drawing.Fill(engine, part);
        fill.Iterated += part.Iterated;
        fill.Landed += part.Landed;
        return ViewFull(fill.Landed, fill.Wanted);
    };
    const auto take = [&](const StretchResult& stretch, const StretchPlan&) -> std::optional<bool> {
        if (ViewFull(fill.Landed + stretch.Landed, fill.Wanted))
            return std::nullopt;
        drawing.Take(engine, stretch);
        fill.Iterated += stretch.Points;
        fill.Landed += stretch.Landed;
        return false;
    };
    if (fill.Budget > 0 && fill.Wanted > 0)
        DevelopSpan(engine,
                    {.From = engine.PointsIterated, .To = engine.PointsIterated + fill.Budget},
                    drawing, loop, take);
    else
        Abandon();
    const ChunkResult result = EndFillChunk(engine, fill);
    if (result.Finished)
        Abandon();
    return result;
}

void WorkerCrew::Abandon() {
    if (!Pool_ || !Pool_->Current)
        return;
    std::unique_ptr<Job> job;
    {
        std::unique_lock lock(Pool_->Mutex);
        Pool_->Current->Speculating = false;
        for (Slot& slot : Pool_->Current->Slots)
            slot.Watch.Cancel.store(true, std::memory_order_relaxed);
        // A worker looks at its flag every few tens of thousands of points.
        Pool_->StretchDone.wait(lock, [&] { return !Pool_->Current->AnyBusy(); });
        job = std::move(Pool_->Current);
    }
}

bool WorkerCrew::JobGoesOn(const EngineState& engine, const Span& span,
                           const Drawing& drawing) const {
    if (!Pool_ || !Pool_->Current)
        return false;
    Job& job = *Pool_->Current;
    const tk::Raster &screen = drawing.Screen, &back = drawing.Back;
    // A filled picture's mask is its area, the back buffer.
    const bool mask_holds = job.Fills
                                ? back.Width() == job.MaskWidth && back.Height() == job.MaskHeight
                                : std::max(screen.Width(), back.Width()) <= job.MaskWidth &&
                                      std::max(screen.Height(), back.Height()) <= job.MaskHeight;
    return job.Merged < job.Stretches && job.Plan(job.Merged).Begin == span.From &&
           SameBits(job.Expected, PathOf(engine)) && SameInputs(job.Known, engine) &&
           job.Fills == engine.FillsView && job.Plain == drawing.Plain &&
           (job.Plain ? mask_holds
                      : SameMarks(job.Marked, drawing.Marked) && (!job.Fills || mask_holds));
}

bool WorkerCrew::StartWorkers() {
    if (Pool_)
        return !Pool_->Threads.empty();
    Pool_ = std::make_unique<Pool>();
    try {
        for (int i = 0; i < Config.Workers; ++i)
            Pool_->Threads.emplace_back([pool = Pool_.get()] { pool->Work(); });
    } catch (const std::system_error&) {
        // No threads to be had: the loop alone draws, as it always could.
    }
    return !Pool_->Threads.empty();
}

WorkerCrew::Job* WorkerCrew::StartJob(const EngineState& engine, const Span& span,
                                      const Drawing& drawing) {
    const int least = std::max(Config.LeastStretch, 1);
    // A worker in lanes takes four stretches at once. A chunk cut into one stretch a worker would
    // keep the tick waiting for its worker's three stretches of the chunks after it as well:
    // on two cores the first tick of a large chunk waited 35 ms. Cut into four a worker, each
    // worker's four stretches are of the tick's own chunk.
    // A plain stretch's merge reads its whole hit mask, whatever it hit: a plain chunk is cut
    // into no more pieces than MostPlainPieces, or the workers, where that is more.
    const int lanes = RunsInLanes() ? int(MostLanes) : 1;
    constexpr int MostPlainPieces = 16;
    const int most =
        drawing.Plain ? std::max(Config.Workers, MostPlainPieces) : Config.Workers * lanes;
    const int pieces = std::min({engine.ChunkSize / least, Config.Workers * lanes, most});
    const std::int64_t last =
        engine.FillsView ? MostIterations(engine.PointCount) : std::int64_t(engine.PointCount);
    if (Config.Workers < 1 || pieces < 2 || last - span.From < Config.LeastPicture)
        return nullptr;
    // A stretch names each cell it hit by 32 bits; a grid grown past that by a resize is drawn
    // by the loop alone.
    const StretchLook& marked = drawing.Marked;
    if (!drawing.Plain && std::uint64_t(marked.Width) * std::uint64_t(marked.Height) >
                              std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    if (!StartWorkers())
        return nullptr;
    const tk::Raster &screen = drawing.Screen, &back = drawing.Back;
    const bool fills = engine.FillsView;
    auto job = std::make_unique<Job>(
        engine, span.From, last, pieces, std::max(Config.Workers, 1), std::max(Config.WarmUp, 0),
        fills ? back.Width() : std::max(screen.Width(), back.Width()),
        fills ? back.Height() : std::max(screen.Height(), back.Height()), drawing.Plain,
        drawing.Marked);
    // Each warm-up is all cost: a few times what the paths are seen to need to meet is plenty.
    job->WarmUp = WarmUpOf(engine, job->Selection, CarriesColour(drawing.Shown),
                           drawing.Marked.Rule, job->WarmUp);
    Job* started = job.get();
    {
        std::lock_guard lock(Pool_->Mutex);
        Pool_->Current = std::move(job);
    }
    Pool_->WorkReady.notify_all();
    return started;
}

void WorkerCrew::MergeTaken(Job& job, const EngineState& engine, const Drawing& drawing,
                            std::span<const int> taken) {
    if (taken.empty())
        return;
    std::vector<const StretchResult*>& results = job.TakenResults;
    results.clear();
    for (const int i : taken)
        results.push_back(&job.SlotOf(i).Result);
    const StretchMerge merge(results, drawing.Plain, drawing.Shown, drawing.Grid, drawing.Screen,
                             drawing.Back, engine.PointColor);
    if (merge.Work() < Config.LeastMerge) {
        for (int band = 0; band < merge.Bands(); ++band)
            merge.MergeBand(band);
        return;
    }
    Pool& pool = *Pool_;
    std::unique_lock lock(pool.Mutex);
    pool.Bands.Merge = &merge;
    pool.Bands.Next.store(0, std::memory_order_relaxed);
    pool.Bands.Left.store(merge.Bands(), std::memory_order_relaxed);
    pool.WorkReady.notify_all();
    pool.TakeBands(lock);
    // The bands still being merged take a few microseconds: the tick waits for them awake, as
    // a wake from sleep costs more on a virtual machine, and sleeps only if they take longer.
    lock.unlock();
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
         !pool.MergeDone() && std::chrono::steady_clock::now() < until;)
        std::this_thread::yield();
    lock.lock();
    pool.StretchDone.wait(lock, [&] { return pool.MergeDone(); });
    pool.Bands.Merge = nullptr;
}

template <class Loop, class Take>
void WorkerCrew::DevelopSpan(EngineState& engine, const Span& span, const Drawing& drawing,
                             const Loop& loop, const Take& take) {
    Job* job = nullptr;
    if (JobGoesOn(engine, span, drawing)) {
        job = Pool_->Current.get();
    } else {
        Abandon();
        job = StartJob(engine, span, drawing);
    }
    if (!job) {
        loop(StretchPlan{
            .KnownAt = span.From, .WarmFrom = span.From, .Begin = span.From, .End = span.To});
        return;
    }

    // The stretches taken whose pixels and counts wait for the merge. Their slots stay theirs
    // until then: the stretches after Merged reach no further than the slots go round.
    std::vector<int>& taken = job->Taken;
    taken.clear();
    // Whatever the loop draws goes after what was taken before it.
    const auto draw = [&](const StretchPlan& plan) {
        MergeTaken(*job, engine, drawing, taken);
        taken.clear();
        return loop(plan);
    };
    std::unique_lock lock(Pool_->Mutex);
    bool complete = false;
    int next = job->Merged;
    while (next < job->Stretches && !complete) {
        const int i = next;
        const StretchPlan plan = job->Plan(i);
        if (plan.Begin >= span.To)
            break;
        Slot& slot = job->SlotOf(i);
        // The tick waits while the stretch moves on: taken by a worker, or a block further
        // within each wait.
        const auto progress = [&] {
            return job->StageOf(i) == Stage::Worker
                       ? slot.Watch.Blocks.load(std::memory_order_relaxed)
                       : -1;
        };
        Stage stage = job->StageOf(i);
        if (stage == Stage::Open) {
            job->Awaited = i;
            Pool_->WakeOne(*job);
        }
        for (int seen = -2; job->Speculating && (stage == Stage::Open || stage == Stage::Worker);
             stage = job->StageOf(i)) {
            const int now = progress();
            if (now == seen)
                break;
            seen = now;
            Pool_->StretchDone.wait_for(lock, Config.LongestStall,
                                        [&] { return job->StageOf(i) == Stage::Done; });
        }
        if (stage != Stage::Done) {
            // No worker brought it forward, or the workers have stopped: the loop draws it.
            ++Tally_.DrawnHere;
            slot.Stretch = i;
            slot.At = Stage::Here;
            slot.Watch.Cancel.store(true, std::memory_order_relaxed);
            lock.unlock();
            complete = draw(plan);
        } else {
            lock.unlock();
            if (StretchFollows(slot.Result, engine)) {
                if (const std::optional<bool> done = take(slot.Result, plan)) {
                    taken.push_back(i);
                    complete = *done;
                } else {
                    complete = draw(plan);
                }
                ++Tally_.Taken;
                job->RedrawsInARow = 0;
            } else {
                complete = draw(plan);
                ++Tally_.Redrawn;
                ++job->RedrawsInARow;
            }
        }
        next = i + 1;
        lock.lock();
        // A table whose paths do not meet keeps its workers idle for the rest of the picture.
        if (job->RedrawsInARow >= 2)
            job->Speculating = false;
        // The slots of the stretches drawn are free at once; those of the stretches taken, after
        // the merge.
        if (taken.empty()) {
            job->Merged = next;
            Pool_->WakeOne(*job);
        }
    }
    lock.unlock();
    MergeTaken(*job, engine, drawing, taken);
    taken.clear();
    lock.lock();
    job->Merged = next;
    Pool_->WakeOne(*job);
    lock.unlock();
    job->Expected = PathOf(engine);
    if (job->Merged == job->Stretches)
        Abandon();
}
