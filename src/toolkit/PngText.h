// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The text a PNG file carries in a text chunk under the keyword below: the program's copied
// pictures carry their table so. It is read from the file's bytes, without its pixels.
namespace tk {

inline constexpr std::string_view PngTextKeyword = "Zarvel table";

// The most text a file may bring: far more than any table, and little enough that a small
// chunk that would inflate to gigabytes costs no more than this.
inline constexpr std::size_t PngTextMaxBytes = std::size_t(1) << 20;

// The text under the keyword, as UTF-8, from the first sound tEXt, zTXt or iTXt chunk that
// comes before the pixels; nothing when `png` is no PNG file, is cut short before such a
// chunk, or carries none. A chunk whose CRC does not hold is passed over, as is one whose
// text would be longer than PngTextMaxBytes.
std::optional<std::string> ReadPngText(std::string_view png);

} // namespace tk
