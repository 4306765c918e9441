// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/TextControls.h"

#include <QLabel>

#include <string>

namespace qtb {

// A one-line caption. An auto-sized label takes the size of its text from its top-left
// corner, whatever width the core gave it.
class LabelMirror final : public QLabel, public tk::ControlObserver {
public:
    LabelMirror(tk::Label& label, QWidget* parent);
    ~LabelMirror() override;

    void ControlChanged(tk::Control&) override { Sync(); }

private:
    void Sync();

    tk::Label& Label_;
    std::string ShownCaption_;
    QSize TextSize_; // of the shown caption, for an auto-sized label
};

// A help text wrapped to the control's width. One that stands in the place of a drawing area
// opens the area's context menu from a right click, or from the Menu key or Shift+F10 while
// it has the keyboard focus, which it then shows with a focus frame.
class StaticTextMirror final : public QLabel, public tk::ControlObserver {
public:
    StaticTextMirror(tk::StaticText& text, QWidget* parent);
    ~StaticTextMirror() override;

    void ControlChanged(tk::Control&) override { Sync(); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Sync();

    tk::StaticText& Text_;
};

} // namespace qtb
