// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TestApp.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

// The window with the default leaf developed once, for the tests that zoom and pan it: each
// change of the view is followed by its picture once the pointer rests.
struct ViewFixture : testing::Test {
    TestApp t;

    void SetUp() override {
        t.Settle();
        Develop();
    }

    App& app() { return t.app(); }
    tk::PaintBox& area() { return t.form().PaintBox1_list; }
    const ViewState& view() { return t.app().View; }

    void Develop() {
        t.form().Button1_Start.Click();
        ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
        t.Settle();
    }

    // The pointer rests, the picture of the new view starts and is developed to its end.
    void Rest() {
        t.Advance(300);
        ASSERT_TRUE(t.Clock.RunUntil(
            [&] { return !t.form().Timer3.Enabled() && !ViewChangePending(app()); }, 1000000));
    }
};
