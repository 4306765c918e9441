// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/QtPng.h"
#include "toolkit/Clipboard.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <future>
#include <vector>

namespace qtb {

// The desktop's clipboard through Qt: one item with the text and, if given, the image, which
// is offered to other programs as image/png with the text inside it.
class QtClipboard final : public tk::ClipboardHost {
public:
    // How a large item's image becomes its PNG; a test passes one it can hold up.
    using Encoder = std::function<QByteArray(const tk::Raster&, const std::string&)>;
    explicit QtClipboard(Encoder encode = EncodePng);
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    void PutItem(const std::string& text, const tk::Raster* image) override;
    std::optional<std::string> Text() const override;
    bool HasImage() const override;
    std::optional<std::string> ImageText() const override;
    void StartLargeItem(std::string text, tk::Raster image) override;
    bool LargeItemPut() override;

private:
    // Gives the large item up: its encoding runs on to its end, unwaited for, and is dropped.
    void GiveUpLargeItem();

    Encoder Encode_;
    // A large image's PNG, encoded on a thread of its own.
    std::future<QByteArray> Encoding_;
    std::string EncodingText_;
    // The clipboard's changes so far, and at the large item's start: a change in between is
    // another program's item, which the large one must not replace.
    int Changes_ = 0, ChangesAtStart_ = 0;
    QMetaObject::Connection Counting_;
    // Encodings given up and still running; the futures wait for them on destruction.
    std::vector<std::future<QByteArray>> GivenUp_;
};

} // namespace qtb
