#include "qt/QtButtons.h"

#include "qt/QtConvert.h"
#include "qt/QtSharpIcon.h"

#include <QSignalBlocker>

namespace qtb {
namespace {

// The glyph is copied into the icon when it is set, so painting never reads the raster.
void ShowGlyph(QAbstractButton& widget, const tk::Button& button) {
    if (!button.HasGlyph() || button.Glyph().Width() <= 0) {
        widget.setIcon(QIcon());
        return;
    }
    const QImage glyph = RasterView(button.Glyph());
    widget.setIcon(SharpIcon(glyph));
    widget.setIconSize(glyph.size());
}

} // namespace

ButtonMirror::ButtonMirror(tk::Button& button, QWidget* parent)
    : QPushButton(parent), Button_(button) {
    connect(this, &QPushButton::clicked, this, [this] { Button_.Click(); });
    Button_.SetObserver(this);
    Sync();
}

ButtonMirror::~ButtonMirror() {
    Button_.SetObserver(nullptr);
}

void ButtonMirror::Sync() {
    setText(ToQString(Button_.Caption()));
    ShowGlyph(*this, Button_);
    SyncPlacement(*this, Button_);
}

GlyphButtonMirror::GlyphButtonMirror(tk::GlyphButton& button, QWidget* parent)
    : QToolButton(parent), Button_(button) {
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(this, &QToolButton::clicked, this, [this] { Button_.Click(); });
    Button_.SetObserver(this);
    Sync();
}

GlyphButtonMirror::~GlyphButtonMirror() {
    Button_.SetObserver(nullptr);
}

void GlyphButtonMirror::Sync() {
    ShowGlyph(*this, Button_);
    SyncPlacement(*this, Button_);
}

RadioButtonMirror::RadioButtonMirror(tk::RadioButton& button, QWidget* parent)
    : QRadioButton(parent), Button_(button) {
    setAutoExclusive(false);
    connect(this, &QRadioButton::clicked, this, [this] {
        Button_.Click();
        // Qt toggled its own state; a click on the checked button changes nothing in the
        // core and so reports nothing back, so show the core's state again here.
        Sync();
    });
    Button_.SetObserver(this);
    Sync();
}

RadioButtonMirror::~RadioButtonMirror() {
    Button_.SetObserver(nullptr);
}

void RadioButtonMirror::Sync() {
    const QSignalBlocker blocker(this);
    setText(ToQString(Button_.Caption()));
    setChecked(Button_.Checked());
    SyncPlacement(*this, Button_);
}

GroupBoxMirror::GroupBoxMirror(tk::GroupBox& group, QWidget* parent)
    : QGroupBox(parent), Group_(group) {
    Group_.SetObserver(this);
    Sync();
}

GroupBoxMirror::~GroupBoxMirror() {
    Group_.SetObserver(nullptr);
}

void GroupBoxMirror::Sync() {
    setTitle(ToQString(Group_.Caption()));
    SyncPlacement(*this, Group_);
}

} // namespace qtb
