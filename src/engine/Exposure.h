// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/LookGrid.h"
#include "engine/Tone.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The exposure of a toned picture: the density N0 its hits are measured against, taken from
// the hits themselves, so that a picture of few points, a large area or a deep view reads as
// well as one of many points, only more coarsely grained.
//
// Each hit pixel has the reference at which it would just reach full intensity at the default
// brightness B0. A pixel of k x k cells of which m are hit, h times on average, has intensity
// B0 * ln(1 + h / N0) * m / k^2 (its cells taken as equal, as the smoothing's filter nearly
// weighs them), which is 1 at N0 = h / (exp(k^2 / (m * B0)) - 1). The picture's reference
// brings the brightest ExposureShare of its hit pixels to full intensity at B0: the quantile of
// the pixels' references at 1 - ExposureShare. "Яркость" and "Гамма" keep their meaning
// around it: a brightness above B0 brings more pixels to full intensity, and the gamma shapes
// the rest, as before. A few very hot pixels do not darken the rest, as a mean would have them.
//
// It must not flicker while a picture develops and is shown a band of rows a tick: it is a
// function of the grid alone, so all bands shown from the same counts have the same exposure;
// and each pixel's reference counts as spread evenly over about an octave around it, so that
// the quantile moves smoothly as the counts grow, and not by whole steps when a few pixels pass
// from one hit to two. Counts that grow in proportion, as a developing picture's do, move the
// reference in proportion: the picture keeps its look while it grows finer.
//
// It costs no point anything: it is gathered from the grid when the picture is shown, from a
// sample of at most ExposureSampleCells cells, the whole of a small grid. The sample is runs
// of ExposureRun pixels along the rows, one every so many pixels, so many that shares no
// factor with the width: every row has a run while the runs are more than the rows, and as
// the rows go down the runs' columns go round the whole width, so that a picture no thicker
// than a line is met along a row or a column. A sample that meets few hit pixels, as in a
// picture of a few thousand points in a large area, is made denser.

inline constexpr double ExposureShare = 0.03;
inline constexpr double ExposureBrightness = ToneSettings{}.Brightness;
inline constexpr std::size_t ExposureSampleCells = std::size_t(1) << 18;
inline constexpr int ExposureRun = 64; // pixels
// A sample of fewer hit pixels than this is made this many times as dense.
inline constexpr std::int64_t ExposureFewPixels = 1024;
inline constexpr int ExposureDenser = 4;

// N0 at which a pixel of `cells` x `cells` cells, `hit_cells` of them hit `hits` times on
// average, reaches full intensity at ExposureBrightness.
double PixelReference(double hits, int hit_cells, int cells);

// The references of hit pixels, and their quantile. A pixel's hits are a count, known to a hit:
// its reference stands for the references of every count from its own to one more, spread
// evenly over them, so that a quantile among few hits moves smoothly as pixels pass from one
// count to the next (from one hit to two the reference doubles), while among many hits each
// reference stays nearly where it is. The spread reaches only above a pixel's own reference,
// so that no more than ExposureShare of the pixels reach full intensity. References are
// counted in bins, 64 an octave, each 1/64 of the octave's start wide, a spread's ends taken
// to the start of their bins.
class ExposureQuantile {
public:
    // A pixel of `hits` hits in all whose reference is `reference`.
    void Add(double reference, double hits);
    std::int64_t Count() const { return Count_; }
    // The reference that ExposureShare of the references spread are above, within a bin; with
    // none added, that of a single pixel of one hit at `cells` cells a pixel.
    double Reference(int cells) const;

private:
    static constexpr int LowestOctave = -12, Octaves = 60, BinsPerOctave = 64;
    static constexpr int Bins = Octaves * BinsPerOctave;
    // The references that fall within one bin, and the change at each bin in the share of a
    // bin that the spread ones give each: the whole spread from bin to bin.
    std::array<double, Bins> Within_{};
    std::array<double, Bins + 1> Steps_{};
    std::int64_t Count_ = 0;
};

// The reference of a grid's hits, from its sample; ExposureQuantile's without a hit pixel in
// the sample. Always above nought.
double ToneDensity(const LookGrid& grid);
