#include "toolkit/Buttons.h"

#include "toolkit/Dispatch.h"

namespace tk {

void Button::SetCaption(std::string caption) {
    if (caption == Caption_)
        return;
    Caption_ = std::move(caption);
    Changed();
}

void Button::SetGlyph(const Raster& glyph) {
    HasGlyph_ = true;
    Glyph_ = glyph;
    Changed();
}

void Button::Click() {
    if (!Enabled() || !Visible())
        return;
    Dispatch(OnClick);
}

void RadioButton::SetCaption(std::string caption) {
    Caption_ = std::move(caption);
    Changed();
}

void RadioButton::SetChecked(bool checked) {
    if (checked == Checked_)
        return;
    Checked_ = checked;
    if (checked && Group_) {
        for (RadioButton* other : Group_->RadioButtons())
            if (other != this)
                other->SetChecked(false);
    }
    Changed();
}

void RadioButton::Click() {
    if (!Enabled() || !Visible())
        return;
    Dispatch([this] { SetChecked(true); });
}

void GroupBox::SetCaption(std::string caption) {
    Caption_ = std::move(caption);
    Changed();
}

void GroupBox::AddRadioButton(RadioButton& button) {
    button.Group_ = this;
    Buttons_.push_back(&button);
}

} // namespace tk
