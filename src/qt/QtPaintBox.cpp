// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtPaintBox.h"

#include "qt/QtConvert.h"
#include "qt/QtMenu.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace qtb {

PaintBoxMirror::PaintBoxMirror(tk::PaintBox& box, QWidget* parent) : QWidget(parent), Box_(box) {
    // The canvas covers the whole box, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with no button held too: the strip's handlers are written for
    // every move over the box.
    setMouseTracking(true);
    Repaint_.setSingleShot(true);
    connect(&Repaint_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    Box_.SetObserver(this);
    Box_.SetPresenter(true);
    ControlChanged(Box_);
}

PaintBoxMirror::~PaintBoxMirror() {
    Box_.SetPresenter(false);
    Box_.SetObserver(nullptr);
}

void PaintBoxMirror::ControlChanged(tk::Control&) {
    SyncPlacement(*this, Box_);
    // While the box takes keys a click gives it the focus too; afterwards it goes back to
    // what it had, which the window's tab order may have set since.
    if (Box_.TakesKeys() && focusPolicy() != Qt::StrongFocus) {
        BaseFocus_ = focusPolicy();
        setFocusPolicy(Qt::StrongFocus);
    } else if (!Box_.TakesKeys() && focusPolicy() == Qt::StrongFocus) {
        setFocusPolicy(BaseFocus_);
    }
    // Nobody can see a box that is hidden or a window that is not on screen: what it would
    // show counts as shown, so that nothing waits for it.
    if (!isVisible() || !window()->windowHandle() || !window()->windowHandle()->isExposed()) {
        Box_.Presented();
        return;
    }
    // The renderer invalidates after every tick, up to a thousand times a second; the screen
    // is shown no more often than a display refreshes.
    if (Repaint_.isActive())
        return;
    const qint64 since = LastPaint_.isValid() ? LastPaint_.elapsed() : RepaintPeriodMs;
    Repaint_.start(int(std::max<qint64>(0, RepaintPeriodMs - since)));
}

void PaintBoxMirror::paintEvent(QPaintEvent* event) {
    LastPaint_.start();
    QPainter p(this);
    const QImage canvas = RasterView(Box_.Canvas());
    if (!canvas.isNull()) {
        // On a high-density screen each canvas pixel covers several device pixels; they all
        // take its colour, so that single points stay sharp instead of being smoothed away.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(event->rect().topLeft(), canvas, event->rect());
    }
    PaintOverlay(p);
    PaintRing(p);
    Box_.Presented();
}

namespace {

QPointF ToQPoint(const tk::OverlayPoint& point) {
    return QPointF(point.X, point.Y);
}

// The overlay's lines are drawn over a halo of the background colour, so that they stay
// readable across the points of the picture.
constexpr qreal HaloWidth = 3.5;
constexpr qreal LineWidth = 1.5;
constexpr qreal EmphasisedLineWidth = 2.5;
constexpr qreal HandleSide = 7;

} // namespace

void PaintBoxMirror::PaintOverlay(QPainter& p) const {
    const std::vector<tk::OverlayShape>& overlay = Box_.Overlay();
    if (overlay.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor halo = ToQColor(tk::SystemColor::ButtonFace);
    for (const tk::OverlayShape& shape : overlay) {
        QPolygonF outline;
        for (const tk::OverlayPoint& corner : shape.Outline)
            outline << ToQPoint(corner);
        const QColor colour = ToQColor(shape.Colour);
        const qreal width = shape.Emphasised ? EmphasisedLineWidth : LineWidth;
        p.setBrush(Qt::NoBrush);
        p.setPen(
            QPen(halo, width + HaloWidth - LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(outline);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(outline);
        for (const tk::OverlayPoint& handle : shape.Handles) {
            const QRectF square(ToQPoint(handle) - QPointF(HandleSide / 2, HandleSide / 2),
                                QSizeF(HandleSide, HandleSide));
            p.setPen(QPen(colour, LineWidth));
            p.setBrush(shape.Emphasised ? QBrush(colour) : QBrush(halo));
            p.drawRect(square);
        }
        if (!shape.Label.empty()) {
            QPainterPath text;
            text.addText(0, 0, p.font(), ToQString(shape.Label));
            text.translate(ToQPoint(shape.LabelAt) - text.boundingRect().center());
            p.strokePath(text, QPen(halo, HaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.fillPath(text, colour);
        }
    }
    p.restore();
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

void PaintBoxMirror::wheelEvent(QWheelEvent* event) {
    // A notch is 15 degrees, reported as 120 eighths of a degree.
    constexpr int EighthsANotch = 120;
    WheelRest_ += event->angleDelta().y();
    const int notches = WheelRest_ / EighthsANotch;
    WheelRest_ -= notches * EighthsANotch;
    const QPoint at = event->position().toPoint();
    Box_.Wheel(notches, at.x(), at.y());
    event->accept();
}

namespace {

std::optional<tk::BoxKey> ToBoxKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return tk::BoxKey::Left;
    case Qt::Key_Right:
        return tk::BoxKey::Right;
    case Qt::Key_Up:
        return tk::BoxKey::Up;
    case Qt::Key_Down:
        return tk::BoxKey::Down;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return tk::BoxKey::ZoomIn;
    case Qt::Key_Minus:
        return tk::BoxKey::ZoomOut;
    case Qt::Key_Home:
        return tk::BoxKey::Home;
    case Qt::Key_Space:
        return tk::BoxKey::Space;
    default:
        return std::nullopt;
    }
}

} // namespace

// Tab and Shift+Tab reach a widget only here: the box may take them for itself first.
bool PaintBoxMirror::focusNextPrevChild(bool next) {
    if (hasFocus() && Box_.KeyDown(next ? tk::BoxKey::Tab : tk::BoxKey::BackTab, false))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void PaintBoxMirror::contextMenuEvent(QContextMenuEvent* event) {
    // The keys that call the menu up are taken in keyPressEvent, on every platform alike;
    // the platform's own report of the Menu key would open it a second time.
    if (event->reason() == QContextMenuEvent::Keyboard ||
        !ShowBoxMenu(Box_, *this, event->globalPos(), false))
        event->ignore();
}

void PaintBoxMirror::keyPressEvent(QKeyEvent* event) {
    // From the keyboard the menu opens over the box, wherever the pointer happens to be.
    if (IsMenuKey(*event) && ShowBoxMenu(Box_, *this, mapToGlobal(rect().center()), true))
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const auto key = ToBoxKey(event->key());
    const Qt::KeyboardModifiers others = modifiers & ~Qt::ShiftModifier;
    // Space held is one press: the keyboard's repeats say nothing new.
    const bool repeat = key == tk::BoxKey::Space && event->isAutoRepeat();
    if (key == tk::BoxKey::Space && !repeat)
        SpaceDown_ = true;
    if (key && !others && (repeat || Box_.KeyDown(*key, modifiers & Qt::ShiftModifier)))
        return;
    QWidget::keyPressEvent(event);
}

void PaintBoxMirror::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && SpaceDown_) {
        SpaceDown_ = false;
        Box_.KeyUp(tk::BoxKey::Space);
    }
    QWidget::keyReleaseEvent(event);
}

void PaintBoxMirror::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The pointer shows where a click gave the focus; the keys and assistive technology show
    // nothing of the kind, so the ring does. The focus back from a menu or from another window
    // shows what it showed before.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason)
        KeyboardFocus_ = false;
    else if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        KeyboardFocus_ = true;
    ShowRing(KeyboardFocus_);
}

void PaintBoxMirror::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Space let go elsewhere is never reported here: it counts as let go now.
    if (SpaceDown_) {
        SpaceDown_ = false;
        Box_.KeyUp(tk::BoxKey::Space);
    }
    // Opening the box's own menu takes the focus only for as long as the menu is open.
    if (event->reason() != Qt::PopupFocusReason)
        ShowRing(false);
}

void PaintBoxMirror::ShowRing(bool shown) {
    if (shown == RingShown_)
        return;
    RingShown_ = shown;
    update();
}

// The ring lies inside the box, over the picture's edge, so that it covers nothing of the
// neighbours that touch the box; the canvas's own pixels stay the picture's.
void PaintBoxMirror::PaintRing(QPainter& p) const {
    if (!RingShown_)
        return;
    const QColor colour = palette().color(QPalette::Highlight);
    const QRect outer = rect();
    const int w = FocusRingWidth;
    p.fillRect(QRect(outer.left(), outer.top(), outer.width(), w), colour);
    p.fillRect(QRect(outer.left(), outer.bottom() + 1 - w, outer.width(), w), colour);
    p.fillRect(QRect(outer.left(), outer.top(), w, outer.height()), colour);
    p.fillRect(QRect(outer.right() + 1 - w, outer.top(), w, outer.height()), colour);
}

} // namespace qtb
