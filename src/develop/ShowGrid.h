// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads on which ShowGrid (develop/Develop.h) shows a grid's bands of rows. They sleep
// until a show hands them its bands, take them one after another with the caller, and the caller
// returns once every band is shown. Nothing is shared between bands but the grid they read.
class BandCrew {
public:
    // No thread at all for none: the caller then shows every band itself.
    explicit BandCrew(int threads);
    ~BandCrew();
    BandCrew(const BandCrew&) = delete;
    BandCrew& operator=(const BandCrew&) = delete;

    int Threads() const { return int(Threads_.size()); }
    // `band(i)` for every i from 0 to count-1, in no order; what one of them throws, the caller
    // throws once all have ended.
    void Run(int count, const std::function<void(int)>& band);

private:
    // The next band, run outside the lock; false once all are taken.
    bool TakeOne(std::unique_lock<std::mutex>& lock);

    std::mutex Mutex_;
    std::condition_variable Ready_; // bands to take, or the end
    std::condition_variable Done_;  // the last band has ended
    const std::function<void(int)>* Band_ = nullptr;
    int Count_ = 0, Next_ = 0, Running_ = 0;
    std::exception_ptr Failed_;
    bool Ending_ = false;
    std::vector<std::thread> Threads_;
};
