// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Control.h"

#include <string>

namespace tk {

// A flat progress bar: ForeColor fills the done part over BackColor, with the percentage, or
// the words given in its place, centred on it when ShowText is set. Color is the control's own
// background, which shows only around a border; a bar without one covers it completely.
class ProgressBar : public Control {
public:
    ProgressBar() : Control(ControlKind::ProgressBar) {}

    int MaxValue() const { return MaxValue_; }
    void SetMaxValue(int max_value);
    int Progress() const { return Progress_; }
    void SetProgress(int progress);
    bool ShowText() const { return ShowText_; }
    void SetShowText(bool show);
    Color ForeColor() const { return ForeColor_; }
    Color BackColor() const { return BackColor_; }
    void SetColors(Color fore, Color back);
    void SetBackColor(Color back) { SetColors(ForeColor_, back); }
    Color OwnColor() const { return OwnColor_; }
    void SetOwnColor(Color c);
    // The whole percentage shown, 0..100.
    int Percent() const;
    // Words shown in place of the percentage; empty for the percentage.
    const std::string& Text() const { return Text_; }
    void SetText(std::string text);

private:
    int MaxValue_ = 100;
    int Progress_ = 0;
    bool ShowText_ = true;
    Color ForeColor_ = Black;
    Color BackColor_ = White;
    Color OwnColor_ = SystemColor::ButtonFace;
    std::string Text_;
};

} // namespace tk
