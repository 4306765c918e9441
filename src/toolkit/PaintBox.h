// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Raster.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {

enum class MouseButton { Left, Right, Middle };

// The keys a paint box can take for itself while it has the focus: ZoomIn is `+` (or `=`, the
// same key without Shift), ZoomOut `-`. Space is reported when pressed and when let go.
enum class BoxKey { Left, Right, Up, Down, Tab, BackTab, ZoomIn, ZoomOut, Home, Space };

// Shapes drawn over the canvas on the screen only: they are never part of the canvas's
// pixels, so whatever copies or reads the canvas sees the picture alone. Coordinates are
// canvas pixels, continuous: pixel (i, j) covers [i, i + 1) x [j, j + 1).
struct OverlayPoint {
    double X = 0, Y = 0;
    bool operator==(const OverlayPoint&) const = default;
};
struct OverlayShape {
    std::vector<OverlayPoint> Outline = {}; // a closed polygon
    Color Colour = 0;
    bool Emphasised = false; // a heavier line and filled handles
    std::vector<OverlayPoint> Handles = {};
    std::string Label; // drawn centred on LabelAt
    OverlayPoint LabelAt = {};
    bool operator==(const OverlayShape&) const = default;
};

// One line of a context menu: a command, a check mark, a choice among its neighbours, or a
// submenu when it has children. The id is what a choice reports, so that a submenu's items and
// items that come and go keep their meaning.
struct MenuItem {
    std::string Text;
    int Id = -1;
    bool Enabled = true;
    std::string Shortcut; // shown beside the text, "Ctrl+Shift+Z"
    bool Checkable = false;
    bool Checked = false;
    std::vector<MenuItem> Children = {};
    // One of a run of neighbouring items of which exactly one is checked, as a radio group:
    // checking one unchecks the others. A radio item is checkable.
    bool Radio = false;
    // Colours shown side by side as the item's small picture, left to right; none for no
    // picture.
    std::vector<Color> Swatch = {};
    // Why a greyed item cannot act, shown as its tooltip and told as its accessible
    // description; none for none.
    std::string Tip = {};
};

// A paint box: what is drawn on its canvas is what the screen shows there. The canvas
// follows the control's size, keeping its picture at the top-left. Drawing on the canvas
// does not repaint; Invalidate() asks the backend to show the canvas again, and the backend
// reports with Presented() when it has. So the program can tell whether what it drew has
// been on screen yet; headless, with no backend, nothing ever waits.
//
// The canvas gets its pixels when it is first used, at the size of that moment: until then
// it could only hold the brush colour, and the window's start-up sizes a drawing area that
// nothing draws on yet several times.
class PaintBox : public Control {
public:
    PaintBox() : Control(ControlKind::PaintBox) { Canvas_.SetBrushColor(SystemColor::ButtonFace); }

    Raster& Canvas() { return SizedCanvas(); }
    const Raster& Canvas() const { return SizedCanvas(); }
    void Invalidate() {
        PresentationPending_ = true;
        Changed();
    }
    // Whether something invalidated has not been shown yet.
    bool PresentationPending() const { return PresentationPending_ && Presenter_; }
    // Entry points for the backend: it shows the canvas from now on (or no longer), and the
    // canvas as it is now is on screen.
    void SetPresenter(bool presenter) {
        Presenter_ = presenter;
        PresentationPending_ = false;
    }
    void Presented() { PresentationPending_ = false; }

    // Entry points for the platform. While a button is held the backend keeps sending moves
    // and the release here, wherever the pointer is. The wheel reports whole notches, away
    // from the user positive, with the pointer's place.
    void MouseDown(MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(MouseButton button, int x, int y);
    void Wheel(int notches, int x, int y);

    std::function<void(MouseButton, int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(MouseButton, int x, int y)> OnMouseUp;
    std::function<void(int notches, int x, int y)> OnWheel;

    // The context menu: the backend asks for its items when the user calls it up, and reports
    // the id of the item chosen, if any, however it was chosen. No items, no menu.
    std::vector<MenuItem> ContextMenu() const {
        return OnContextMenu ? OnContextMenu() : std::vector<MenuItem>{};
    }
    void ChooseMenuItem(int id);

    std::function<std::vector<MenuItem>()> OnContextMenu;
    std::function<void(int id)> OnMenuItem;

    // What the backend draws over the canvas, later shapes on top. Setting the same shapes
    // again changes nothing.
    const std::vector<OverlayShape>& Overlay() const { return Overlay_; }
    void SetOverlay(std::vector<OverlayShape> overlay) {
        if (overlay == Overlay_)
            return;
        Overlay_ = std::move(overlay);
        Changed();
    }

    // Keys: while TakesKeys() the box can hold the focus, and the backend offers it the keys
    // of BoxKey; KeyDown tells whether the program took the key, so that one it leaves (a Tab
    // past the last thing to select) does what it does elsewhere.
    bool TakesKeys() const { return TakesKeys_; }
    void SetTakesKeys(bool takes) {
        if (takes == TakesKeys_)
            return;
        TakesKeys_ = takes;
        Changed();
    }
    bool KeyDown(BoxKey key, bool shift);
    std::function<bool(BoxKey, bool shift)> OnKeyDown;
    // A key let go; only Space is reported.
    void KeyUp(BoxKey key);
    std::function<void(BoxKey)> OnKeyUp;

protected:
    void Resized() override {
        if (CanvasUsed_)
            Canvas_.SetSize(Width(), Height());
    }

private:
    Raster& SizedCanvas() const {
        if (!CanvasUsed_) {
            Canvas_.SetSize(Width(), Height());
            CanvasUsed_ = true;
        }
        return Canvas_;
    }

    mutable Raster Canvas_;
    mutable bool CanvasUsed_ = false;
    bool Presenter_ = false;
    bool PresentationPending_ = false;
    std::vector<OverlayShape> Overlay_;
    bool TakesKeys_ = false;
};

} // namespace tk
