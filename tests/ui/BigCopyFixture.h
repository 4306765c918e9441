// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TestApp.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

// A fresh window whose pictures develop in chunks of 100000 points, and the big copy's menu
// items chosen as the user chooses them.
struct BigCopyFixture : testing::Test {
    TestApp t;
    App& app() { return t.app(); }
    tk::PaintBox& area() { return t.form().PaintBox1_list; }

    void SetUp() override {
        t.Settle();
        t.engine().ChunkSize = 100000;
    }

    void Develop() {
        t.form().Button1_Start.Click();
        ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    }

    // Chooses "k×"; the edit timer develops the copy from there.
    void StartCopy(int k) { area().ChooseMenuItem(int(MenuId::BigCopyFirst) + k); }
};
