// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ProgressBar.h"

#include <algorithm>
#include <utility>

namespace tk {

void ProgressBar::SetMaxValue(int max_value) {
    if (max_value == MaxValue_)
        return;
    MaxValue_ = max_value;
    Changed();
}

void ProgressBar::SetProgress(int progress) {
    if (progress == Progress_)
        return;
    Progress_ = progress;
    Changed();
}

void ProgressBar::SetShowText(bool show) {
    if (show == ShowText_)
        return;
    ShowText_ = show;
    Changed();
}

void ProgressBar::SetText(std::string text) {
    if (text == Text_)
        return;
    Text_ = std::move(text);
    Changed();
}

void ProgressBar::SetColors(Color fore, Color back) {
    ForeColor_ = fore;
    BackColor_ = back;
    Changed();
}

void ProgressBar::SetOwnColor(Color c) {
    OwnColor_ = c;
    Changed();
}

int ProgressBar::Percent() const {
    if (MaxValue_ <= 0)
        return 0;
    const long long percent = 100LL * std::clamp(Progress_, 0, MaxValue_) / MaxValue_;
    return int(percent);
}

} // namespace tk
