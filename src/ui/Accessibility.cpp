// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"
#include "ui/App.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// "Порог, строка 3" or "Коэффициент a, строка 3".
std::string FieldName(FieldId id) {
    std::string name;
    const FieldKind kind = KindOfField(id);
    if (kind == FieldKind::Threshold) {
        name = Texts::ThresholdName;
    } else {
        name = Texts::CoefficientName;
        name += Texts::Letters[std::size_t(int(kind) - int(FieldKind::A))];
    }
    name += Texts::RowName;
    name += std::to_string(RowOfField(id));
    return name;
}

std::string SpinName(std::string field_name) {
    field_name += Texts::SpinNameSuffix;
    return field_name;
}

void NameTable(Form1& form) {
    for (FieldId id = 1; id <= FieldCount; ++id) {
        form.Edit(id).SetAccessibleName(FieldName(id));
        form.UpDown(id).SetAccessibleName(SpinName(FieldName(id)));
        // Up and Down in a field step it as its spin does, through the same click.
        form.Edit(id).OnStepKey = [&form, id](tk::SpinDirection direction) {
            form.UpDown(id).Click(direction);
        };
    }
    for (int row = 1; row < MaxRows; ++row) {
        std::string name(Texts::FineThresholdName);
        name += Texts::RowName;
        name += std::to_string(row);
        form.FineUpDown(row).SetAccessibleName(SpinName(std::move(name)));
    }
}

// Reading order: the table row by row as the eye reads it (threshold, a, b, e, c, d, f), the
// commands from top to bottom, then the drawing area, whose context menu the keyboard opens.
// Until the first picture the help stands in the area's place, and opens the same menu.
void OrderTabs(Form1& form) {
    std::vector<tk::Control*> order;
    for (FieldId id = 1; id <= FieldCount; ++id)
        order.push_back(&form.Edit(id));
    for (tk::Control* control : std::initializer_list<tk::Control*>{
             &form.Edit_Point, &form.Button_Color, &form.Button1_Start, &form.Button_variant,
             &form.RadioButton1, &form.RadioButton2, &form.Button_povtor, &form.BitBtn_sled_true,
             &form.BitBtn_sled_false})
        order.push_back(control);
    for (tk::StaticText& help : form.StaticTexts)
        order.push_back(&help);
    order.push_back(&form.PaintBox1_list);
    form.Window.SetTabOrder(std::move(order));
}

} // namespace

void NameControls(App& app) {
    Form1& form = app.Form;
    NameTable(form);
    form.Edit_Point.SetAccessibleName(std::string(Texts::PointCountLabel));
    form.UpDown_Point.SetAccessibleName(std::string(Texts::PointCountSpinName));
    form.Edit_Point.OnStepKey = [&form](tk::SpinDirection direction) {
        form.UpDown_Point.Click(direction);
    };
    form.PaintBox1_list.SetAccessibleName(std::string(Texts::PictureName));
    // Everything beyond the buttons lives in the drawing area's menu: the area and the help that
    // stands over it say so to the pointer and to a screen reader.
    form.PaintBox1_list.SetToolTip(std::string(Texts::MenuHint));
    for (tk::StaticText& help : form.StaticTexts) {
        help.SetToolTip(std::string(Texts::MenuHint));
        help.SetAccessibleDescription(std::string(Texts::MenuHint));
    }
    form.PaintBox2_Diap.SetAccessibleName(std::string(Texts::StripName));
    form.BitBtn_sled_true.SetAccessibleName(std::string(Texts::KeepTraceName));
    form.BitBtn_sled_false.SetAccessibleName(std::string(Texts::EraseTraceName));
    OrderTabs(form);
}

void DescribePicture(App& app) {
    Form1& form = app.Form;
    std::string description;
    if (app.Screen.LookBehind) {
        description += Texts::LookBehindDescription;
        description += ". ";
    }
    description += form.Label1_mashtab.Caption();
    if (!form.Label_Time.Caption().empty()) {
        description += ". ";
        description += form.Label_Time.Caption();
    }
    // How a picture that fills its view came to its end.
    if (const std::string& fill = form.CGauge1.Text(); !fill.empty()) {
        description += ". ";
        description += fill;
    }
    if (const std::string& collage = app.Collage.Description; !collage.empty()) {
        description += ". ";
        description += collage;
    }
    if (!description.empty())
        description += ". ";
    description += Texts::MenuHint;
    form.PaintBox1_list.SetAccessibleDescription(std::move(description));
}

void DescribeStrip(App& app) {
    std::string description(Texts::StripThresholdsPrefix);
    for (int row = 1; row <= app.Engine.RowCount; ++row) {
        if (row > 1)
            description += "; ";
        description += FormatFieldValue(Row(app.Engine, row).Threshold);
    }
    app.Form.PaintBox2_Diap.SetAccessibleDescription(std::move(description));
}
