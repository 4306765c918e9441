// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ProgressBar.h"

#include <QWidget>

#include <string>

namespace qtb {

// A flat bar: the done part in the fore colour over the back colour, and the percentage, or the
// core's words in its place, in the middle when the core asks for it.
class ProgressBarMirror final : public QWidget, public tk::ControlObserver {
public:
    ProgressBarMirror(tk::ProgressBar& bar, QWidget* parent);
    ~ProgressBarMirror() override;

    void ControlChanged(tk::Control&) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What a paint shows; the renderer moves the bar every tick, but most ticks move it by
    // less than a pixel and leave the percentage as it was.
    struct Look {
        int DoneWidth = -1;
        int Percent = -1;
        bool ShowText = false;
        tk::Color Fore = 0, Back = 0;
        std::string Text;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;

    tk::ProgressBar& Bar_;
    Look Shown_;
    QString PercentText_;
};

} // namespace qtb
