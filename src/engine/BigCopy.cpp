// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BigCopy.h"

#include <algorithm>

CopySize BigCopySize(int width, int height, int k) {
    return {.Width = (long long)width * k, .Height = (long long)height * k};
}

EngineState BigCopyStart(const EngineState& picture_start, int k) {
    EngineState copy = picture_start;
    copy.Scale = picture_start.Scale * k;
    // The fit of an area k times as large is k times as fine: the copy draws by the picture's
    // rule.
    copy.FittedScale = picture_start.FittedScale * k;
    copy.PointCount =
        int(std::min<long long>((long long)picture_start.PointCount * k * k, MostCopyPoints));
    copy.PointsDone = 1;
    copy.PointsIterated = 1;
    return copy;
}
