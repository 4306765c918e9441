#pragma once

#include "toolkit/Control.h"
#include "toolkit/Raster.h"

#include <functional>

namespace tk {

enum class MouseButton { Left, Right, Middle };

// A paint box: what is drawn on its canvas is what the screen shows there. The canvas
// follows the control's size, keeping its picture at the top-left. Drawing on the canvas
// does not repaint; Invalidate() asks the backend to show the canvas again.
class PaintBox : public Control {
public:
    PaintBox() : Control(ControlKind::PaintBox) { Canvas_.SetBrushColor(SystemColor::ButtonFace); }

    Raster& Canvas() { return Canvas_; }
    const Raster& Canvas() const { return Canvas_; }
    void Invalidate() { Changed(); }

    // Entry points for the platform. While the left button is held the backend keeps
    // sending moves and the release here, wherever the pointer is.
    void MouseDown(MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(MouseButton button, int x, int y);

    std::function<void(MouseButton, int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(MouseButton, int x, int y)> OnMouseUp;

protected:
    void Resized() override { Canvas_.SetSize(Width(), Height()); }

private:
    Raster Canvas_;
};

} // namespace tk
