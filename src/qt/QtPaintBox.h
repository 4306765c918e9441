// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/PaintBox.h"

#include <QElapsedTimer>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qtb {

// Shows the paint box's canvas straight from the raster's memory and forwards the mouse and
// the wheel. A press grabs the pointer until the release, so a drag keeps reporting outside
// the box.
// A box the window's tab order reaches shows its keyboard focus as a ring just outside it,
// and opens its context menu from the Menu key or Shift+F10 as from a right click.
class PaintBoxMirror final : public QWidget, public tk::ControlObserver {
public:
    PaintBoxMirror(tk::PaintBox& box, QWidget* parent);
    ~PaintBoxMirror() override;

    // Every change, an Invalidate() included, only schedules a repaint.
    void ControlChanged(tk::Control&) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    static constexpr qint64 RepaintPeriodMs = 16;

    tk::PaintBox& Box_;
    QPointer<QFocusFrame> FocusRing_; // while the box has the keyboard focus

    void PaintOverlay(QPainter& painter) const;

    Qt::FocusPolicy BaseFocus_ = Qt::NoFocus; // while the box takes no keys
    // Eighths of a degree turned that make no whole notch yet: a fine-grained wheel or a
    // touchpad reports a notch in several parts.
    int WheelRest_ = 0;
    bool SpaceDown_ = false; // reported pressed and not yet let go
    QElapsedTimer LastPaint_;
    QTimer Repaint_; // single-shot, started by a change when no repaint is due yet
};

} // namespace qtb
