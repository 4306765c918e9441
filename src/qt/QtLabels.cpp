// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtLabels.h"

#include "qt/QtConvert.h"
#include "qt/QtMenu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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

// A label's caption changes after every picture; only what differs is handed to Qt, which
// lays out, measures and repaints whatever it is given.
void LabelMirror::Sync() {
    const bool new_text = Label_.Caption() != ShownCaption_;
    if (new_text) {
        ShownCaption_ = Label_.Caption();
        setText(ToQString(ShownCaption_));
    }
    const Qt::Alignment horizontal =
        Label_.Align() == tk::TextAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    if (alignment() != (horizontal | Qt::AlignTop))
        setAlignment(horizontal | Qt::AlignTop);

    const QColor font = ToQColor(Label_.FontColor());
    const bool back = Label_.HasBackColor();
    if (palette().color(QPalette::WindowText) != font ||
        (back && palette().color(QPalette::Window) != ToQColor(Label_.BackColor()))) {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, font);
        if (back)
            colours.setColor(QPalette::Window, ToQColor(Label_.BackColor()));
        setPalette(colours);
    }
    if (autoFillBackground() != back)
        setAutoFillBackground(back);

    QRect bounds(Label_.Left(), Label_.Top(), Label_.Width(), Label_.Height());
    if (Label_.AutoSize()) {
        if (new_text || !TextSize_.isValid()) {
            const QFontMetrics metrics = fontMetrics();
            TextSize_ = QSize(metrics.horizontalAdvance(text()), metrics.height());
        }
        bounds.setSize(TextSize_);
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
    // The window's palette gives the colour behind the letters.
    setAutoFillBackground(Text_.Opaque());
    SyncPlacement(*this, Text_);
}

// The platform's own report of the Menu key is left aside, as the drawing area leaves it: the
// key itself opens the menu.
void StaticTextMirror::contextMenuEvent(QContextMenuEvent* event) {
    tk::PaintBox* box = Text_.MenuOf();
    if (!box || event->reason() == QContextMenuEvent::Keyboard ||
        !ShowBoxMenu(*box, *this, event->globalPos(), false))
        event->ignore();
}

void StaticTextMirror::keyPressEvent(QKeyEvent* event) {
    tk::PaintBox* box = Text_.MenuOf();
    if (box && IsMenuKey(*event) && ShowBoxMenu(*box, *this, mapToGlobal(rect().center()), true))
        return;
    QLabel::keyPressEvent(event);
}

// A label draws no focus of its own; a text the keys reach shows where they are.
void StaticTextMirror::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace qtb
