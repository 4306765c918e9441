// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Color.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace tk {

// Memory for pixels. A large picture is drawn one pixel at a time all over the bitmap, so its
// memory is asked for in huge pages: with ordinary pages most pixels of a maximised window's
// picture would miss the processor's address cache.
// From std::malloc or std::aligned_alloc, so std::free gives it back.
void* AllocatePixelMemory(std::size_t bytes);

// Memory that comes zeroed from the system, in huge pages when large: a container of it that
// is resized leaves its new elements as the system gave them, untouched, so that a large grid
// costs nothing when made and its pages are had one by one as they are first written. Only for
// types whose default construction does nothing (no member initialisers).
// From std::calloc, so std::free gives it back.
void* AllocateZeroedPixelMemory(std::size_t bytes);

template <class T, bool Zeroed = false> struct PixelMemory {
    using value_type = T;
    template <class U> struct rebind { using other = PixelMemory<U, Zeroed>; };
    PixelMemory() = default;
    template <class U> PixelMemory(const PixelMemory<U, Zeroed>&) {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(Zeroed ? AllocateZeroedPixelMemory(bytes)
                                      : AllocatePixelMemory(bytes));
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    // Zeroed memory is default-initialised, which for its types writes nothing.
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        if constexpr (Zeroed && sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    bool operator==(const PixelMemory&) const = default;
};
using PixelStore = std::vector<Pixel, PixelMemory<Pixel>>;
template <class T> using ZeroedPixelMemory = PixelMemory<T, true>;

// An off-screen bitmap with a canvas: 32-bit pixels in the layout of a QImage::Format_RGB32
// image, so that a backend can show it without copying. Drawing clips silently.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height);
    // A bitmap far larger than the window's, whose memory the machine may not have: nothing
    // when the memory cannot be had, or when it would pass `most_bytes`.
    static std::optional<Raster> TryCreate(int width, int height, std::size_t most_bytes);

    int Width() const { return Width_; }
    int Height() const { return Height_; }

    // Resizing keeps the picture at the top-left and fills the new area with the brush colour.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height_); }
    void SetHeight(int height) { SetSize(Width_, height); }

    void SetPenColor(Color c);
    void SetBrushColor(Color c);
    Color PenColor() const { return PenColor_; }
    Color BrushColor() const { return BrushColor_; }

    // A one-pixel outline in the pen colour just inside (left, top)-(right, bottom), filled
    // with the brush; right and bottom are exclusive.
    void Rectangle(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    // Paints from the current position up to, but not including, (x, y) in the pen colour.
    void LineTo(int x, int y);
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Copies the whole of `source` with its top-left corner at (x, y).
    void Draw(int x, int y, const Raster& source);
    void Fill(Color c);

    // Direct pixel access for hot loops: row y starts at Bits() + y * Width().
    Pixel* Bits() { return Pixels_.data(); }
    const Pixel* Bits() const { return Pixels_.data(); }
    bool Contains(int x, int y) const {
        return unsigned(x) < unsigned(Width_) && unsigned(y) < unsigned(Height_);
    }
    // Whether Draw(0, 0, source) would change nothing: the same size and the same pixels.
    bool SamePixels(const Raster& source) const {
        return Width_ == source.Width_ && Height_ == source.Height_ && Pixels_ == source.Pixels_;
    }

private:
    void PutPixel(int x, int y, Pixel p) {
        if (Contains(x, y))
            Pixels_[std::size_t(y) * std::size_t(Width_) + std::size_t(x)] = p;
    }

    int Width_ = 0;
    int Height_ = 0;
    PixelStore Pixels_;
    Color PenColor_ = Black;
    Color BrushColor_ = White;
    Pixel PenPixel_ = ToPixel(Black);
    Pixel BrushPixel_ = ToPixel(White);
    int PenX_ = 0;
    int PenY_ = 0;
};

} // namespace tk
