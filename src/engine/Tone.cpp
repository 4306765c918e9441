// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Tone.h"

#include "engine/Exposure.h"
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/Palettes.h"
#include "engine/SoftFilter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

double ToneIntensity(double hits, double density, double brightness) {
    return brightness * std::log1p(hits / density);
}

namespace {

// The slope of the straight line below the toe.
double ToeSlope(double gamma) {
    return std::pow(ToneToe, 1.0 / gamma) / ToneToe;
}

} // namespace

double ToneAlpha(double intensity, double gamma) {
    if (!(intensity > 0))
        return 0.0;
    const double alpha =
        intensity >= ToneToe ? std::pow(intensity, 1.0 / gamma) : intensity * ToeSlope(gamma);
    return std::min(alpha, 1.0);
}

double CellAlpha(double hits, double density, const Look& look) {
    if (!look.Density)
        return hits > 0 ? 1.0 : 0.0;
    return ToneAlpha(ToneIntensity(hits, density, look.Tone.Brightness), look.Tone.Gamma);
}

namespace {

// Channel level c's part of the vibrant colour, for one tone over a background whose channel
// is `under`: its distance from it corrected as a share of the room on its side.
std::uint8_t VibrantLevel(const ToneSettings& tone, int under, int c) {
    const double v = std::clamp(tone.Vibrancy, 0.0, 1.0);
    const double room = c >= under ? 255.0 - under : double(under);
    const double share = room > 0 ? std::abs(c - under) / room : 0.0;
    const double corrected =
        under + (c >= under ? room : -room) * std::pow(share, 1.0 / tone.Gamma);
    return std::uint8_t(std::lround(std::clamp(v * c + (1 - v) * corrected, 0.0, 255.0)));
}

// Every level's part over a background channel `under`. A vibrancy of 1 leaves each level as it
// is, 1 * c + 0 * corrected being c exactly while the correction is finite, as it is for any
// gamma above nought: the window's face brings that vibrancy, and the table needs no power.
std::array<std::uint8_t, 256> VibrantLevels(const ToneSettings& tone, int under) {
    std::array<std::uint8_t, 256> levels;
    const bool as_they_are = std::clamp(tone.Vibrancy, 0.0, 1.0) == 1.0 && tone.Gamma > 0;
    for (int c = 0; c < int(levels.size()); ++c)
        levels[std::size_t(c)] = as_they_are ? std::uint8_t(c) : VibrantLevel(tone, under, c);
    return levels;
}

// The levels of red, green and blue, each over its channel of the background; a grey
// background's channels alike share one table.
using ChannelLevels = std::array<std::array<std::uint8_t, 256>, 3>;

ChannelLevels VibrantChannels(const ToneSettings& tone, tk::Color background) {
    const int unders[3] = {tk::RedOf(background), tk::GreenOf(background), tk::BlueOf(background)};
    ChannelLevels levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::size_t same = std::size_t(std::ranges::find(unders, unders[i]) - unders);
        levels[i] = same < i ? levels[same] : VibrantLevels(tone, unders[i]);
    }
    return levels;
}

tk::Color OnLevels(int red, int green, int blue, const ChannelLevels& levels) {
    return tk::Rgb(levels[0][std::size_t(red)], levels[1][std::size_t(green)],
                   levels[2][std::size_t(blue)]);
}

} // namespace

namespace {

double LinearOf(int level) {
    const double c = level / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int LevelOf(double linear) {
    const double c =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return int(std::lround(std::clamp(c * 255.0, 0.0, 255.0)));
}

double LuminanceOf(double red, double green, double blue) {
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue;
}

double LightnessOfLuminance(double y) {
    return y > 216.0 / 24389.0 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27.0;
}

double LuminanceOfLightness(double l) {
    return l > 8 ? std::pow((l + 16) / 116, 3) : l * 27.0 / 24389.0;
}

// Where the readable lightnesses lie for a background: below a light one, above a dark one, up
// to the edge, the knee ReadableKnee beyond it.
struct ReadableSpan {
    bool Below = true;
    double Edge = 0, Knee = 0;
};

ReadableSpan ReadableSpanOf(tk::Color background) {
    const double under = ColourLightness(background);
    const double distance = ReadableDistance(background);
    if (under >= 50) {
        const double edge = under - distance;
        return {.Below = true, .Edge = edge, .Knee = std::max(0.0, edge - ReadableKnee)};
    }
    const double edge = under + distance;
    return {.Below = false, .Edge = edge, .Knee = std::min(100.0, edge + ReadableKnee)};
}

// The lightness a colour of lightness `l` is moved to.
double ReadableLightness(double l, const ReadableSpan& span) {
    if (span.Below)
        return l <= span.Knee
                   ? l
                   : span.Knee + (l - span.Knee) * (span.Edge - span.Knee) / (100 - span.Knee);
    return l >= span.Knee ? l : span.Knee - (span.Knee - l) * (span.Knee - span.Edge) / span.Knee;
}

tk::Color ReadableOn(tk::Color colour, const ReadableSpan& span) {
    const double r = LinearOf(tk::RedOf(colour)), g = LinearOf(tk::GreenOf(colour)),
                 b = LinearOf(tk::BlueOf(colour));
    const double y = LuminanceOf(r, g, b);
    // Beyond the knee as its luminance says, the quick look the toner's cells take.
    const double knee = LuminanceOfLightness(span.Knee);
    if (span.Below ? y <= knee : y >= knee)
        return colour;
    const double target = LuminanceOfLightness(ReadableLightness(LightnessOfLuminance(y), span));
    if (span.Below) {
        const double scale = y > 0 ? target / y : 0.0;
        return tk::Rgb(LevelOf(r * scale), LevelOf(g * scale), LevelOf(b * scale));
    }
    const double t = y < 1 ? (target - y) / (1 - y) : 0.0;
    return tk::Rgb(LevelOf(r + t * (1 - r)), LevelOf(g + t * (1 - g)), LevelOf(b + t * (1 - b)));
}

} // namespace

double ColourLightness(tk::Color colour) {
    return LightnessOfLuminance(LuminanceOf(
        LinearOf(tk::RedOf(colour)), LinearOf(tk::GreenOf(colour)), LinearOf(tk::BlueOf(colour))));
}

tk::Color VibrantColour(tk::Color colour, const ToneSettings& tone, tk::Color background) {
    return tk::Rgb(VibrantLevel(tone, tk::RedOf(background), tk::RedOf(colour)),
                   VibrantLevel(tone, tk::GreenOf(background), tk::GreenOf(colour)),
                   VibrantLevel(tone, tk::BlueOf(background), tk::BlueOf(colour)));
}

double ReadableDistance(tk::Color background) {
    const double under = ColourLightness(background);
    return ReadableShare * std::max(under, 100 - under);
}

tk::Color ReadableColour(tk::Color colour, tk::Color background) {
    return ReadableOn(colour, ReadableSpanOf(background));
}

double GlowShare(double alpha, tk::Color background) {
    const double darkness = std::clamp(1 - ColourLightness(background) / 50, 0.0, 1.0);
    if (!(alpha > GlowFrom) || darkness == 0)
        return 0.0;
    const double way = (std::min(alpha, 1.0) - GlowFrom) / (1 - GlowFrom);
    return GlowMost * way * way * darkness;
}

std::uint32_t GlowSteps(double share) {
    return std::uint32_t(std::lround(std::clamp(share, 0.0, 1.0) * 65536.0));
}

tk::Color TonedColour(tk::Color colour, const ToneSettings& tone, tk::Color background,
                      double alpha) {
    return Glowing(ReadableColour(VibrantColour(colour, tone, background), background), background,
                   GlowSteps(GlowShare(alpha, background)));
}

double DefaultVibrancy(tk::Color background) {
    return std::round(std::clamp(ColourLightness(background) / 50, 0.0, 1.0) * 100) / 100;
}

std::vector<FilterTap> FilterTaps(int cells) {
    cells = std::clamp(cells, 1, MostSmoothing);
    // Cell cells * p + t lies 2t - (cells - 1) half cells from the pixel's centre, and the
    // radius is cells half cells: within 1.5 radii when twice that distance is at most 3 cells.
    std::vector<FilterTap> taps;
    double sum = 0;
    for (int t = -cells; t < 2 * cells; ++t) {
        const int half_cells = 2 * t - (cells - 1);
        if (2 * std::abs(half_cells) > 3 * cells)
            continue;
        const double x = double(half_cells) / double(cells);
        taps.push_back({.Offset = t, .Weight = std::exp(-2 * x * x)});
        sum += taps.back().Weight;
    }
    for (FilterTap& tap : taps)
        tap.Weight /= sum;
    return taps;
}

namespace {

// A table of Pieces * Piece + 1 values whose entry i is value(i), worked out a piece at a time
// as it is first read: piece p is entries p * Piece .. (p + 1) * Piece, the last being the
// first of the next piece, since a value read between two entries takes both. A pass that
// meets few values works out few entries, each as it would be in the table worked out whole.
template <std::size_t Pieces, std::size_t Piece> class PiecewiseTable {
    static_assert(Pieces <= 64);

public:
    // The entries, those of piece `piece` among them worked out.
    template <class Value> const double* Ready(std::size_t piece, const Value& value) {
        if (!(Known_ >> piece & 1)) [[unlikely]] {
            for (std::size_t i = piece * Piece; i <= (piece + 1) * Piece; ++i)
                Entries_[i] = value(i);
            Known_ |= std::uint64_t(1) << piece;
        }
        return Entries_.data();
    }

private:
    std::uint64_t Known_ = 0; // bit p: piece p worked out
    // Only the entries worked out are read, so the table is left as it comes.
    std::array<double, Pieces * Piece + 1> Entries_;
};

// What one pass needs to tone the cells of one grid in one look: most cells have few hits, so
// their alpha, or the intensity a filter takes, and the reciprocal of their hits come from
// tables, exact. The value of Few hits or more lies on the straight line between its values at
// 32 steps an octave, and grows with the hits as the curve does. Where the curve bends smoothly
// over a step, the line keeps within a hundredth of a channel level of it, as it does all along
// the intensity's logarithm. The alpha's curve has two kinks, though, the toe and full
// intensity, and a step across one cuts its corner: a step spans at most a 32nd of its hits,
// over which the slope on either side of a kink moves the alpha by less than a 32nd of its
// range, so the line passes under the corner by at most a quarter of that, a 128th of the
// range, two of a channel's 256 levels (1,9 measured at gamma 1 and brightness 35, 1,1 at the
// toe with gamma 10). So a pixel of many hits is within two levels, channel by channel, of its
// colour laid over with the curve's own alpha. A value takes a logarithm, and a power, and a
// pass shows a band of rows as the picture develops, in which the hit cells of a sparse picture
// have a few hits each: so the tables are worked out as far as the hits the pass meets, each
// entry as it would be in a table worked out whole.
class CellToner {
public:
    // `filtered`: the cells are filtered down to pixels before they are laid over, and so
    // carry their intensity when toned by density, the alpha taken of each pixel's; else each
    // carries its alpha. The tone is the density's: an untoned picture shows its colours as
    // they are, whatever tone its look carries for when it is toned.
    CellToner(const LookGrid& grid, const Look& look, tk::Color point, tk::Color background,
              bool filtered, double density)
        : Grid_(grid), Shown_(look), Intensities_(filtered && look.Density), Density_(density),
          Background_(background), Readable_(look.Density), Span_(ReadableSpanOf(background)),
          Glows_(look.Density && GlowShare(1.0, background) > 0),
          ToeSlope_(ToeSlope(look.Tone.Gamma)) {
        // Only a coloured grid's cells have colours of their own.
        if (grid.Coloured)
            Levels_ = VibrantChannels(ToneOf(look), background);
        for (std::size_t shift = 0; shift < StepReciprocal_.size(); ++shift)
            StepReciprocal_[shift] = std::ldexp(1.0, -int(shift));
        if (Readable_) {
            KneeLuminance_ = LuminanceOfLightness(Span_.Knee);
            Known_Readable_.assign(ReadableSlots, 0);
        }
        Point_ = Readable(VibrantColour(point, ToneOf(look), background));
    }

    static ToneSettings ToneOf(const Look& look) {
        return look.Density ? look.Tone : ToneSettings{};
    }

    static constexpr int FewBits = 12, StepBits = 5;
    static constexpr std::uint32_t Few = 1u << FewBits, Steps = 1u << StepBits;

    // The tables made ready for a cell of `hits` hits, before any of the others is asked.
    void Meet(std::uint32_t hits) {
        if (hits >= Known_) [[unlikely]]
            Learn(hits);
    }

    std::uint32_t AlphaStepsOf(std::uint32_t hits) const {
        return hits < Few ? FewSteps_[hits] : AlphaSteps(Value(hits));
    }

    double Value(std::uint32_t hits) const {
        if (hits < Few)
            return FewValue_[hits];
        return Along(ManyValue_.data(), hits, FewBits);
    }

    // The colour cell i is laid over in: the point colour, or the mean of its hits' palette
    // colours, made vibrant.
    tk::Color Colour(std::size_t cell, std::uint32_t hits) const {
        if (!Grid_.Coloured)
            return Point(hits);
        const double reciprocal = hits < Few ? FewReciprocal_[hits] : 1.0 / double(hits);
        const LookSums& sums = Grid_.ColouredCells()[cell].Sums;
        // The sums of a cell's hits are below 2^63, and each mean within 0 .. 255.
        const auto mean = [&](std::uint64_t sum) {
            return int(double(std::int64_t(sum)) * reciprocal + 0.5);
        };
        return Glow(Readable(OnLevels(mean(sums.Red), mean(sums.Green), mean(sums.Blue), Levels_)),
                    hits < Few ? FewGlow_[hits] : GlowOfValue(Value(hits)));
    }

    // Cells of the soft filter, whose hits come in parts of `unit` of a hit: the intensity of
    // every part count, on the straight line between its values at 32 steps an octave from
    // 32 parts up, each octave worked out as a cell first falls in it.
    void TakeParts(double unit) {
        PartsUnit_ = unit;
        for (std::size_t v = 0; v < FewParts_.size(); ++v)
            FewParts_[v] = ToneIntensity(double(v) / unit, Density_, Shown_.Tone.Brightness);
    }
    double PartsValue(std::uint64_t parts) {
        if (parts < Steps)
            return FewParts_[parts];
        const int octave = std::bit_width(parts) - 1;
        const double* table = ManyParts_.Ready(std::size_t(octave - StepBits), [&](std::size_t i) {
            const double start = std::ldexp(double(Steps + i % Steps), int(i / Steps));
            return ToneIntensity(start / PartsUnit_, Density_, Shown_.Tone.Brightness);
        });
        return Along(table, parts, StepBits);
    }
    // The colour of a soft filter's cell of `parts`.
    tk::Color MeanColour(const SoftCell& cell, std::uint64_t parts) {
        const std::uint32_t glow = Glows_ ? GlowOfValue(PartsValue(parts)) : 0;
        if (!Grid_.Coloured)
            return Glow(Point_, glow);
        const double reciprocal = 1.0 / double(cell.Hits);
        const auto mean = [&](std::uint64_t sum) { return int(double(sum) * reciprocal + 0.5); };
        return Glow(Readable(OnLevels(mean(cell.Red), mean(cell.Green), mean(cell.Blue), Levels_)),
                    glow);
    }

    // Whether the cells carry their intensity, the alpha taken of each filtered pixel's.
    bool Intensities() const { return Intensities_; }
    // ToneAlpha of a pixel's intensity. The curve above the toe comes from 4096 steps, whose
    // straight lines lie within 10^-5 of it; below it the line is the toe's own, its slope
    // taken once.
    double PixelAlpha(double intensity) {
        if (!(intensity > 0))
            return 0.0;
        if (intensity >= 1)
            return 1.0;
        if (intensity < ToneToe)
            return std::min(intensity * ToeSlope_, 1.0);
        const double at = (intensity - ToneToe) * (CurveSteps / (1 - ToneToe));
        const int j = std::min(int(at), CurveSteps - 1);
        const double* curve = Curve_.Ready(std::size_t(j) / CurvePiece, [&](std::size_t step) {
            return ToneAlpha(ToneToe + (1 - ToneToe) * double(step) / CurveSteps,
                             Shown_.Tone.Gamma);
        });
        return curve[j] + (curve[j + 1] - curve[j]) * (at - double(j));
    }

    bool Coloured() const { return Grid_.Coloured; }
    // The point colour of a cell of `hits`, met before.
    tk::Color Point(std::uint32_t hits) const {
        return Glow(Point_, hits < Few ? FewGlow_[hits] : GlowOfValue(Value(hits)));
    }

private:
    // A colour kept readable (ReadableColour): those within the knee as they are, at the cost
    // of three lookups, the others from a cache of the last colours met, since a picture's
    // cells repeat the few colours of its palette.
    static constexpr int ReadableBits = 12;
    static constexpr std::size_t ReadableSlots = std::size_t(1) << ReadableBits;
    tk::Color Readable(tk::Color colour) const {
        if (!Readable_)
            return colour;
        const double* linear = Linear_;
        const double y = LuminanceOf(linear[tk::RedOf(colour)], linear[tk::GreenOf(colour)],
                                     linear[tk::BlueOf(colour)]);
        if (Span_.Below ? y <= KneeLuminance_ : y >= KneeLuminance_)
            return colour;
        std::uint64_t& slot =
            Known_Readable_[(std::uint32_t(colour) * 0x9E3779B1u) >> (32 - ReadableBits)];
        const std::uint64_t key = std::uint64_t(colour) + 1;
        if ((slot >> 32) != key) {
            slot = (key << 32) | ReadableOn(colour, Span_);
        }
        return tk::Color(slot & 0xffffffffu);
    }
    static const std::array<double, 256>& LinearLevels() {
        static const std::array<double, 256> levels = [] {
            std::array<double, 256> l{};
            for (int c = 0; c < 256; ++c)
                l[std::size_t(c)] = LinearOf(c);
            return l;
        }();
        return levels;
    }
    tk::Color Glow(tk::Color colour, std::uint32_t steps) const {
        return Glows_ && steps != 0 ? Glowing(colour, Background_, steps) : colour;
    }
    // The glow of a cell whose value, its alpha or intensity, is `value`.
    std::uint32_t GlowOfValue(double value) const {
        if (!Glows_)
            return 0;
        const double alpha = Intensities_ ? ToneAlpha(value, Shown_.Tone.Gamma) : value;
        return GlowSteps(GlowShare(alpha, Background_));
    }

    static constexpr int CurveSteps = 4096, CurvePiece = 64;

    // The value of `count` from `table`, whose entry i is the value at the start of step
    // i % Steps of octave `lowest` + i / Steps, count being at least 2^lowest.
    double Along(const double* table, std::uint64_t count, int lowest) const {
        const int octave = std::bit_width(count) - 1;
        const int shift = octave - StepBits;
        const std::uint64_t step = (count >> shift) - Steps;
        const std::size_t i = std::size_t(octave - lowest) * Steps + step;
        const double along = double(count - ((Steps + step) << shift)) * StepReciprocal_[shift];
        return table[i] + (table[i + 1] - table[i]) * along;
    }

    double CellValue(double hits) const {
        return Intensities_ ? ToneIntensity(hits, Density_, Shown_.Tone.Brightness)
                            : CellAlpha(hits, Density_, Shown_);
    }

    // The few hits' entries up to `hits` at least, twice as far as before, and for more hits
    // the entries of every octave.
    void Learn(std::uint32_t hits) {
        if (hits >= Few && !ManyKnown_) {
            for (std::size_t i = 0; i < ManyValue_.size(); ++i) {
                const int octave = FewBits + int(i / Steps);
                const double start = std::ldexp(double(Steps + i % Steps), octave - StepBits);
                ManyValue_[i] = CellValue(start);
            }
            ManyKnown_ = true;
        }
        const std::uint32_t known = std::min(Few, std::max(hits + 1, 2 * Known_));
        for (std::uint32_t h = Known_; h < known; ++h) {
            FewValue_[h] = CellValue(double(h));
            FewSteps_[h] = AlphaSteps(FewValue_[h]);
            FewGlow_[h] = GlowOfValue(FewValue_[h]);
            FewReciprocal_[h] = 1.0 / double(h);
        }
        Known_ = std::max(Known_, known);
        // With every entry worked out, no count of hits calls for more.
        if (Known_ == Few && ManyKnown_)
            Known_ = std::numeric_limits<std::uint32_t>::max();
    }

    const LookGrid& Grid_;
    const Look& Shown_;
    bool Intensities_;
    double Density_;
    tk::Color Background_;
    bool Readable_; // toned: its colours kept readable on the background
    ReadableSpan Span_;
    bool Glows_; // toned on a dark background
    double KneeLuminance_ = 0;
    const double* Linear_ = LinearLevels().data();      // each channel level's linear light
    mutable std::vector<std::uint64_t> Known_Readable_; // the colour + 1 above, its readable below
    tk::Color Point_;
    ChannelLevels Levels_; // of a coloured grid
    // Only the entries worked out are read, so the tables are left as they come.
    std::array<double, Few> FewValue_;
    std::array<std::uint32_t, Few> FewSteps_; // of the alphas, when the cells carry them
    std::array<std::uint32_t, Few> FewGlow_;  // the glow's steps
    std::array<double, Few> FewReciprocal_;
    // From Few hits to 2^32, each octave in Steps, and the end of the last.
    std::array<double, (32 - FewBits) * Steps + 1> ManyValue_;
    std::array<double, 64> StepReciprocal_{}; // 2^-shift, a step's width being 2^shift
    std::uint32_t Known_ = 1; // the few hits' entries below it are worked out, or all of them
    bool ManyKnown_ = false;
    // The soft filter's parts: below Steps each, and from Steps to 2^64 in steps.
    double PartsUnit_ = 1;
    std::array<double, Steps> FewParts_{};
    PiecewiseTable<64 - StepBits, Steps> ManyParts_;
    double ToeSlope_;
    PiecewiseTable<CurveSteps / CurvePiece, CurvePiece> Curve_; // the alpha from the toe to 1
};

// One cell a pixel: each hit pixel laid over the background, rounded away from it. Only the
// grid's marked blocks can hold a hit.
void ShowCells(const LookGrid& grid, CellToner& toner, tk::Color background, tk::Raster& raster,
               int from, int to) {
    tk::Pixel* out = raster.Bits();
    const std::size_t begin = std::size_t(from) * std::size_t(grid.Width);
    const std::size_t end = std::size_t(to) * std::size_t(grid.Width);
    if (toner.Coloured()) {
        const LookCell* cells = grid.ColouredCells();
        grid.ForMarked(begin, end, [&](std::size_t low, std::size_t high) {
            for (std::size_t i = low; i < high; ++i) {
                const std::uint32_t h = cells[i].Hits;
                if (h == 0)
                    continue;
                toner.Meet(h);
                out[i] = LaidOverSteps(toner.Colour(i, h), background, toner.AlphaStepsOf(h));
            }
        });
        return;
    }
    // One colour: the pixels of few hits come from a table, as the density shading's do, made
    // as far as the hits met (those below `made`).
    std::array<tk::Pixel, CellToner::Few> few;
    std::uint32_t made = 1;
    const std::uint32_t* counts = grid.Counts();
    grid.ForMarked(begin, end, [&](std::size_t low, std::size_t high) {
        for (std::size_t i = low; i < high; ++i) {
            const std::uint32_t h = counts[i];
            if (h == 0)
                continue;
            toner.Meet(h);
            if (h >= few.size()) {
                out[i] = LaidOverSteps(toner.Point(h), background, toner.AlphaStepsOf(h));
                continue;
            }
            for (; made <= h; ++made)
                few[made] = LaidOverSteps(toner.Point(made), background, toner.AlphaStepsOf(made));
            out[i] = few[h];
        }
    });
}

// Premultiplied colour and alpha, or intensity, the colour in channel levels 0 .. 255.
struct Premultiplied {
    double R = 0, G = 0, B = 0, A = 0;

    void Add(const Premultiplied& p, double weight) {
        R += weight * p.R;
        G += weight * p.G;
        B += weight * p.B;
        A += weight * p.A;
    }
};

Premultiplied TonedAs(double value, tk::Color c) {
    return {.R = value * tk::RedOf(c),
            .G = value * tk::GreenOf(c),
            .B = value * tk::BlueOf(c),
            .A = value};
}

// A filtered pixel laid over the background, whose channels are `under`: its alpha, and what
// turns the premultiplied colour into the colour times it, 1 when the cells carry their alpha.
tk::Pixel LaidOverFiltered(const Premultiplied& p, CellToner& toner, const double under[3]) {
    double alpha = p.A, scale = 1.0;
    if (toner.Intensities()) {
        alpha = toner.PixelAlpha(p.A);
        scale = p.A > 0 ? alpha / p.A : 0.0;
    }
    const auto level = [&](double premultiplied, double below) {
        return int(std::clamp(premultiplied * scale + (1 - alpha) * below + 0.5, 0.0, 255.0));
    };
    return tk::ToPixel(tk::Rgb(level(p.R, under[0]), level(p.G, under[1]), level(p.B, under[2])));
}

// The channels of the background, as the filtered pixels are laid over them.
std::array<double, 3> UnderOf(tk::Color background) {
    return {double(tk::RedOf(background)), double(tk::GreenOf(background)),
            double(tk::BlueOf(background))};
}

// The soft filter's cells one a pixel: each pixel within its reach of a hit pixel is its cell
// toned and laid over. The smoothing's filter has a single tap of weight 1 there, which adds
// each cell to nought once, and so leaves it as it is: this is that filter without its rows.
void ShowSoftCells(SoftRows& rows, CellToner& toner, tk::Color background, tk::Raster& raster,
                   int from, int to) {
    const std::array<double, 3> under = UnderOf(background);
    // A pixel of nought laid over is the background: its alpha is nought, and so each channel
    // the background's own plus a half, rounded down.
    const tk::Pixel bare = LaidOverFiltered({}, toner, under.data());
    for (int y = from; y < to; ++y) {
        const SoftRows::Row cells = rows.CellRow(y);
        const SoftRows::Reached reached = rows.ReachedRow(y);
        tk::Pixel* out = raster.Bits() + std::size_t(y) * std::size_t(raster.Width());
        for (int x = reached.Low; x < reached.High; ++x) {
            if (reached.Pixels[x] == 0)
                continue;
            const bool hit = x >= cells.Low && x < cells.High && cells.Cells[x].Hits != 0;
            out[x] = !hit ? bare
                          : LaidOverFiltered(
                                TonedAs(toner.PartsValue(cells.Cells[x].Hits),
                                        toner.MeanColour(cells.Cells[x], cells.Cells[x].Hits)),
                                toner, under.data());
        }
    }
}

// A finer grid filtered down: the cells of each row toned and filtered along the row into
// pixel columns, kept in a ring for the pixel rows whose filter reaches them; then the rows
// filtered down the columns and laid over the background. Most cells of a fine grid are not
// hit, so each hit cell is spread into the few pixels its filter reaches, the grid's blocks
// that no point reached are not read, and rows with no hit are passed over. The cells come
// from the grid, or from the soft filter (`soft`), whose reach says which pixels are shown.
class FilteredRows {
public:
    FilteredRows(const LookGrid& grid, CellToner& toner, SoftRows* soft)
        : Grid_(grid), Toner_(toner), Soft_(soft), Taps_(FilterTaps(grid.Cells)),
          Ring_(Taps_.size() * std::size_t(grid.Width)), RingRow_(Taps_.size(), -1),
          RingSpan_(Taps_.size()) {
        // Cell k * p + r reaches pixel p + d through tap t when r - t = k * d.
        const int k = grid.Cells;
        Spread_.resize(std::size_t(k));
        for (int r = 0; r < k; ++r) {
            for (const FilterTap& tap : Taps_) {
                if ((r - tap.Offset + k * MostSmoothing) % k == 0)
                    Spread_[std::size_t(r)].push_back(
                        {.Offset = (r - tap.Offset) / k, .Weight = tap.Weight});
            }
        }
    }

    void Show(tk::Color background, tk::Raster& raster, int from, int to) {
        const std::array<double, 3> under = UnderOf(background);
        std::vector<Premultiplied> pixels(std::size_t(Grid_.Width));
        for (int y = from; y < to; ++y) {
            // The columns the rows under this pixel row reach; with the soft filter, the
            // columns within its reach of a hit, which hold those.
            Span reached;
            for (const FilterTap& tap : Taps_) {
                const int row = Grid_.Cells * y + tap.Offset;
                if (row >= 0 && row < Grid_.GridHeight())
                    reached.Take(Across(row).second);
            }
            const std::uint8_t* within = nullptr;
            if (Soft_) {
                const SoftRows::Reached soft = Soft_->ReachedRow(y);
                within = soft.Pixels;
                reached = {.Low = soft.Low, .High = soft.High};
            }
            if (reached.Empty())
                continue;
            std::fill(pixels.begin() + reached.Low, pixels.begin() + reached.High, Premultiplied());
            for (const FilterTap& tap : Taps_) {
                const int row = Grid_.Cells * y + tap.Offset;
                if (row < 0 || row >= Grid_.GridHeight())
                    continue;
                const auto [across, span] = Across(row);
                for (int x = span.Low; x < span.High; ++x)
                    pixels[std::size_t(x)].Add(across[x], tap.Weight);
            }
            tk::Pixel* out = raster.Bits() + std::size_t(y) * std::size_t(Grid_.Width);
            for (int x = reached.Low; x < reached.High; ++x) {
                const Premultiplied& p = pixels[std::size_t(x)];
                // Every hit cell has an alpha or intensity above nought, and every tap a
                // weight; a pixel within the soft filter's reach is shown even with none.
                if (within ? within[x] == 0 : !(p.A > 0))
                    continue;
                out[x] = LaidOverFiltered(p, Toner_, under.data());
            }
        }
    }

private:
    // Pixel columns Low .. High-1; none when High is not above Low.
    struct Span {
        int Low = 1 << 30, High = 0;
        bool Empty() const { return High <= Low; }
        void Take(const Span& other) {
            Low = std::min(Low, other.Low);
            High = std::max(High, other.High);
        }
    };

    // Row `row` of cells toned and filtered along the row, one value a pixel column, and the
    // columns its hits reach; elsewhere it is nought.
    std::pair<const Premultiplied*, Span> Across(int row) {
        const std::size_t slot = std::size_t(row) % Taps_.size();
        Premultiplied* across = Ring_.data() + slot * std::size_t(Grid_.Width);
        Span& span = RingSpan_[slot];
        if (RingRow_[slot] != row) {
            RingRow_[slot] = row;
            if (!span.Empty())
                std::fill(across + span.Low, across + span.High, Premultiplied());
            span = Spread(row, across);
        }
        return {across, span};
    }

    Span Spread(int row, Premultiplied* across) {
        Span span;
        if (Soft_) {
            // The cells of a pixel spread are all alike: each is toned once.
            const SoftRows::Row cells = Soft_->CellRow(row);
            SoftCell last{};
            Premultiplied toned;
            SpreadCells(
                cells.Low, cells.High, across, span, [&](int x) { return cells.Cells[x].Hits; },
                [&](int x, std::uint64_t parts) {
                    if (!(cells.Cells[x] == last)) {
                        last = cells.Cells[x];
                        toned = TonedAs(Toner_.PartsValue(parts), Toner_.MeanColour(last, parts));
                    }
                    return toned;
                });
            return span;
        }
        const std::size_t first = std::size_t(row) * std::size_t(Grid_.GridWidth());
        if (Grid_.Coloured) {
            const LookCell* cells = Grid_.ColouredCells() + first;
            return SpreadHits(first, across, [cells](int x) { return cells[x].Hits; });
        }
        const std::uint32_t* counts = Grid_.Counts() + first;
        return SpreadHits(first, across, [counts](int x) { return counts[x]; });
    }

    // The row of cells from cell `first` on, `hits(x)` giving the count of its cell x. Only the
    // grid's marked blocks are read, and the cells in them from left to right, so that every
    // column's sum is added up in the same order as over the whole row.
    template <class Hits>
    Span SpreadHits(std::size_t first, Premultiplied* across, const Hits& hits) {
        const std::size_t width = std::size_t(Grid_.GridWidth());
        Span span;
        Grid_.ForMarked(first, first + width, [&](std::size_t low, std::size_t high) {
            SpreadCells(int(low - first), int(high - first), across, span, hits,
                        [&](int x, std::uint32_t h) {
                            Toner_.Meet(h);
                            return TonedAs(Toner_.Value(h),
                                           Toner_.Colour(first + std::size_t(x), h));
                        });
        });
        return span;
    }

    // Cells low .. high-1 of a row, `hits(x)` giving what cell x holds and `toned(x, hits)`
    // it toned, each hit cell spread into the pixels its filter reaches.
    template <class Hits, class Toned>
    void SpreadCells(int low, int high, Premultiplied* across, Span& span, const Hits& hits,
                     const Toned& toned) {
        const int k = Grid_.Cells;
        for (int x = low; x < high; ++x) {
            // Most cells are not hit: eight at a time are passed over together.
            constexpr int Block = 8;
            if (x % Block == 0 && x + Block <= high) {
                std::uint64_t block = 0;
                for (int i = 0; i < Block; ++i)
                    block |= hits(x + i);
                if (block == 0) {
                    x += Block - 1;
                    continue;
                }
            }
            const auto h = hits(x);
            if (h == 0)
                continue;
            const Premultiplied p = toned(x, h);
            const int pixel = x / k;
            for (const FilterTap& reach : Spread_[std::size_t(x % k)]) {
                const int q = pixel + reach.Offset;
                if (q >= 0 && q < Grid_.Width) {
                    across[q].Add(p, reach.Weight);
                    span.Take({.Low = q, .High = q + 1});
                }
            }
        }
    }

    const LookGrid& Grid_;
    CellToner& Toner_;
    SoftRows* Soft_;
    std::vector<FilterTap> Taps_;
    std::vector<std::vector<FilterTap>> Spread_; // for each cell of a pixel, the pixels it reaches
    std::vector<Premultiplied> Ring_;
    std::vector<int> RingRow_;
    std::vector<Span> RingSpan_;
};

} // namespace

void ShowLook(const LookGrid& grid, const Look& look, tk::Color point, tk::Color background,
              tk::Raster& raster, int from, int to, std::optional<double> density) {
    if (grid.Empty() || raster.Width() != grid.Width || raster.Height() != grid.Height)
        return;
    from = std::clamp(from, 0, grid.Height);
    to = std::clamp(to, from, grid.Height);
    const bool soft = look.Density && look.Tone.Softness > 0;
    const double exposure = !look.Density ? 1.0 : density ? *density : ToneDensity(grid);
    CellToner toner(grid, look, point, background, soft || grid.Cells > 1, exposure);
    if (!soft) {
        if (grid.Cells == 1)
            ShowCells(grid, toner, background, raster, from, to);
        else
            FilteredRows(grid, toner, nullptr).Show(background, raster, from, to);
        return;
    }
    // The smoothing's filter asks for the cells of the pixel row above the first it shows.
    toner.TakeParts(double(SoftUnit) * grid.Cells * grid.Cells);
    SoftRows rows(grid, look.Tone, std::max(0, from - (grid.Cells > 1 ? 1 : 0)));
    if (grid.Cells == 1)
        ShowSoftCells(rows, toner, background, raster, from, to);
    else
        FilteredRows(grid, toner, &rows).Show(background, raster, from, to);
}
