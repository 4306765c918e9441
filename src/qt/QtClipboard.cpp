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

bool Ready(const std::future<QByteArray>& encoding) {
    return encoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

QtClipboard::QtClipboard(Encoder encode)
    : Encode_(std::move(encode)),
      Counting_(QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                 [this] { ++Changes_; })) {}

QtClipboard::~QtClipboard() {
    QObject::disconnect(Counting_);
}

void QtClipboard::GiveUpLargeItem() {
    std::erase_if(GivenUp_,
                  [](const std::future<QByteArray>& encoding) { return Ready(encoding); });
    if (Encoding_.valid())
        GivenUp_.push_back(std::move(Encoding_));
    Encoding_ = {};
}

// The image goes as a PNG with the text inside: encoded once, now, so that the raster, which
// changes with the next picture, is not needed later. The user's latest copy is what the
// clipboard holds, so a large item still being encoded is given up, not waited for.
void QtClipboard::PutItem(const std::string& text, const tk::Raster* image) {
    GiveUpLargeItem();
    Put(text, image ? Encode_(*image, text) : QByteArray());
}

void QtClipboard::StartLargeItem(std::string text, tk::Raster image) {
    GiveUpLargeItem();
    EncodingText_ = text;
    ChangesAtStart_ = Changes_;
    // The raster goes with the thread and is freed when its PNG is made.
    Encoding_ = std::async(std::launch::async, [encode = Encode_, text = std::move(text),
                                                image = std::move(image)]() mutable {
        QByteArray png = encode(image, text);
        image = tk::Raster();
        return png;
    });
}

bool QtClipboard::LargeItemPut() {
    if (!Encoding_.valid())
        return true;
    if (!Ready(Encoding_))
        return false;
    QByteArray png = Encoding_.get();
    Encoding_ = {};
    // Another program's item came after the copy was asked for: it stays.
    if (Changes_ == ChangesAtStart_)
        Put(EncodingText_, std::move(png));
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
