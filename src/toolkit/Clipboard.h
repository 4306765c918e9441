// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Raster.h"

#include <optional>
#include <string>

namespace tk {

// The desktop's clipboard: the program puts one item on it, a text with an image or without,
// and reads text back. An image the program puts there carries the text inside it as well, so
// that the image alone, passed on, still brings the text with it. In tests an in-memory one
// stands in.
class ClipboardHost {
public:
    virtual ~ClipboardHost() = default;
    // Replaces the clipboard's item; a null image puts the text alone. A large item still
    // being encoded is given up, without waiting for it.
    virtual void PutItem(const std::string& text, const Raster* image) = 0;
    // The item's text, or nothing when the clipboard holds no text.
    virtual std::optional<std::string> Text() const = 0;
    // Whether the item holds an image.
    virtual bool HasImage() const = 0;
    // The text carried inside the item's image, or nothing when it has no image or the image
    // carries none.
    virtual std::optional<std::string> ImageText() const = 0;
    // Starts putting an item whose image takes long to encode, while the program goes on. The
    // image is the clipboard's from now on. A later item, the program's or another's, takes
    // its place, and it is then never put.
    virtual void StartLargeItem(std::string text, Raster image) = 0;
    // Whether the item StartLargeItem began is on the clipboard now, or has been given up.
    virtual bool LargeItemPut() = 0;
};

class MemoryClipboard : public ClipboardHost {
public:
    void PutItem(const std::string& text, const Raster* image) override {
        Pending_.reset();
        Text_ = text;
        HasImage_ = image != nullptr;
        ImageText_ = HasImage_ ? std::optional(text) : std::nullopt;
        Image_ = image ? *image : Raster();
    }
    std::optional<std::string> Text() const override { return Text_; }
    bool HasImage() const override { return HasImage_; }
    std::optional<std::string> ImageText() const override {
        ++ImageTextReads_;
        return ImageText_;
    }
    void StartLargeItem(std::string text, Raster image) override {
        Pending_ = LargeItem{std::move(text), std::move(image)};
        if (!HoldLargeItems)
            FinishLargeItem();
    }
    bool LargeItemPut() override { return !Pending_; }
    // While set, a large item stays in the making until FinishLargeItem, as a slow encoding
    // would keep it.
    bool HoldLargeItems = false;
    void FinishLargeItem() {
        if (!Pending_)
            return;
        LargeItem item = std::move(*Pending_);
        PutItem(item.Text, nullptr);
        HasImage_ = true;
        ImageText_ = std::move(item.Text);
        Image_ = std::move(item.Image);
    }
    // What another program would put there: it takes the place of the whole item.
    void SetText(std::optional<std::string> text) {
        Pending_.reset();
        Text_ = std::move(text);
        HasImage_ = false;
        ImageText_.reset();
        Image_ = Raster();
    }
    // An image alone, with the text it carries or none.
    void SetImage(const Raster& image, std::optional<std::string> image_text) {
        Pending_.reset();
        Text_.reset();
        HasImage_ = true;
        ImageText_ = std::move(image_text);
        Image_ = image;
    }
    const Raster& Image() const { return Image_; }
    // How often the image's text was asked for: on the desktop each time fetches the image's
    // whole file.
    int ImageTextReads() const { return ImageTextReads_; }

private:
    struct LargeItem {
        std::string Text;
        Raster Image;
    };
    std::optional<LargeItem> Pending_;
    std::optional<std::string> Text_;
    std::optional<std::string> ImageText_;
    Raster Image_;
    bool HasImage_ = false;
    mutable int ImageTextReads_ = 0;
};

} // namespace tk
