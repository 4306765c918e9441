// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/ShowGrid.h"

#include "develop/Develop.h"
#include "engine/Exposure.h"
#include "engine/Tone.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// A band is shown from the rows around it too: the soft filter spreads the pixels of up to 13
// rows on either side before its first, so a band of fewer rows than this would mostly repeat
// its neighbours' work. At 1920 x 1080 that is 16 bands, two for each of eight cores.
constexpr int LeastBandRows = 64;

} // namespace

BandCrew::BandCrew(int threads) {
    try {
        for (int i = 0; i < threads; ++i)
            Threads_.emplace_back([this] {
                std::unique_lock lock(Mutex_);
                for (;;) {
                    Ready_.wait(lock, [&] { return Ending_ || (Band_ && Next_ < Count_); });
                    if (Ending_)
                        return;
                    while (TakeOne(lock)) {
                    }
                }
            });
    } catch (const std::system_error&) {
        // No more threads to be had: those made, or the caller alone, show the bands.
    }
}

BandCrew::~BandCrew() {
    {
        std::lock_guard lock(Mutex_);
        Ending_ = true;
    }
    Ready_.notify_all();
    for (std::thread& thread : Threads_)
        thread.join();
}

bool BandCrew::TakeOne(std::unique_lock<std::mutex>& lock) {
    if (!Band_ || Next_ >= Count_)
        return false;
    const int i = Next_++;
    ++Running_;
    const std::function<void(int)>& band = *Band_;
    lock.unlock();
    std::exception_ptr failed;
    try {
        band(i);
    } catch (...) {
        failed = std::current_exception();
    }
    lock.lock();
    if (failed && !Failed_)
        Failed_ = failed;
    if (--Running_ == 0 && Next_ >= Count_)
        Done_.notify_all();
    return true;
}

void BandCrew::Run(int count, const std::function<void(int)>& band) {
    std::unique_lock lock(Mutex_);
    Band_ = &band;
    Count_ = count;
    Next_ = 0;
    Failed_ = nullptr;
    Ready_.notify_all();
    while (TakeOne(lock)) {
    }
    Done_.wait(lock, [&] { return Running_ == 0; });
    Band_ = nullptr;
    if (const std::exception_ptr failed = std::exchange(Failed_, nullptr))
        std::rethrow_exception(failed);
}

void ShowGrid(const LookGrid& grid, const Look& look, tk::Color point, tk::Raster& raster, int from,
              int to, ParallelDevelop* workers) {
    from = std::clamp(from, 0, grid.Height);
    to = std::clamp(to, from, grid.Height);
    const std::int64_t cells = std::int64_t(to - from) * grid.GridWidth() * std::max(grid.Cells, 1);
    const int most_bands = (to - from) / LeastBandRows;
    if (!workers || workers->Config.Workers < 1 || most_bands < 2 ||
        cells < workers->Config.LeastShownCells || grid.Empty()) {
        ShowLook(grid, look, point, look.Background, raster, from, to);
        return;
    }
    if (!workers->Bands_)
        workers->Bands_ = std::make_unique<BandCrew>(workers->Config.Workers);
    BandCrew& crew = *workers->Bands_;
    const std::optional<double> density =
        look.Density ? std::optional(ToneDensity(grid)) : std::nullopt;
    const int bands = std::min(most_bands, 2 * (crew.Threads() + 1));
    const int rows = to - from;
    crew.Run(bands, [&](int band) {
        ShowLook(grid, look, point, look.Background, raster, from + rows * band / bands,
                 from + rows * (band + 1) / bands, density);
    });
}
