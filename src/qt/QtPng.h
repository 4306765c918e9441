// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/PngText.h"
#include "toolkit/Raster.h"

#include <QByteArray>

#include <optional>
#include <string>

// PNG files that carry a text inside them, in a text chunk under the toolkit's keyword: the
// program's copied pictures carry their table so.
namespace qtb {

// The raster as a PNG file with `text` in its text chunk.
QByteArray EncodePng(const tk::Raster& raster, const std::string& text);

// The text a PNG file carries under the keyword, read without decoding its pixels; nothing
// when it is no PNG file or carries none.
std::optional<std::string> PngText(const QByteArray& png);

} // namespace qtb
