// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtPng.h"

#include "qt/QtConvert.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace qtb {

QByteArray EncodePng(const tk::Raster& raster, const std::string& text) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A text of the image's own goes into a chunk under its key; one given to the writer would
    // be folded into a "Description" of several.
    QImage image = RasterView(raster);
    image.setText(
        QString::fromLatin1(tk::PngTextKeyword.data(), qsizetype(tk::PngTextKeyword.size())),
        ToQString(text));
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return {};
    return png;
}

std::optional<std::string> PngText(const QByteArray& png) {
    return tk::ReadPngText(std::string_view(png.constData(), std::size_t(png.size())));
}

} // namespace qtb
