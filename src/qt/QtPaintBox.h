#pragma once

#include "toolkit/PaintBox.h"

#include <QWidget>

namespace qtb {

// Shows the paint box's canvas straight from the raster's memory and forwards the mouse.
// A press grabs the pointer until the release, so a drag keeps reporting outside the box.
class PaintBoxMirror final : public QWidget, public tk::ControlObserver {
public:
    PaintBoxMirror(tk::PaintBox& box, QWidget* parent);
    ~PaintBoxMirror() override;

    // Every change, an Invalidate() included, only schedules a repaint; Qt merges them.
    void ControlChanged(tk::Control&) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    tk::PaintBox& Box_;
};

} // namespace qtb
