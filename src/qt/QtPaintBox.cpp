#include "qt/QtPaintBox.h"

#include "qt/QtConvert.h"

#include <QMouseEvent>
#include <QPainter>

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
    update();
}

void PaintBoxMirror::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QImage canvas = RasterView(Box_.Canvas());
    if (canvas.isNull())
        return;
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
