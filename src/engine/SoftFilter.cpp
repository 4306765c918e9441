// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SoftFilter.h"

#include <algorithm>
#include <cmath>

double SoftRadius(std::uint64_t hits, const ToneSettings& tone) {
    const double most = std::clamp(tone.Softness, LeastSoftness, MostSoftness);
    if (hits == 0 || !(most > 0))
        return 0.0;
    const double falloff = std::clamp(tone.Falloff, LeastFalloff, MostFalloff);
    const double radius =
        std::round(most * std::pow(double(hits), -falloff) * SoftRadiusSteps) / SoftRadiusSteps;
    return radius >= LeastSoftRadius ? radius : 0.0;
}

SoftKernel SoftKernelOf(double radius) {
    SoftKernel kernel{.Reach = radius > 0 ? int(std::floor(1.5 * radius)) : 0, .Weights = {}};
    const int side = 2 * kernel.Reach + 1;
    std::vector<double> shares(std::size_t(side) * std::size_t(side), 0.0);
    double total = 0;
    for (int dy = -kernel.Reach; dy <= kernel.Reach; ++dy) {
        for (int dx = -kernel.Reach; dx <= kernel.Reach; ++dx) {
            const double d2 = double(dx * dx + dy * dy);
            if (d2 > 2.25 * radius * radius && (dx != 0 || dy != 0))
                continue;
            const double share = d2 == 0 ? 1.0 : std::exp(-2 * d2 / (radius * radius));
            shares[std::size_t((dy + kernel.Reach) * side + dx + kernel.Reach)] = share;
            total += share;
        }
    }
    kernel.Weights.resize(shares.size());
    std::int64_t given = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        kernel.Weights[i] = std::uint32_t(std::lround(double(SoftUnit) * shares[i] / total));
        given += kernel.Weights[i];
    }
    std::uint32_t& centre = kernel.Weights[shares.size() / 2];
    centre = std::uint32_t(std::int64_t(centre) + std::int64_t(SoftUnit) - given);
    return kernel;
}

// Each row's pixels are gathered from the grid once, and those of few hits spread into the ring
// of rows to come; a row's cells are made once every row that can reach it is spread. Rows
// below the first asked are spread only for what they give the rows asked.
SoftRows::SoftRows(const LookGrid& grid, const ToneSettings& tone, int first)
    : Grid_(grid), Tone_(tone), K_(grid.Cells), Width_(grid.Width), Height_(grid.Height),
      First_(std::max(first, 0)) {
    // The radius only shrinks as the hits grow: the counts of each radius or more are the
    // counts up to the most that has it, (8 * Softness / (eighths - 1/2))^(1 / Falloff) but
    // for the rounding of the powers, which SoftRadius settles.
    const double most = std::clamp(tone.Softness, LeastSoftness, MostSoftness);
    const double falloff = std::clamp(tone.Falloff, LeastFalloff, MostFalloff);
    const auto eighths_of = [&](std::uint64_t hits) {
        return int(std::lround(SoftRadius(hits, tone) * SoftRadiusSteps));
    };
    const int least = int(std::ceil(LeastSoftRadius * SoftRadiusSteps));
    for (int eighths = eighths_of(1); eighths >= least; --eighths) {
        const double bound = std::pow(SoftRadiusSteps * most / (eighths - 0.5), 1 / falloff);
        std::uint64_t hits = bound >= 0x1p40 ? UINT64_C(1) << 40 : std::uint64_t(bound);
        while (hits > 0 && eighths_of(hits) < eighths)
            --hits;
        while (hits < (UINT64_C(1) << 40) && eighths_of(hits + 1) >= eighths)
            ++hits;
        MostHits_.push_back({.Eighths = eighths, .Hits = hits});
    }
    Spread_ = int(std::floor(1.5 * SoftRadius(1, tone)));
    Reach_ = Spread_ + (K_ > 1 ? 1 : 0);
    Kernels_.resize(std::size_t(MostSoftness * SoftRadiusSteps) + 1);
    // The rows spread into and not yet made lie within Spread_ rows below the next to spread,
    // which lies within Reach_ rows below the next to make.
    SpreadRows_ = Reach_ + Spread_ + 2;
    Ring_ =
        std::make_unique_for_overwrite<SoftCell[]>(std::size_t(SpreadRows_) * std::size_t(Width_));
    RingSpan_.assign(std::size_t(SpreadRows_), {Width_, 0});
    MarkRows_ = 2 * Reach_ + 3;
    Marks_.assign(std::size_t(MarkRows_) * std::size_t(Width_), 0);
    MarkSpan_.assign(std::size_t(MarkRows_), {Width_, 0});
    NextSpread_ = std::max(0, First_ - Reach_);
    Made_ = First_ - 1;
    NextGather_ = std::max(0, NextSpread_ - 1);
    PixelHits_.assign(std::size_t(GatheredRows) * std::size_t(Width_), 0);
    PixelSums_.assign(std::size_t(GatheredRows) * std::size_t(Width_), LookSums{});
    PixelSpan_.fill({Width_, 0});
    Columns3_.assign(std::size_t(Width_), 0);
    Cells_ =
        std::make_unique_for_overwrite<SoftCell[]>(std::size_t(K_) * std::size_t(grid.GridWidth()));
    Columns_.assign(std::size_t(Width_), 0);
    ReachedPixels_.assign(std::size_t(Width_), 0);
}

int SoftRows::EighthsOf(std::uint64_t hits) const {
    // The widest radius first, the counts it reaches growing with each narrower one: the
    // first that reaches `hits` is its radius.
    const auto first = std::ranges::partition_point(
        MostHits_, [hits](const CountsOfRadius& r) { return r.Hits < hits; });
    return first == MostHits_.end() ? 0 : first->Eighths;
}

const SoftRows::MadeKernel& SoftRows::KernelOf(int eighths) {
    MadeKernel& made = Kernels_[std::size_t(eighths)];
    if (made.Kernel.Weights.empty()) {
        made.Kernel = SoftKernelOf(double(eighths) / SoftRadiusSteps);
        const int side = 2 * made.Kernel.Reach + 1;
        for (int row = 0; row < side; ++row) {
            int inset = 0;
            while (inset < side / 2 && made.Kernel.Weights[std::size_t(row * side + inset)] == 0)
                ++inset;
            made.Inset.push_back(inset);
        }
    }
    return made;
}

void SoftRows::Gather(int y) {
    const std::size_t slot = std::size_t(y % GatheredRows);
    std::uint64_t* pixel_hits = PixelHits_.data() + slot * std::size_t(Width_);
    LookSums* pixel_sums = PixelSums_.data() + slot * std::size_t(Width_);
    // Named references, not a structured binding: the lambda below takes them, which clang
    // before 16 (the fuzzers' build) refuses for a binding.
    int& low = PixelSpan_[slot].first;
    int& high = PixelSpan_[slot].second;
    if (low < high) {
        std::fill(pixel_hits + low, pixel_hits + high, 0);
        std::fill(pixel_sums + low, pixel_sums + high, LookSums{});
    }
    low = Width_;
    high = 0;
    const std::size_t grid_width = std::size_t(Grid_.GridWidth());
    for (int dy = 0; dy < K_; ++dy) {
        const std::size_t row = std::size_t(y * K_ + dy) * grid_width;
        Grid_.ForMarked(row, row + grid_width, [&](std::size_t from, std::size_t to) {
            // The cells of the run, a pixel at a time.
            const std::size_t k = std::size_t(K_);
            const std::size_t last = (to - 1 - row) / k;
            for (std::size_t x = (from - row) / k; x <= last; ++x) {
                const std::size_t begin = std::max(from, row + x * k);
                const std::size_t end = std::min(to, row + (x + 1) * k);
                std::uint64_t hits = 0;
                LookSums sums{};
                if (Grid_.Coloured) {
                    for (const LookCell* c = Grid_.ColouredCells() + begin;
                         c != Grid_.ColouredCells() + end; ++c) {
                        if (c->Hits == 0)
                            continue;
                        hits += c->Hits;
                        sums.Red += c->Sums.Red;
                        sums.Green += c->Sums.Green;
                        sums.Blue += c->Sums.Blue;
                    }
                } else {
                    for (const std::uint32_t* c = Grid_.Counts() + begin; c != Grid_.Counts() + end;
                         ++c)
                        hits += *c;
                }
                if (hits == 0)
                    continue;
                pixel_hits[x] += hits;
                pixel_sums[x].Red += sums.Red;
                pixel_sums[x].Green += sums.Green;
                pixel_sums[x].Blue += sums.Blue;
                low = std::min(low, int(x));
                high = std::max(high, int(x) + 1);
            }
        });
    }
}

// A pixel's radius comes from the hits of the pixel and the eight around it: a pixel's own few
// hits say little of the density there, and a radius of its own would leave each pixel that
// chanced on a hit more as a dot in a smooth spread.
void SoftRows::Spread(int y) {
    while (NextGather_ <= std::min(Height_ - 1, y + 1))
        Gather(NextGather_++);
    const auto row_of = [&](int r) -> const std::uint64_t* {
        return r >= 0 && r < Height_
                   ? PixelHits_.data() + std::size_t(r % GatheredRows) * std::size_t(Width_)
                   : nullptr;
    };
    const std::size_t slot = std::size_t(y % GatheredRows);
    const auto [low, high] = PixelSpan_[slot];
    const std::uint64_t* hits_of = row_of(y);
    const LookSums* sums_of = PixelSums_.data() + slot * std::size_t(Width_);
    const std::size_t mark_slot = std::size_t(y % MarkRows_);
    std::uint8_t* marks = Marks_.data() + mark_slot * std::size_t(Width_);
    const auto [old_low, old_high] = MarkSpan_[mark_slot];
    if (old_low < old_high)
        std::fill(marks + old_low, marks + old_high, std::uint8_t(0));
    MarkSpan_[mark_slot] = {low, high};
    if (low >= high)
        return;
    // The hits of each column's three pixels about row y, from a column before the row's hits
    // to one after.
    const int from = std::max(0, low - 1), to = std::min(Width_, high + 1);
    for (int x = from; x < to; ++x) {
        std::uint64_t column = 0;
        for (const int r : {y - 1, y, y + 1})
            if (const std::uint64_t* row = row_of(r))
                column += row[x];
        Columns3_[std::size_t(x)] = column;
    }
    for (int x = low; x < high; ++x) {
        const std::uint64_t hits = hits_of[x];
        if (hits == 0)
            continue;
        std::uint64_t around = Columns3_[std::size_t(x)];
        if (x > 0)
            around += Columns3_[std::size_t(x - 1)];
        if (x + 1 < Width_)
            around += Columns3_[std::size_t(x + 1)];
        const int eighths = around < MostSpreadHits ? EighthsOf(around) : 0;
        marks[x] = eighths == 0 ? 1 : 2;
        if (eighths != 0)
            Give(x, y, hits, sums_of[x], KernelOf(eighths));
    }
}

void SoftRows::Give(int x, int y, std::uint64_t hits, const LookSums& sums,
                    const MadeKernel& made) {
    const SoftKernel& kernel = made.Kernel;
    const int reach = kernel.Reach, side = 2 * reach + 1;
    // A spread pixel has fewer than MostSpreadHits hits, and so fewer than 2^32 and a colour
    // sum below that, weights below 2^17: each part a product of two 32-bit numbers.
    const auto h = std::uint32_t(hits), red = std::uint32_t(sums.Red),
               green = std::uint32_t(sums.Green), blue = std::uint32_t(sums.Blue);
    for (int dy = -reach; dy <= reach; ++dy) {
        const int to_y = y + dy;
        if (to_y < First_ || to_y >= Height_)
            continue;
        const std::uint32_t* weights =
            kernel.Weights.data() + std::size_t((dy + reach) * side + reach);
        const int inset = made.Inset[std::size_t(dy + reach)];
        const int left = std::max(inset - reach, -x),
                  right = std::min(reach - inset, Width_ - 1 - x);
        SoftCell* row = Cover(std::size_t(to_y % SpreadRows_), x + left, x + right + 1) + x;
        if (Grid_.Coloured) {
            for (int dx = left; dx <= right; ++dx) {
                const std::uint64_t w = weights[dx];
                SoftCell& cell = row[dx];
                cell.Hits += h * w;
                cell.Red += red * w;
                cell.Green += green * w;
                cell.Blue += blue * w;
            }
        } else {
            for (int dx = left; dx <= right; ++dx)
                row[dx].Hits += h * std::uint64_t(weights[dx]);
        }
    }
}

SoftCell* SoftRows::Cover(std::size_t slot, int low, int high) {
    SoftCell* row = Ring_.get() + slot * std::size_t(Width_);
    auto& [first, last] = RingSpan_[slot];
    if (first >= last) {
        std::fill(row + low, row + high, SoftCell{});
        first = low;
        last = high;
    } else {
        if (low < first)
            std::fill(row + low, row + std::exchange(first, low), SoftCell{});
        if (high > last)
            std::fill(row + std::exchange(last, high), row + high, SoftCell{});
    }
    return row;
}

void SoftRows::Make(int y) {
    const int last = std::min(Height_ - 1, y + Spread_);
    while (NextSpread_ <= last)
        Spread(NextSpread_++);
    const std::size_t grid_width = std::size_t(Grid_.GridWidth());
    const std::size_t slot = std::size_t(y % SpreadRows_);
    const SoftCell* given = Ring_.get() + slot * std::size_t(Width_);
    std::pair<int, int>& given_span = RingSpan_[slot];
    const std::size_t mark_slot = std::size_t(y % MarkRows_);
    const std::uint8_t* marks = Marks_.data() + mark_slot * std::size_t(Width_);
    const int low = std::min(given_span.first, MarkSpan_[mark_slot].first);
    const int high = std::max(given_span.second, MarkSpan_[mark_slot].second);
    // A cell hit once holds SoftUnit * k^2 parts, and a pixel's share of a spread hit, in parts
    // of SoftUnit, goes whole to each of its k^2 cells. Every cell of the span is written, those
    // of a pixel neither kept nor given a share nought.
    const std::uint64_t unit = std::uint64_t(SoftUnit) * std::uint64_t(K_ * K_);
    for (int x = low; x < high; ++x) {
        const SoftCell share =
            x >= given_span.first && x < given_span.second ? given[x] : SoftCell{};
        const bool kept = marks[x] == 1;
        for (int dy = 0; dy < K_; ++dy) {
            SoftCell* cells = Cells_.get() + std::size_t(dy) * grid_width;
            const std::size_t own = std::size_t(y * K_ + dy) * grid_width;
            for (int c = x * K_; c < (x + 1) * K_; ++c) {
                SoftCell cell = share;
                if (kept) {
                    const std::uint64_t hits = Grid_.HitsOf(own + std::size_t(c));
                    const LookSums sums = Grid_.SumsOf(own + std::size_t(c));
                    cell.Hits += hits * unit;
                    cell.Red += sums.Red * unit;
                    cell.Green += sums.Green * unit;
                    cell.Blue += sums.Blue * unit;
                }
                cells[c] = cell;
            }
        }
    }
    CellSpan_ = low < high ? std::pair{low * K_, high * K_} : std::pair{0, 0};
    given_span = {Width_, 0};
    Made_ = y;
}

SoftRows::Row SoftRows::CellRow(int row) {
    const int y = row / K_;
    while (Made_ < y)
        Make(Made_ + 1);
    return {.Cells = Cells_.get() + std::size_t(row - y * K_) * std::size_t(Grid_.GridWidth()),
            .Low = CellSpan_.first,
            .High = CellSpan_.second};
}

SoftRows::Reached SoftRows::ReachedRow(int y) {
    while (Made_ < y)
        Make(Made_ + 1);
    const int last = std::min(Height_ - 1, y + Reach_);
    while (NextSpread_ <= last)
        Spread(NextSpread_++);
    // The hit pixels of each column within Reach_ rows: the window moved a row down, or
    // gathered afresh.
    const auto count_row = [&](int row, int sign) {
        if (row < 0 || row >= Height_)
            return;
        const std::size_t slot = std::size_t(row % MarkRows_);
        const std::uint8_t* marks = Marks_.data() + slot * std::size_t(Width_);
        for (int x = MarkSpan_[slot].first; x < MarkSpan_[slot].second; ++x)
            Columns_[std::size_t(x)] =
                std::uint16_t(Columns_[std::size_t(x)] + sign * (marks[x] != 0));
    };
    if (ReachedY_ == y - 1) {
        count_row(y - Reach_ - 1, -1);
        count_row(y + Reach_, 1);
    } else {
        std::ranges::fill(Columns_, std::uint16_t(0));
        for (int row = y - Reach_; row <= y + Reach_; ++row)
            count_row(row, 1);
    }
    ReachedY_ = y;
    // A pixel is reached when a column within Reach_ of it has a hit pixel: only columns
    // within the rows' hit pixels can, and only pixels within Reach_ of those columns are.
    int columns_low = Width_, columns_high = 0;
    for (int row = std::max(0, y - Reach_); row <= std::min(Height_ - 1, y + Reach_); ++row) {
        const auto [low, high] = MarkSpan_[std::size_t(row % MarkRows_)];
        if (low < high) {
            columns_low = std::min(columns_low, low);
            columns_high = std::max(columns_high, high);
        }
    }
    if (columns_low >= columns_high)
        return {.Pixels = ReachedPixels_.data(), .Low = 0, .High = 0};
    const int from = std::max(0, columns_low - Reach_),
              to = std::min(Width_, columns_high + Reach_);
    int active = 0, low = to, high = from;
    for (int x = std::max(0, from - Reach_); x <= std::min(Width_ - 1, from + Reach_); ++x)
        active += Columns_[std::size_t(x)] != 0;
    for (int x = from; x < to; ++x) {
        ReachedPixels_[std::size_t(x)] = active != 0;
        if (active != 0) {
            low = std::min(low, x);
            high = x + 1;
        }
        if (x + Reach_ + 1 < Width_)
            active += Columns_[std::size_t(x + Reach_ + 1)] != 0;
        if (x - Reach_ >= 0)
            active -= Columns_[std::size_t(x - Reach_)] != 0;
    }
    return {.Pixels = ReachedPixels_.data(), .Low = low, .High = std::max(low, high)};
}

std::vector<SoftCell> SoftFilterRows(const LookGrid& grid, const ToneSettings& tone, int first,
                                     int last) {
    first = std::clamp(first, 0, grid.GridHeight());
    last = std::clamp(last, first, grid.GridHeight());
    const std::size_t width = std::size_t(grid.GridWidth());
    std::vector<SoftCell> cells(std::size_t(last - first) * width, SoftCell{});
    if (grid.Empty())
        return cells;
    SoftRows rows(grid, tone, first / grid.Cells);
    for (int row = first; row < last; ++row) {
        const SoftRows::Row made = rows.CellRow(row);
        std::copy(made.Cells + made.Low, made.Cells + made.High,
                  cells.begin() +
                      std::ptrdiff_t(std::size_t(row - first) * width + std::size_t(made.Low)));
    }
    return cells;
}
