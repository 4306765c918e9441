// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/PaintBox.h"

#include "toolkit/Dispatch.h"

namespace tk {

void PaintBox::MouseDown(MouseButton button, int x, int y) {
    if (OnMouseDown)
        Dispatch([&] { OnMouseDown(button, x, y); });
}

void PaintBox::MouseMove(int x, int y) {
    if (OnMouseMove)
        Dispatch([&] { OnMouseMove(x, y); });
}

void PaintBox::MouseUp(MouseButton button, int x, int y) {
    if (OnMouseUp)
        Dispatch([&] { OnMouseUp(button, x, y); });
}

void PaintBox::Wheel(int notches, int x, int y) {
    if (OnWheel && notches != 0)
        Dispatch([&] { OnWheel(notches, x, y); });
}

void PaintBox::KeyUp(BoxKey key) {
    if (OnKeyUp)
        Dispatch([&] { OnKeyUp(key); });
}

bool PaintBox::KeyDown(BoxKey key, bool shift) {
    bool taken = false;
    if (OnKeyDown)
        Dispatch([&] { taken = OnKeyDown(key, shift); });
    return taken;
}

void PaintBox::ChooseMenuItem(int id) {
    if (OnMenuItem)
        Dispatch([&] { OnMenuItem(id); });
}

} // namespace tk
