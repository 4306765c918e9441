#include "qt/QtLabels.h"

#include "qt/QtConvert.h"

namespace qtb {

LabelMirror::LabelMirror(tk::Label& label, QWidget* parent) : QLabel(parent), Label_(label) {
    // Captions are shown as typed, never interpreted as markup.
    setTextFormat(Qt::PlainText);
    Label_.SetObserver(this);
    Sync();
}

LabelMirror::~LabelMirror() {
    Label_.SetObserver(nullptr);
}

void LabelMirror::Sync() {
    setText(ToQString(Label_.Caption()));
    const Qt::Alignment horizontal =
        Label_.Align() == tk::TextAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    setAlignment(horizontal | Qt::AlignTop);

    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(Label_.FontColor()));
    if (Label_.HasBackColor())
        colours.setColor(QPalette::Window, ToQColor(Label_.BackColor()));
    setPalette(colours);
    setAutoFillBackground(Label_.HasBackColor());

    QRect bounds(Label_.Left(), Label_.Top(), Label_.Width(), Label_.Height());
    if (Label_.AutoSize()) {
        const QFontMetrics metrics = fontMetrics();
        bounds.setSize(QSize(metrics.horizontalAdvance(text()), metrics.height()));
    }
    SyncPlacement(*this, Label_, bounds);
}

StaticTextMirror::StaticTextMirror(tk::StaticText& text, QWidget* parent)
    : QLabel(parent), Text_(text) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text_.SetObserver(this);
    Sync();
}

StaticTextMirror::~StaticTextMirror() {
    Text_.SetObserver(nullptr);
}

void StaticTextMirror::Sync() {
    setText(ToQString(Text_.Caption()));
    SyncPlacement(*this, Text_);
}

} // namespace qtb
