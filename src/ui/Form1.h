// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FieldId.h"
#include "toolkit/Buttons.h"
#include "toolkit/ColorDialog.h"
#include "toolkit/Edit.h"
#include "toolkit/PaintBox.h"
#include "toolkit/Platform.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/SliderDialog.h"
#include "toolkit/TextControls.h"
#include "toolkit/Timer.h"
#include "toolkit/UpDown.h"
#include "toolkit/Window.h"

#include <array>
#include <cassert>

// The sliders of ToneDialog1, in their order.
enum class ToneSlider { Brightness, Gamma, Vibrancy, Softness, Falloff };

// The main window and its controls, under their fixed names. Families of like controls are
// arrays reached by FieldId or row.
struct Form1 {
    explicit Form1(tk::Platform& platform)
        : Timer1(platform.Timers), Timer2(platform.Timers), Timer3(platform.Timers),
          ColorDialog1(platform.ColorDialogs), BackgroundDialog1(platform.ColorDialogs),
          ToneDialog1(platform.SliderDialogs) {}

    tk::Window Window;

    // The transform table: Edit1..Edit70 and UpDown1..UpDown70 by FieldId, the fine spins
    // UpDown1_min, UpDown8_min, .. UpDown57_min by row 1..9, and the letter labels
    // Label_a1 .. Label_f10 by row and letter.
    std::array<tk::Edit, FieldCount> Edits;
    std::array<tk::UpDown, FieldCount> UpDowns;
    std::array<tk::UpDown, 9> FineUpDowns;
    std::array<tk::Label, 6 * MaxRows> LetterLabels;

    tk::Edit& Edit(FieldId id) {
        assert(IsField(id));
        return Edits[std::size_t(id - 1)];
    }
    tk::UpDown& UpDown(FieldId id) {
        assert(IsField(id));
        return UpDowns[std::size_t(id - 1)];
    }
    tk::UpDown& FineUpDown(int row) {
        assert(row >= 1 && row <= 9);
        return FineUpDowns[std::size_t(row - 1)];
    }
    // The label left of a coefficient field (not of a threshold).
    tk::Label& LetterLabel(FieldId id) {
        assert(IsField(id) && !IsThresholdField(id));
        return LetterLabels[std::size_t(6 * (RowOfField(id) - 1) + int(KindOfField(id)) - 2)];
    }

    tk::PaintBox PaintBox1_list; // the picture ("list": the leaf); hidden until the first
    tk::PaintBox PaintBox2_Diap; // the probability strip ("Diap": range); drag its handles
    tk::ProgressBar CGauge1;     // the progress of the picture in progress
    tk::Label Label_Diapaz;      // "Диапазон" above the threshold column
    tk::Label Label_Coef;        // "Коэффицэнты" above the coefficient columns
    tk::Label Label_Point;       // "Количество точек"
    tk::Edit Edit_Point;         // the point count, typed
    tk::UpDown UpDown_Point;     // the point count on a scale of 1, 2, 5 per decade
    tk::Button Button_Color;     // "Цвет": the colour dialog; its glyph shows the colour
    tk::Label Label1_mashtab;    // the scale of the last picture ("mashtab": scale)
    tk::Button Button1_Start; // "Проявить" starts a picture; "Остановить" ends it
    tk::GroupBox RadioGroup1; // frames "Изменить" and its two choices
    tk::Button Button_variant;    // "Изменить": vary the table once
    tk::RadioButton RadioButton1; // "Слегка": one value by 0.01
    tk::RadioButton RadioButton2; // "Все коэф.": every coefficient afresh
    tk::Button Button_povtor; // "Непрерывно" starts a run, "Стоп/Stop" ends it ("povtor")
    tk::GlyphButton BitBtn_sled_false; // shown while the trace is kept; a click erases it
    tk::GlyphButton BitBtn_sled_true;  // shown while the trace is off; a click keeps the trace
    tk::Label Label_Time;              // the time the last picture took
    tk::Label Label_EROR; // "Уменьшите коэффициэнты!" after a clamp
    std::array<tk::StaticText, 5> StaticTexts; // StaticText1..StaticText5, the help

    tk::StaticText& StaticText(int n) { return StaticTexts[std::size_t(n - 1)]; }

    tk::Timer Timer1; // periodic repaint
    tk::Timer Timer2; // edit queue, colour check, continuous mode
    tk::Timer Timer3; // the renderer
    tk::ColorDialog ColorDialog1;
    // "Фон → Другой…": a colour of the user's under the pictures. Its own dialog, so that the
    // point colour's, whose confirmed colour the edit timer takes over, is never touched.
    tk::ColorDialog BackgroundDialog1;
    tk::SliderDialog ToneDialog1; // "Тон": the tone and the soft filter, by ToneSlider
};
