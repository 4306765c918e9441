#pragma once

#include "engine/NumberText.h"
#include "engine/Picture.h"
#include "ui/Texts.h"

#include <cstdint>
#include <string>
#include <string_view>

// The texts shown after a picture, written into one string each: their Russian parts are too
// long to be kept inside a string object, so every temporary would be an allocation.
inline void JoinCaption(std::string& into, std::string_view prefix, std::string_view value,
                        std::string_view suffix) {
    into.clear();
    into.reserve(prefix.size() + value.size() + suffix.size());
    into.append(prefix).append(value).append(suffix);
}

// "Масштаб 1:25пикселам".
inline std::string ScaleCaption(double scale) {
    std::string caption;
    JoinCaption(caption, Texts::ScalePrefix, FormatFieldValue(scale), Texts::ScaleSuffix);
    return caption;
}

// "Время обработки 0,0020c".
inline std::string TimeCaption(std::int64_t elapsed_ms) {
    std::string caption;
    JoinCaption(caption, Texts::TimePrefix, ElapsedText(elapsed_ms), Texts::TimeSuffix);
    return caption;
}
