// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtConvert.h"
#include "qt/QtPng.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Png, CarriesItsTextAndItsPixels) {
    tk::Raster raster(7, 5);
    raster.Fill(tk::SystemColor::ButtonFace);
    raster.SetPixel(3, 2, tk::Green);
    raster.SetPixel(6, 4, tk::Rgb(1, 2, 3));
    // Cyrillic, tabs and line ends, as a table's text has them, and a long one.
    const std::string table = "Точек\t70000\nЦвет\t#008000\nПорог\ta\tb\te\tc\td\tf\n"
                              "1\t0,5\t0\t0\t0\t0,5\t0\n";
    for (const std::string& text : {table, std::string(100000, '7'), std::string()}) {
        const QByteArray png = qtb::EncodePng(raster, text);
        ASSERT_TRUE(png.startsWith("\x89PNG"));
        EXPECT_EQ(qtb::PngText(png), text);
        const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(decoded.size(), QSize(7, 5));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(decoded.pixel(x, y) | 0xff000000u,
                          tk::ToPixel(raster.GetPixel(x, y)) | 0xff000000u);
    }
}

// The text is read from the chunks before the pixels, which are never decoded: a file whose
// pixel data is garbage still brings it.
TEST(Png, TheTextIsReadWithoutDecodingThePixels) {
    const std::string text = "Порог\ta\tb\te\tc\td\tf\n1\t0,5\t0\t0\t0\t0,5\t0\n";
    QByteArray png = qtb::EncodePng(tk::Raster(300, 200), text);
    const qsizetype pixels = png.indexOf("IDAT");
    ASSERT_GT(pixels, 0);
    for (qsizetype i = pixels + 4; i < png.size(); ++i)
        png[i] = char(i * 7);
    ASSERT_TRUE(QImage::fromData(png, "PNG").isNull());
    EXPECT_EQ(qtb::PngText(png), text);
}

TEST(Png, AnotherProgramsPictureOrNoPictureCarriesNoText) {
    tk::Raster raster(4, 4);
    QByteArray plain;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setText("Comment", "a picture from elsewhere");
    ASSERT_TRUE(writer.write(qtb::RasterView(raster)));
    EXPECT_EQ(qtb::PngText(plain), std::nullopt);
    EXPECT_EQ(qtb::PngText(QByteArray("not a picture at all")), std::nullopt);
    EXPECT_EQ(qtb::PngText(QByteArray()), std::nullopt);
}

} // namespace
