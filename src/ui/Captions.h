#pragma once

#include "engine/NumberText.h"
#include "engine/Picture.h"
#include "ui/Texts.h"

#include <cstdint>
#include <string>

// "Масштаб 1:25пикселам".
inline std::string ScaleCaption(double scale) {
    return std::string(Texts::ScalePrefix) + FormatFieldValue(scale) +
           std::string(Texts::ScaleSuffix);
}

// "Время обработки 0,0020c".
inline std::string TimeCaption(std::int64_t elapsed_ms) {
    return std::string(Texts::TimePrefix) + ElapsedText(elapsed_ms) +
           std::string(Texts::TimeSuffix);
}
