// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tk {

// One slider of a slider dialog: its caption and the values it offers, Min, Min + Step, ..
// up to Max, each shown with Decimals places.
struct Slider {
    std::string Caption;
    double Min = 0, Max = 1, Step = 0.1;
    int Decimals = 1;
    double Value = 0;
};

class SliderDialog;

// `value` with `decimals` places and a decimal comma, whatever the system's settings: "4,0".
// A value that rounds to nought has no sign.
std::string FixedDecimalText(double value, int decimals);

// Runs a slider dialog modally: the real dialog in the program, a script in tests. While it
// runs it reports each move to the dialog (Move or MoveToPosition). True if confirmed.
class SliderDialogHost {
public:
    virtual ~SliderDialogHost() = default;
    virtual bool RunSliderDialog(SliderDialog& dialog) = 0;
};

// A modal dialog of sliders whose every move takes effect at once: the program acts on each
// OnChange while the dialog is open. A cancel puts the values back as they were when it
// opened, and fires OnChange once if that changed them, so that what was there comes back.
class SliderDialog {
public:
    explicit SliderDialog(SliderDialogHost& host) : Host_(host) {}

    const std::string& Title() const { return Title_; }
    void SetTitle(std::string title) { Title_ = std::move(title); }
    const std::string& ConfirmCaption() const { return ConfirmCaption_; }
    const std::string& CancelCaption() const { return CancelCaption_; }
    void SetButtonCaptions(std::string confirm, std::string cancel) {
        ConfirmCaption_ = std::move(confirm);
        CancelCaption_ = std::move(cancel);
    }

    // Returns the slider's index, from 0; its value is kept within its range.
    int AddSlider(Slider slider);
    int SliderCount() const { return int(Sliders_.size()); }
    const Slider& SliderAt(int index) const;
    double Value(int index) const { return SliderAt(index).Value; }
    // The program's write: kept within the range but not put on a step, since a value from
    // elsewhere (a pasted table) is taken as it is; no event.
    void SetValue(int index, double value);
    // The value with the slider's decimal places: "4,0".
    std::string ValueText(int index) const;

    // The steps of a slider: positions 0 .. Positions(index), and the one nearest its value.
    int Positions(int index) const;
    int Position(int index) const;

    // Runs the dialog modally; timers keep ticking meanwhile. True if confirmed.
    bool Execute();
    bool Open() const { return Open_; }

    // Entry points for the host: the user moved a slider to a value, or to a position. The
    // value goes to the nearest step within the range; OnChange fires if it changed.
    void Move(int index, double value);
    void MoveToPosition(int index, int position);

    std::function<void()> OnChange;

private:
    Slider& At(int index);

    SliderDialogHost& Host_;
    std::string Title_, ConfirmCaption_, CancelCaption_;
    std::vector<Slider> Sliders_;
    bool Open_ = false;
};

// A host that runs a script while the dialog is open and then confirms or cancels it.
class ScriptedSliderDialogs : public SliderDialogHost {
public:
    bool RunSliderDialog(SliderDialog& dialog) override;
    // What the user does while the dialog is open: moves, and whatever the test looks at
    // between them.
    std::function<void(SliderDialog&)> WhileOpen;
    bool Confirm = true;
    int Opened = 0;
};

} // namespace tk
