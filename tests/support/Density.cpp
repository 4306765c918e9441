// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Density.h"

#include "develop/PointLoop.h"
#include "develop/RenderLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <utility>

namespace {

// What a pixel hit once gets of the point colour: little enough to tell it from the dense
// parts, enough to stay plainly visible.
constexpr double LeastShare = 0.3;

// Counts each point in the bitmap it is drawn into, besides drawing it.
template <class Inner> struct CountingSink {
    Inner Draw;
    std::uint32_t* Hits;
    unsigned Width, Height;

    void Put(int x, int y, tk::Pixel p) const {
        Draw.Put(x, y, p);
        if (unsigned(x) < Width && unsigned(y) < Height)
            ++Hits[std::size_t(y) * Width + unsigned(x)];
    }
};

template <class Inner> CountingSink<Inner> Counting(const Inner& draw, HitCounts& counts) {
    return {draw, counts.Hits.data(), unsigned(counts.Width), unsigned(counts.Height)};
}

// One channel moved from the background's towards the point colour's by `share`, rounded away
// from the background, so that any share above nought leaves it.
unsigned MixChannel(unsigned background, unsigned point, double share) {
    if (point == background)
        return point;
    const double step = std::ceil(std::abs(double(point) - double(background)) * share);
    const unsigned moved = unsigned(std::min(step, 255.0));
    return point > background ? background + moved : background - moved;
}

} // namespace

void HitCounts::Reset(int width, int height) {
    Width = std::max(width, 0);
    Height = std::max(height, 0);
    Hits.assign(std::size_t(Width) * std::size_t(Height), 0);
}

bool HitCounts::TryReset(int width, int height, std::size_t most_bytes) {
    *this = HitCounts();
    const std::size_t cells = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
    if (cells > most_bytes / sizeof(std::uint32_t))
        return false;
    try {
        Reset(width, height);
        return true;
    } catch (const std::bad_alloc&) {
        *this = HitCounts();
        return false;
    }
}

void HitCounts::Resize(int width, int height) {
    HitCounts resized;
    resized.Reset(width, height);
    const int kept_width = std::min(Width, resized.Width);
    for (int y = 0; y < std::min(Height, resized.Height); ++y) {
        const auto row = Hits.begin() + std::ptrdiff_t(y) * Width;
        std::copy(row, row + kept_width, resized.Hits.begin() + std::ptrdiff_t(y) * resized.Width);
    }
    *this = std::move(resized);
}

namespace {

// Calls `run` with the sink that draws into the bitmaps and counts in `counts`. A resize while
// the picture develops keeps its pixels at the top-left, and their counts.
template <class Run>
void CountedIntoBitmaps(tk::Raster& screen, tk::Raster& back, HitCounts& counts, Run run) {
    if (back.Width() != counts.Width || back.Height() != counts.Height)
        counts.Resize(back.Width(), back.Height());
    IntoBitmaps(screen, back, [&](const auto& draw) { run(Counting(draw, counts)); });
}

} // namespace

void RenderCountedPoints(EngineState& engine, int from, int to, tk::Raster& screen,
                         tk::Raster& back, HitCounts& counts) {
    CountedIntoBitmaps(screen, back, counts,
                       [&](const auto& sink) { RenderWith(engine, from, to, sink); });
}

void RenderCountedPoints(EngineState& engine, AreaFill& fill, tk::Raster& screen, tk::Raster& back,
                         HitCounts& counts) {
    CountedIntoBitmaps(screen, back, counts,
                       [&](const auto& sink) { FillWith(engine, fill, sink); });
}

tk::Pixel DensityShade(std::uint32_t hits, std::uint32_t most, tk::Pixel point,
                       tk::Pixel background) {
    if (hits >= most || most <= 1)
        return point;
    const double share =
        LeastShare + (1.0 - LeastShare) * std::log(double(hits)) / std::log(double(most));
    tk::Pixel shade = point & 0xff000000u;
    for (const int shift : {16, 8, 0}) {
        const unsigned b = (background >> shift) & 0xffu, p = (point >> shift) & 0xffu;
        shade |= tk::Pixel(MixChannel(b, p, share)) << shift;
    }
    return shade;
}

std::uint32_t MostHits(const HitCounts& counts, int from, int to) {
    from = std::clamp(from, 0, counts.Height);
    to = std::clamp(to, from, counts.Height);
    const auto row = [&](int y) { return counts.Hits.begin() + std::ptrdiff_t(y) * counts.Width; };
    return from == to ? 0 : *std::max_element(row(from), row(to));
}

void ShadeRows(const HitCounts& counts, std::uint32_t most, tk::Color point, tk::Color background,
               tk::Raster& raster, int from, int to) {
    if (most == 0 || raster.Width() != counts.Width || raster.Height() != counts.Height)
        return;
    from = std::clamp(from, 0, counts.Height);
    to = std::clamp(to, from, counts.Height);
    const tk::Pixel p = tk::ToPixel(point), b = tk::ToPixel(background);
    // Most pixels have few hits: their shades are worked out once a pass.
    std::array<tk::Pixel, 1024> few;
    for (std::uint32_t h = 1; h < few.size(); ++h)
        few[h] = DensityShade(h, most, p, b);
    tk::Pixel* out = raster.Bits();
    const std::size_t end = std::size_t(to) * std::size_t(counts.Width);
    for (std::size_t i = std::size_t(from) * std::size_t(counts.Width); i < end; ++i) {
        const std::uint32_t h = counts.Hits[i];
        if (h != 0)
            out[i] = h < few.size() ? few[h] : DensityShade(h, most, p, b);
    }
}

void ShadeByDensity(const HitCounts& counts, tk::Color point, tk::Color background,
                    tk::Raster& raster) {
    ShadeRows(counts, MostHits(counts), point, background, raster, 0, counts.Height);
}
