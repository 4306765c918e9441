// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/DeepView.h"
#include "engine/NumberText.h"
#include "engine/Picture.h"
#include "engine/Zoom.h"
#include "ui/Texts.h"

#include <cstdint>
#include <string>
#include <string_view>

// The texts shown after a picture, each written into one string of the right size: their
// Russian parts are too long to be kept inside a string object, so every temporary of a
// chain of + would be an allocation.
inline std::string JoinCaption(std::string_view prefix, std::string_view value,
                               std::string_view suffix) {
    std::string caption;
    caption.reserve(prefix.size() + value.size() + suffix.size());
    caption.append(prefix).append(value).append(suffix);
    return caption;
}

// "Масштаб 1:25пикселам".
inline std::string ScaleCaption(double scale) {
    return JoinCaption(Texts::ScalePrefix, FormatFieldValue(scale), Texts::ScaleSuffix);
}

// The scale of a picture in a view of the user's, which the wheel makes any number: four
// significant digits, "Масштаб 1:61,04пикселам", "Масштаб 1:0,01234пикселам",
// "Масштаб 1:108420217249пикселам".
inline std::string ViewScaleCaption(double scale) {
    return JoinCaption(Texts::ScalePrefix, FormatSignificant(scale, 4), Texts::ScaleSuffix);
}

// The scale caption of a picture drawn at `scale`, filling its view or plain.
inline std::string PictureScaleCaption(double scale, bool fills) {
    return fills ? ViewScaleCaption(scale) : ScaleCaption(scale);
}

inline std::string PictureScaleCaption(const EngineState& engine) {
    return PictureScaleCaption(engine.Scale, engine.FillsView);
}

// Why a view deep enough is not drawn from its words, or nothing.
inline std::string DeepFallbackCaption(const EngineState& engine) {
    const DeepFallback fallback = FallbackOf(engine);
    std::string why;
    switch (fallback.Refusal) {
    case WordsRefusal::None:
        return why;
    case WordsRefusal::UnselectedDraws:
        why = Texts::DeepUnselectedDraws;
        break;
    case WordsRefusal::NotContracting:
        why = JoinCaption(Texts::DeepNotContractingRow, std::to_string(fallback.Row),
                          Texts::DeepNotContracting);
        break;
    case WordsRefusal::NotFinite:
        why = fallback.Row > 0 ? JoinCaption(Texts::DeepNotFiniteRow, std::to_string(fallback.Row),
                                             Texts::DeepNotFiniteInRow)
                               : std::string(Texts::DeepNotFinite);
        break;
    case WordsRefusal::EmptyView:
        why = Texts::DeepEmptyView;
        break;
    case WordsRefusal::TooManyWords:
    case WordsRefusal::TooManyNodes:
        why = Texts::DeepTooMany;
        break;
    }
    return JoinCaption(Texts::DeepSlow, why, {});
}

// How far a picture that fills its view has come, while it develops and once it is done: full,
// at its limit of iterations, or stopped short of both.
inline std::string FillProgressCaption(const EngineState& engine, bool done) {
    const std::string in_view = std::to_string(engine.PointsDone);
    const std::string count = std::to_string(engine.PointCount);
    const std::string iterated = std::to_string(engine.PointsIterated);
    std::string caption(Texts::FillInView);
    caption += in_view;
    if (done && engine.PointsDone >= engine.PointCount) {
        caption += Texts::FillReachedIn;
        caption += iterated;
        caption += Texts::FillIterationsEnd;
        return caption;
    }
    caption += Texts::FillOf;
    caption += count;
    if (done) {
        caption += engine.PointsIterated >= MostIterations(engine.PointCount) ? Texts::FillLimit
                                                                              : Texts::FillStopped;
        caption += iterated;
        caption += Texts::FillIterationsEnd;
        return caption;
    }
    caption += Texts::FillIterations;
    caption += iterated;
    caption += Texts::FillOf;
    caption += std::to_string(MostIterations(engine.PointCount));
    return caption;
}

// What the gauge says of a picture that fills its view, while it develops and once it is done:
// full, at its limit of iterations, or stopped short of both; and, where a deep view cannot be
// drawn from its words, why it fills as slowly as closer in.
inline std::string FillCaption(const EngineState& engine, bool done) {
    return FillProgressCaption(engine, done) + DeepFallbackCaption(engine);
}

// "Время обработки 0,0020c".
inline std::string TimeCaption(std::int64_t elapsed_ms) {
    return JoinCaption(Texts::TimePrefix, ElapsedText(elapsed_ms), Texts::TimeSuffix);
}
