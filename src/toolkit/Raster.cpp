// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace tk {
namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;

// Rounded up to whole huge pages, or 0 for memory that ordinary pages serve well.
std::size_t HugeSize(std::size_t bytes) {
    return bytes < HugePage ? 0 : (bytes + HugePage - 1) / HugePage * HugePage;
}

// Pixels first .. last-1 set to `pixel`. Eight at a time, which the compiler stores as whole
// vectors; a plain fill stores one pixel at a time, and clearing the drawing area for each
// picture was a tenth of the soak's time.
void FillPixels(Pixel* first, Pixel* last, Pixel pixel) {
    for (; last - first >= 8; first += 8)
        for (int i = 0; i < 8; ++i)
            first[i] = pixel;
    std::fill(first, last, pixel);
}

} // namespace

void* AllocatePixelMemory(std::size_t bytes) {
    const std::size_t huge = HugeSize(bytes);
    void* memory = huge ? std::aligned_alloc(HugePage, huge) : std::malloc(bytes);
    if (!memory && bytes)
        throw std::bad_alloc();
    if (huge)
        madvise(memory, huge, MADV_HUGEPAGE); // only advice: ordinary pages work too
    return memory;
}

void* AllocateZeroedPixelMemory(std::size_t bytes) {
    // Large blocks calloc maps afresh from the kernel, which zeroes each page when it is first
    // touched; only the whole huge pages inside the block can be advised.
    void* memory = std::calloc(bytes ? bytes : 1, 1);
    if (!memory)
        throw std::bad_alloc();
    if (HugeSize(bytes)) {
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(memory);
        const std::uintptr_t begin = (start + HugePage - 1) / HugePage * HugePage;
        const std::uintptr_t end = (start + bytes) / HugePage * HugePage;
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // only advice
    }
    return memory;
}

Raster::Raster(int width, int height) {
    SetSize(width, height);
}

std::optional<Raster> Raster::TryCreate(int width, int height, std::size_t most_bytes) {
    const std::size_t pixels = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0));
    if (pixels > most_bytes / sizeof(Pixel))
        return std::nullopt;
    try {
        return Raster(width, height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void Raster::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width_ && height == Height_)
        return;
    PixelStore resized(std::size_t(width) * std::size_t(height), BrushPixel_);
    const int keep_w = std::min(width, Width_);
    const int keep_h = std::min(height, Height_);
    for (int y = 0; y < keep_h; ++y) {
        const Pixel* from = Pixels_.data() + std::size_t(y) * std::size_t(Width_);
        std::copy(from, from + keep_w, resized.data() + std::size_t(y) * std::size_t(width));
    }
    Pixels_ = std::move(resized);
    Width_ = width;
    Height_ = height;
}

void Raster::SetPenColor(Color c) {
    PenColor_ = c;
    PenPixel_ = ToPixel(c);
}

void Raster::SetBrushColor(Color c) {
    BrushColor_ = c;
    BrushPixel_ = ToPixel(c);
}

void Raster::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    const int x0 = std::max(left, 0), x1 = std::min(right, Width_);
    if (x1 <= x0)
        return;
    for (int y = std::max(top, 0); y < std::min(bottom, Height_); ++y) {
        Pixel* row = Pixels_.data() + std::size_t(y) * std::size_t(Width_);
        const bool edge_row = y == top || y == bottom - 1;
        FillPixels(row + x0, row + x1, edge_row ? PenPixel_ : BrushPixel_);
        for (const int x : {left, right - 1})
            if (x >= x0 && x < x1)
                row[x] = PenPixel_;
    }
}

void Raster::MoveTo(int x, int y) {
    PenX_ = x;
    PenY_ = y;
}

void Raster::LineTo(int x, int y) {
    // Bresenham from the pen position; the end point itself is not painted, so that lines
    // drawn end to end paint each joint once.
    int cx = PenX_, cy = PenY_;
    const int dx = std::abs(x - cx), dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
    int err = dx + dy;
    while (cx != x || cy != y) {
        PutPixel(cx, cy, PenPixel_);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    PenX_ = x;
    PenY_ = y;
}

void Raster::SetPixel(int x, int y, Color c) {
    PutPixel(x, y, ToPixel(c));
}

Color Raster::GetPixel(int x, int y) const {
    if (!Contains(x, y))
        return 0;
    return FromPixel(Pixels_[std::size_t(y) * std::size_t(Width_) + std::size_t(x)]);
}

void Raster::Draw(int x, int y, const Raster& source) {
    const int from_x = std::max(0, -x), to_x = std::min(source.Width_, Width_ - x);
    if (from_x >= to_x)
        return;
    for (int sy = std::max(0, -y); sy < std::min(source.Height_, Height_ - y); ++sy) {
        const Pixel* from = source.Bits() + std::size_t(sy) * std::size_t(source.Width_);
        Pixel* to = Bits() + std::size_t(sy + y) * std::size_t(Width_) + std::size_t(x);
        std::copy(from + from_x, from + to_x, to + from_x);
    }
}

void Raster::Fill(Color c) {
    FillPixels(Pixels_.data(), Pixels_.data() + Pixels_.size(), ToPixel(c));
}

} // namespace tk
