// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {

// A key with Ctrl, and perhaps Shift, held: Key is the capital Latin letter on the key. Or
// Esc or F1 alone, which have no Ctrl.
struct KeyChord {
    char Key = 0;
    bool Shift = false;
    bool operator==(const KeyChord&) const = default;
};
inline constexpr char EscapeKey = 27;
inline constexpr char HelpKey = 1; // F1: a code no letter has

// How a menu shows the chord: "Ctrl+Shift+Z".
inline std::string ChordText(KeyChord chord) {
    if (chord.Key == EscapeKey)
        return "Esc";
    if (chord.Key == HelpKey)
        return "F1";
    return std::string(chord.Shift ? "Ctrl+Shift+" : "Ctrl+") + chord.Key;
}

// The outer frame the window's sizes include: the program lays itself out from the outer
// size of a standard framed window, while a backend gets and sets the client area.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 27;

// The main window. Its sizes are outer sizes, frame and title bar included. Once shown,
// every change of size raises the resize event at once, also from inside a resize handler.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& Caption() const { return Caption_; }
    void SetCaption(std::string caption) {
        Caption_ = std::move(caption);
        if (OnCaptionChanged)
            OnCaptionChanged();
    }

    int Left() const { return Left_; }
    int Top() const { return Top_; }
    void SetPosition(int left, int top) {
        Left_ = left;
        Top_ = top;
    }
    int Width() const { return Width_; }
    int Height() const { return Height_; }
    int ClientWidth() const { return Width_ - FrameWidth; }
    int ClientHeight() const { return Height_ - FrameHeight; }
    void SetWidth(int width) { SetSize(width, Height_); }
    void SetHeight(int height) { SetSize(Width_, height); }
    void SetSize(int width, int height);

    bool Shown() const { return Shown_; }
    // Entry points for the platform: the window is shown for the first time (its first
    // layout), the user resized it.
    void Show();
    void UserResize(int width, int height);

    // Controls in creation order, for a backend to mirror.
    void AddControl(Control& control) { Controls_.push_back(&control); }
    const std::vector<Control*>& Controls() const { return Controls_; }

    // The order in which the Tab key moves the focus; controls left out follow in the
    // backend's own order. Creation order is layout order, not reading order, so the program
    // states the order it wants.
    const std::vector<Control*>& TabOrder() const { return TabOrder_; }
    void SetTabOrder(std::vector<Control*> order);

    // The window's keyboard shortcuts: a chord runs its action wherever the focus is in the
    // window, a field included.
    void AddShortcut(KeyChord chord, std::function<void()> action) {
        Shortcuts_.push_back({chord, std::move(action)});
    }
    bool HasShortcut(KeyChord chord) const;
    // Entry point for the platform: the user pressed a chord. True if a shortcut took it.
    bool PressChord(KeyChord chord);

    // A short message shown for a few seconds without a box to close, near the pointer.
    const std::string& Note() const { return Note_; }
    int NotesShown() const { return NotesShown_; }
    void ShowNote(std::string note);
    std::function<void()> OnNote;

    std::function<void()> OnResize;
    // Told after every change of size, so that a backend can follow.
    std::function<void()> OnSizeChanged;
    // Told after every change of the tab order, for the same reason.
    std::function<void()> OnTabOrderChanged;
    // Told after every change of the caption, for the title bar to follow.
    std::function<void()> OnCaptionChanged;

private:
    std::string Caption_;
    int Left_ = 0, Top_ = 0, Width_ = 0, Height_ = 0;
    bool Shown_ = false;
    std::vector<Control*> Controls_;
    std::vector<Control*> TabOrder_;
    struct Shortcut {
        KeyChord Chord;
        std::function<void()> Action;
    };
    std::vector<Shortcut> Shortcuts_;
    std::string Note_;
    int NotesShown_ = 0;
};

} // namespace tk
