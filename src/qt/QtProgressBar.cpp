// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtProgressBar.h"

#include "qt/QtConvert.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace qtb {

ProgressBarMirror::ProgressBarMirror(tk::ProgressBar& bar, QWidget* parent)
    : QWidget(parent), Bar_(bar) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Bar_.SetObserver(this);
    ControlChanged(Bar_);
}

ProgressBarMirror::~ProgressBarMirror() {
    Bar_.SetObserver(nullptr);
}

ProgressBarMirror::Look ProgressBarMirror::CurrentLook() const {
    Look look{.Percent = Bar_.Percent(),
              .ShowText = Bar_.ShowText(),
              .Fore = Bar_.ForeColor(),
              .Back = Bar_.BackColor(),
              .Text = Bar_.Text()};
    look.DoneWidth = 0;
    if (Bar_.MaxValue() > 0) {
        const long long progress = std::clamp(Bar_.Progress(), 0, Bar_.MaxValue());
        look.DoneWidth = int(progress * Bar_.Width() / Bar_.MaxValue());
    }
    return look;
}

void ProgressBarMirror::ControlChanged(tk::Control&) {
    SyncPlacement(*this, Bar_);
    // Qt merges the repaints it is asked for into one a frame, but asking costs too.
    if (CurrentLook() != Shown_)
        update();
}

void ProgressBarMirror::paintEvent(QPaintEvent*) {
    const Look look = CurrentLook();
    if (look.Percent != Shown_.Percent || look.Text != Shown_.Text || PercentText_.isEmpty())
        PercentText_ = look.Text.empty() ? QString::number(look.Percent) + QLatin1Char('%')
                                         : ToQString(look.Text);
    Shown_ = look;
    QPainter p(this);
    const QColor fore = ToQColor(look.Fore);
    const QColor back = ToQColor(look.Back);
    const QRect done(0, 0, look.DoneWidth, height());
    const QRect rest(look.DoneWidth, 0, width() - look.DoneWidth, height());
    p.fillRect(done, fore);
    p.fillRect(rest, back);
    if (!look.ShowText)
        return;
    // The percentage takes the opposite colour on either side of the edge, so it stays
    // readable wherever the edge crosses it.
    for (const auto& [part, colour] : {std::pair{done, back}, std::pair{rest, fore}}) {
        p.setClipRect(part);
        p.setPen(colour);
        p.drawText(rect(), Qt::AlignCenter, PercentText_);
    }
}

} // namespace qtb
