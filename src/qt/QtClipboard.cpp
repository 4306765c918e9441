// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtClipboard.h"

#include "qt/QtConvert.h"
#include "qt/QtPng.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <chrono>

namespace qtb {

namespace {

constexpr char PngType[] = "image/png";

const QMimeData* Item() {
    return QGuiApplication::clipboard()->mimeData();
}

void Put(const std::string& text, QByteArray png) {
    auto* item = new QMimeData;
    item->setText(ToQString(text));
    if (!png.isEmpty())
        item->setData(PngType, std::move(png));
    QGuiApplication::clipboard()->setMimeData(item); // the clipboard owns the item
}

} // namespace

// The image goes as a PNG with the text inside: encoded once, now, so that the raster, which
// changes with the next picture, is not needed later.
void QtClipboard::PutItem(const std::string& text, const tk::Raster* image) {
    // An item still being encoded would replace this one when done.
    if (Encoding_.valid()) {
        Encoding_.wait();
        Encoding_ = {};
    }
    Put(text, image ? EncodePng(*image, text) : QByteArray());
}

void QtClipboard::StartLargeItem(std::string text, tk::Raster image) {
    if (Encoding_.valid())
        Encoding_.wait();
    EncodingText_ = text;
    // The raster goes with the thread and is freed when its PNG is made.
    Encoding_ = std::async(std::launch::async,
                           [text = std::move(text), image = std::move(image)]() mutable {
                               QByteArray png = EncodePng(image, text);
                               image = tk::Raster();
                               return png;
                           });
}

bool QtClipboard::LargeItemPut() {
    if (!Encoding_.valid())
        return true;
    if (Encoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    Put(EncodingText_, Encoding_.get());
    Encoding_ = {};
    return true;
}

std::optional<std::string> QtClipboard::Text() const {
    const QMimeData* item = Item();
    if (!item || !item->hasText())
        return std::nullopt;
    return item->text().toStdString();
}

bool QtClipboard::HasImage() const {
    const QMimeData* item = Item();
    return item && (item->hasImage() || item->hasFormat(PngType));
}

// The PNG file's bytes, never a decoded image: the text is read from the chunks before the
// pixels. Only a PNG file can carry it, so an image another program offers in another form
// alone carries none; converting that to PNG to look would decode every pixel for nothing.
std::optional<std::string> QtClipboard::ImageText() const {
    const QMimeData* item = Item();
    if (!item || !item->hasFormat(PngType))
        return std::nullopt;
    return PngText(item->data(PngType));
}

} // namespace qtb
