// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtClipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// An encoder the test holds up until it lets go, as a slow 8K encoding would; it lets go by
// itself after a while, so that a clipboard that waited for it cannot hang the test, and says
// whether it was let go or gave up waiting.
struct HeldEncoder {
    std::atomic<bool> Released = false;
    std::atomic<bool> TimedOut = false;
    std::atomic<bool> Done = false;

    qtb::QtClipboard::Encoder Encoder() {
        return [this](const tk::Raster&, const std::string&) {
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!Released && std::chrono::steady_clock::now() < give_up)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            TimedOut = !Released;
            Done = true;
            return QByteArray("\x89PNG held", 9);
        };
    }
    void Finish() {
        Released = true;
        while (!Done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

QString ClipboardText() {
    QCoreApplication::processEvents();
    return QGuiApplication::clipboard()->text();
}

// A copy made while a large item is still being encoded goes on the clipboard at once, and
// the large item, once encoded, never replaces it.
TEST(ClipboardHost, ALaterItemIsPutAtOnceAndTheLargeOneIsGivenUp) {
    HeldEncoder held;
    qtb::QtClipboard clipboard(held.Encoder());
    clipboard.StartLargeItem("the big copy", tk::Raster(4, 4));
    EXPECT_FALSE(clipboard.LargeItemPut());
    clipboard.PutItem("a later copy", nullptr);
    held.Finish();
    EXPECT_FALSE(held.TimedOut) << "the later copy waited for the large one's encoding";
    EXPECT_TRUE(clipboard.LargeItemPut());
    EXPECT_EQ(ClipboardText(), "a later copy");
}

// Another program's item put meanwhile stays too.
TEST(ClipboardHost, AnotherProgramsItemIsNotReplacedByTheLargeOne) {
    HeldEncoder held;
    qtb::QtClipboard clipboard(held.Encoder());
    clipboard.StartLargeItem("the big copy", tk::Raster(4, 4));
    QGuiApplication::clipboard()->setText("another program's text");
    QCoreApplication::processEvents();
    held.Finish();
    EXPECT_TRUE(clipboard.LargeItemPut());
    EXPECT_EQ(ClipboardText(), "another program's text");
}

// With nothing in between, the large item lands once encoded.
TEST(ClipboardHost, TheLargeItemLandsOnceEncoded) {
    HeldEncoder held;
    qtb::QtClipboard clipboard(held.Encoder());
    clipboard.PutItem("before", nullptr);
    clipboard.StartLargeItem("the big copy", tk::Raster(4, 4));
    held.Finish();
    EXPECT_TRUE(clipboard.LargeItemPut());
    EXPECT_EQ(ClipboardText(), "the big copy");
    EXPECT_TRUE(clipboard.HasImage());
}

} // namespace
