#include "qt/QtPaintBox.h"

#include "qt/QtConvert.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace qtb {

PaintBoxMirror::PaintBoxMirror(tk::PaintBox& box, QWidget* parent) : QWidget(parent), Box_(box) {
    // The canvas covers the whole box, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with no button held too, as the platform the program was made
    // for does.
    setMouseTracking(true);
    Box_.SetObserver(this);
    ControlChanged(Box_);
}

PaintBoxMirror::~PaintBoxMirror() {
    Box_.SetObserver(nullptr);
}

void PaintBoxMirror::ControlChanged(tk::Control&) {
    SyncPlacement(*this, Box_);
    // The renderer invalidates after every tick, up to a thousand times a second; the screen
    // is shown no more often than a display refreshes.
    if (RepaintPending_)
        return;
    RepaintPending_ = true;
    const qint64 since = LastPaint_.isValid() ? LastPaint_.elapsed() : RepaintPeriodMs;
    QTimer::singleShot(std::max<qint64>(0, RepaintPeriodMs - since), this, [this] {
        RepaintPending_ = false;
        update();
    });
}

void PaintBoxMirror::paintEvent(QPaintEvent* event) {
    LastPaint_.start();
    QPainter p(this);
    const QImage canvas = RasterView(Box_.Canvas());
    if (canvas.isNull())
        return;
    // On a high-density screen each canvas pixel covers several device pixels; they all
    // take its colour, so that single points stay sharp instead of being smoothed away.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(event->rect().topLeft(), canvas, event->rect());
}

void PaintBoxMirror::mousePressEvent(QMouseEvent* event) {
    if (const auto button = ToToolkitButton(event->button())) {
        const QPoint at = event->position().toPoint();
        Box_.MouseDown(*button, at.x(), at.y());
    }
}

void PaintBoxMirror::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Box_.MouseMove(at.x(), at.y());
}

void PaintBoxMirror::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto button = ToToolkitButton(event->button())) {
        const QPoint at = event->position().toPoint();
        Box_.MouseUp(*button, at.x(), at.y());
    }
}

} // namespace qtb
