// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

// PNG files built byte by byte, for the tests and the fuzzer of the reader of their texts:
// each piece as the file format frames it, with zlib's CRC and compressor.
namespace png_chunks {

inline const std::string Signature("\x89PNG\r\n\x1a\n", 8);

inline std::string BigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

inline const Bytef* BytesOf(std::string_view bytes) {
    return reinterpret_cast<const Bytef*>(bytes.data());
}

// Length, type, data, and the CRC of type and data.
inline std::string Chunk(std::string_view type, std::string_view data) {
    uLong crc = crc32(0, BytesOf(type), uInt(type.size()));
    crc = crc32(crc, BytesOf(data), uInt(data.size()));
    std::string chunk = BigEndian(std::uint32_t(data.size()));
    chunk += type;
    chunk += data;
    return chunk + BigEndian(std::uint32_t(crc));
}

inline std::string Compressed(std::string_view text) {
    uLongf size = compressBound(uLong(text.size()));
    std::string compressed(size, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, BytesOf(text), uLong(text.size()));
    compressed.resize(size);
    return compressed;
}

// One grey pixel: its header, its pixel data and the end.
inline std::string Header() {
    return Chunk("IHDR", BigEndian(1) + BigEndian(1) + std::string("\x08\0\0\0\0", 5));
}
inline std::string Pixels() {
    return Chunk("IDAT", Compressed(std::string(2, '\0')));
}
inline std::string End() {
    return Chunk("IEND", "");
}

} // namespace png_chunks
