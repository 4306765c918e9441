// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/PaintBox.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace qtb {

// Shows the paint box's canvas straight from the raster's memory and forwards the mouse and
// the wheel. A press grabs the pointer until the release, so a drag keeps reporting outside
// the box.
// A box that has the keyboard focus from the keys shows it as a ring just inside its edge; one
// focused by a click shows none, as the pointer is there. It opens its context menu from the
// Menu key or Shift+F10 as from a right click.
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

    static constexpr int FocusRingWidth = 2;

    tk::PaintBox& Box_;

    void PaintOverlay(QPainter& painter) const;
    void PaintRing(QPainter& painter) const;
    void ShowRing(bool shown);

    Qt::FocusPolicy BaseFocus_ = Qt::NoFocus; // while the box takes no keys
    // Eighths of a degree turned that make no whole notch yet: a fine-grained wheel or a
    // touchpad reports a notch in several parts.
    int WheelRest_ = 0;
    bool SpaceDown_ = false;     // reported pressed and not yet let go
    bool KeyboardFocus_ = false; // the focus came last from the keys, not from a click
    bool RingShown_ = false;
    QElapsedTimer LastPaint_;
    QTimer Repaint_; // single-shot, started by a change when no repaint is due yet
};

} // namespace qtb
