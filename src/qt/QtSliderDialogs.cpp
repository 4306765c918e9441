// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtSliderDialogs.h"

#include "qt/QtConvert.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

namespace qtb {
namespace {

constexpr int PageSteps = 10;
constexpr int SliderMinimumWidth = 240;

// A slider of the toolkit dialog: its position is the step, its value for assistive technology
// the toolkit's value.
class SliderMirror final : public QSlider {
public:
    SliderMirror(tk::SliderDialog& dialog, int index, QWidget* parent)
        : QSlider(Qt::Horizontal, parent), Dialog_(dialog), Index_(index) {}

    tk::SliderDialog& Dialog() const { return Dialog_; }
    int Index() const { return Index_; }
    // Shows the toolkit dialog's values again after a move.
    std::function<void()> Moved;

    class Accessible;

private:
    tk::SliderDialog& Dialog_;
    const int Index_;
};

// Qt's own slider tells assistive technology its position, a step number; this one tells the
// value in the slider's units and takes a value set in them.
class SliderMirror::Accessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit Accessible(SliderMirror& slider)
        : QAccessibleWidget(&slider, QAccessible::Slider), Slider_(slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return ToQString(Slider_.Dialog().ValueText(Slider_.Index()));
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return Slider_.Dialog().Value(Slider_.Index()); }
    // The toolkit puts the value on its nearest step; the slider follows.
    void setCurrentValue(const QVariant& value) override {
        Slider_.Dialog().Move(Slider_.Index(), value.toDouble());
        Slider_.Moved();
    }
    QVariant maximumValue() const override { return Slot().Max; }
    QVariant minimumValue() const override { return Slot().Min; }
    QVariant minimumStepSize() const override { return Slot().Step; }

    static QAccessibleInterface* Make(const QString&, QObject* object) {
        auto* slider = dynamic_cast<SliderMirror*>(object);
        return slider ? new Accessible(*slider) : nullptr;
    }

private:
    const tk::Slider& Slot() const { return Slider_.Dialog().SliderAt(Slider_.Index()); }

    SliderMirror& Slider_;
};

class SliderDialogWindow final : public QDialog {
public:
    SliderDialogWindow(tk::SliderDialog& dialog, QWidget* parent)
        : QDialog(parent), Dialog_(dialog) {
        setWindowTitle(ToQString(dialog.Title()));
        auto* rows = new QGridLayout;
        for (int i = 0; i < dialog.SliderCount(); ++i) {
            const QString caption = ToQString(dialog.SliderAt(i).Caption);
            auto* label = new QLabel(caption, this);
            auto* slider = new SliderMirror(dialog, i, this);
            auto* value = new QLabel(this);
            label->setBuddy(slider);
            slider->setAccessibleName(caption);
            slider->setFocusPolicy(Qt::StrongFocus);
            slider->setRange(0, dialog.Positions(i));
            slider->setSingleStep(1);
            slider->setPageStep(PageSteps);
            slider->setMinimumWidth(SliderMinimumWidth);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Wide enough for the longest value, so that the slider does not shift as it moves.
            const tk::Slider& range = dialog.SliderAt(i);
            value->setMinimumWidth(std::max(value->fontMetrics().horizontalAdvance(ToQString(
                                                tk::FixedDecimalText(range.Min, range.Decimals))),
                                            value->fontMetrics().horizontalAdvance(ToQString(
                                                tk::FixedDecimalText(range.Max, range.Decimals)))));
            rows->addWidget(label, i, 0);
            rows->addWidget(slider, i, 1);
            rows->addWidget(value, i, 2);
            slider->Moved = [this] { Sync(); };
            // valueChanged sees the pointer and the keys alike.
            connect(slider, &QSlider::valueChanged, this, [this, i](int position) {
                Dialog_.MoveToPosition(i, position);
                Sync();
            });
            Sliders_.push_back(slider);
            Values_.push_back(value);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(ToQString(dialog.ConfirmCaption()));
        buttons->button(QDialogButtonBox::Cancel)->setText(ToQString(dialog.CancelCaption()));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(rows);
        layout->addWidget(buttons);
        Sync();
        if (!Sliders_.empty())
            Sliders_.front()->setFocus();
    }

private:
    // The sliders and their numbers from the toolkit dialog, which may have put a move on
    // another step than the one asked for.
    void Sync() {
        for (std::size_t i = 0; i < Sliders_.size(); ++i) {
            const QSignalBlocker blocker(Sliders_[i]);
            Sliders_[i]->setValue(Dialog_.Position(int(i)));
            Values_[i]->setText(ToQString(Dialog_.ValueText(int(i))));
        }
    }

    tk::SliderDialog& Dialog_;
    std::vector<SliderMirror*> Sliders_;
    std::vector<QLabel*> Values_;
};

} // namespace

bool QtSliderDialogs::RunSliderDialog(tk::SliderDialog& dialog) {
    // Qt asks the factory when assistive technology first looks at a slider, which is later.
    [[maybe_unused]] static const bool factory_installed =
        (QAccessible::installFactory(&SliderMirror::Accessible::Make), true);
    SliderDialogWindow window(dialog, Parent_);
    return window.exec() == QDialog::Accepted;
}

} // namespace qtb
