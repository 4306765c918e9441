// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/SliderDialog.h"

class QWidget;

namespace qtb {

// A slider dialog run modally over the main window: for each slider its caption, the slider
// and its value as a number, then the confirm and cancel buttons. Every move reaches the
// toolkit dialog at once, however it was made: the pointer, the keys (arrows a step, PageUp
// and PageDown ten), or assistive technology setting the slider's value, which it is offered
// in the slider's own units. Its nested event loop keeps the program's timers ticking.
class QtSliderDialogs final : public tk::SliderDialogHost {
public:
    void SetParent(QWidget* parent) { Parent_ = parent; }
    bool RunSliderDialog(tk::SliderDialog& dialog) override;

private:
    QWidget* Parent_ = nullptr;
};

} // namespace qtb
