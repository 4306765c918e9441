// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Control.h"

#include <string>
#include <string_view>

namespace tk {

enum class TextAlign { Left, Center };

// A one-line caption. An auto-sized label shows its whole caption whatever its width.
class Label : public Control {
public:
    Label() : Control(ControlKind::Label) {}

    const std::string& Caption() const { return Caption_; }
    void SetCaption(std::string_view caption);
    Color FontColor() const { return FontColor_; }
    void SetFontColor(Color c);
    // A label without a background colour shows the window's background.
    bool HasBackColor() const { return HasBackColor_; }
    Color BackColor() const { return BackColor_; }
    void SetBackColor(Color c);
    TextAlign Align() const { return Align_; }
    void SetAlign(TextAlign align);
    bool AutoSize() const { return AutoSize_; }
    void SetAutoSize(bool auto_size);

private:
    std::string Caption_;
    Color FontColor_ = SystemColor::WindowText;
    bool HasBackColor_ = false;
    Color BackColor_ = SystemColor::ButtonFace;
    TextAlign Align_ = TextAlign::Left;
    bool AutoSize_ = true;
};

class PaintBox;

// A block of text wrapped to the control's width. A text that lies in the place of a hidden
// drawing area, as a help does until the first picture, can open that area's context menu:
// a right click on it, or the menu keys while it has the focus, do what they do on the area.
class StaticText : public Control {
public:
    StaticText() : Control(ControlKind::StaticText) {}

    const std::string& Caption() const { return Caption_; }
    void SetCaption(std::string_view caption);

    PaintBox* MenuOf() const { return MenuOf_; } // none by default
    void SetMenuOf(PaintBox* box) { MenuOf_ = box; }

    // A text over a picture hides what lies under it behind the window's own colour; by
    // default what lies under it shows between the letters.
    bool Opaque() const { return Opaque_; }
    void SetOpaque(bool opaque) {
        if (opaque == Opaque_)
            return;
        Opaque_ = opaque;
        Changed();
    }

private:
    std::string Caption_;
    PaintBox* MenuOf_ = nullptr;
    bool Opaque_ = false;
};

} // namespace tk
