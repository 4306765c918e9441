// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SliderDialog.h"

#include "toolkit/Dispatch.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>

namespace tk {
namespace {

// Holds the sliders' values and has a host run them as a modal dialog. Execute hands the dialog to
// the host, whose moves come back through Move and MoveToPosition; these put the value on a step
// and dispatch OnChange when it differs. SetValue only clamps, so a value may lie between steps
// until the next move. Indices must be ones AddSlider returned.
double WithinRange(const Slider& slider, double value) {
    return std::clamp(value, slider.Min, slider.Max);
}

// The double nearest the decimal of `decimals` places, so that a step's value is the one its
// text reads: 0.1 + 2 * 0.1 is a hair above 0.3, which the text would not show.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

std::string FixedDecimalText(double value, int decimals) {
    double shown = Rounded(value, decimals);
    // Minus zero equals 0 too, so -0.04 at one place is written "0,0", not "-0,0".
    if (shown == 0)
        shown = 0;
    char digits[400];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, shown, std::chars_format::fixed, decimals);
    std::string text(digits, written.ptr);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

int SliderDialog::AddSlider(Slider slider) {
    assert(slider.Min < slider.Max && slider.Step > 0 && slider.Decimals >= 0);
    slider.Value = WithinRange(slider, slider.Value);
    Sliders_.push_back(std::move(slider));
    return SliderCount() - 1;
}

const Slider& SliderDialog::SliderAt(int index) const {
    assert(index >= 0 && index < SliderCount());
    return Sliders_[std::size_t(index)];
}

Slider& SliderDialog::At(int index) {
    assert(index >= 0 && index < SliderCount());
    return Sliders_[std::size_t(index)];
}

void SliderDialog::SetValue(int index, double value) {
    Slider& slider = At(index);
    slider.Value = WithinRange(slider, value);
}

std::string SliderDialog::ValueText(int index) const {
    const Slider& slider = SliderAt(index);
    return FixedDecimalText(slider.Value, slider.Decimals);
}

int SliderDialog::Positions(int index) const {
    const Slider& slider = SliderAt(index);
    // Rounded, not truncated: 0.3 / 0.1 comes out just below 3 in doubles and would lose the last
    // position.
    return int(std::lround((slider.Max - slider.Min) / slider.Step));
}

int SliderDialog::Position(int index) const {
    const Slider& slider = SliderAt(index);
    return std::clamp(int(std::lround((slider.Value - slider.Min) / slider.Step)), 0,
                      Positions(index));
}

bool SliderDialog::Execute() {
    assert(!Open_);
    // Saved by index, so no slider may be added while the host runs.
    std::vector<double> before;
    for (const Slider& slider : Sliders_)
        before.push_back(slider.Value);
    Open_ = true;
    const bool confirmed = Host_.RunSliderDialog(*this);
    Open_ = false;
    if (confirmed)
        return true;
    bool changed = false;
    for (std::size_t i = 0; i < Sliders_.size(); ++i) {
        changed = changed || Sliders_[i].Value != before[i];
        Sliders_[i].Value = before[i];
    }
    // Dispatched only once every value is back and Open_ is false, so the handler sees the
    // restored state whole.
    if (changed)
        Dispatch(OnChange);
    return false;
}

void SliderDialog::Move(int index, double value) {
    const Slider& slider = SliderAt(index);
    // Clamped before dividing, which keeps a far-off value within the range of positions. From 0
    // in steps of 0.1, 0.26 gives position 3.
    MoveToPosition(index,
                   int(std::lround((WithinRange(slider, value) - slider.Min) / slider.Step)));
}

void SliderDialog::MoveToPosition(int index, int position) {
    Slider& slider = At(index);
    const int step = std::clamp(position, 0, Positions(index));
    // Clamped again because the last step may pass Max: 0 to 1 in steps of 0.6 has positions 0 to
    // 2, and 1.2 becomes 1.
    const double value =
        WithinRange(slider, Rounded(slider.Min + step * slider.Step, slider.Decimals));
    // Compares values, not positions: 0.27 already counts as position 3, yet moving there changes
    // it to 0.3.
    if (value == slider.Value)
        return;
    slider.Value = value;
    // A move is an entry point from the platform.
    Dispatch(OnChange);
}

bool ScriptedSliderDialogs::RunSliderDialog(SliderDialog& dialog) {
    ++Opened;
    if (WhileOpen)
        WhileOpen(dialog);
    return Confirm;
}

} // namespace tk
