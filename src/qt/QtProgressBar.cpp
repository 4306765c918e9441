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

void ProgressBarMirror::ControlChanged(tk::Control&) {
    SyncPlacement(*this, Bar_);
    // The renderer moves the bar every tick; Qt merges these into one repaint a frame.
    update();
}

void ProgressBarMirror::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor fore = ToQColor(Bar_.ForeColor());
    const QColor back = ToQColor(Bar_.BackColor());
    int done_width = 0;
    if (Bar_.MaxValue() > 0) {
        const long long progress = std::clamp(Bar_.Progress(), 0, Bar_.MaxValue());
        done_width = int(progress * width() / Bar_.MaxValue());
    }
    const QRect done(0, 0, done_width, height());
    const QRect rest(done_width, 0, width() - done_width, height());
    p.fillRect(done, fore);
    p.fillRect(rest, back);
    if (!Bar_.ShowText())
        return;
    // The percentage takes the opposite colour on either side of the edge, so it stays
    // readable wherever the edge crosses it.
    const QString text = QString::number(Bar_.Percent()) + QLatin1Char('%');
    for (const auto& [part, colour] : {std::pair{done, back}, std::pair{rest, fore}}) {
        p.setClipRect(part);
        p.setPen(colour);
        p.drawText(rect(), Qt::AlignCenter, text);
    }
}

} // namespace qtb
