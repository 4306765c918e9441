// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/PngText.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace tk {

namespace {

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
// A chunk's length and type before its data, its CRC after.
constexpr std::size_t ChunkHead = 8;
constexpr std::size_t ChunkFrame = ChunkHead + 4;
// No chunk of a PNG file may be longer.
constexpr std::uint32_t MaxChunkLength = 0x7fffffff;
// A text chunk longer than this is passed over unread: room for the most text, the keywords
// and the compressor's framing.
constexpr std::size_t MaxTextChunkLength = PngTextMaxBytes + 4096;

std::uint32_t BigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | std::uint8_t(bytes[std::size_t(i)]);
    return value;
}

const Bytef* BytesOf(std::string_view text) {
    return reinterpret_cast<const Bytef*>(text.data());
}

// The chunk's CRC covers its type and its data.
bool CrcHolds(std::string_view type, std::string_view data, std::uint32_t crc) {
    uLong computed = crc32(0, BytesOf(type), uInt(type.size()));
    computed = crc32(computed, BytesOf(data), uInt(data.size()));
    return computed == crc;
}

// tEXt and zTXt hold Latin-1.
std::optional<std::string> Utf8OfLatin1(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = std::uint8_t(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += char(0xc0 | byte >> 6);
            utf8 += char(0x80 | (byte & 0x3f));
        }
    }
    if (utf8.size() > PngTextMaxBytes)
        return std::nullopt;
    return utf8;
}

// A whole zlib stream inflated; nothing when it is broken, cut short, or would give more than
// PngTextMaxBytes, in which case inflating stops there.
std::optional<std::string> Inflate(std::string_view compressed) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    struct End {
        z_stream& Stream;
        ~End() { inflateEnd(&Stream); }
    } end{stream};
    stream.next_in = const_cast<Bytef*>(BytesOf(compressed));
    stream.avail_in = uInt(compressed.size());
    // One byte past the most tells a text of the most from a longer one.
    constexpr std::size_t Room = PngTextMaxBytes + 1;
    std::string text;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const std::size_t done = text.size();
        if (done == Room)
            return std::nullopt;
        text.resize(std::min(Room, std::max<std::size_t>(2 * done, 4096)));
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + done);
        stream.avail_out = uInt(text.size() - done);
        status = inflate(&stream, Z_NO_FLUSH);
        text.resize(text.size() - stream.avail_out);
        // Z_BUF_ERROR: the stream ends before its end.
        if (status != Z_OK && status != Z_STREAM_END)
            return std::nullopt;
    }
    if (text.size() == Room)
        return std::nullopt;
    return text;
}

bool IsTextChunk(std::string_view type) {
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// What follows the keyword and its terminating zero, when the chunk's keyword is ours.
std::optional<std::string_view> AfterOurKeyword(std::string_view data) {
    if (!data.starts_with(PngTextKeyword) || data.size() == PngTextKeyword.size() ||
        data[PngTextKeyword.size()] != '\0')
        return std::nullopt;
    return data.substr(PngTextKeyword.size() + 1);
}

// Drops the text up to and with the next zero; false when there is none.
bool SkipField(std::string_view& text) {
    const std::size_t zero = text.find('\0');
    if (zero == std::string_view::npos)
        return false;
    text.remove_prefix(zero + 1);
    return true;
}

// `rest` is what follows the keyword of a text chunk of the given type.
std::optional<std::string> ChunkText(std::string_view type, std::string_view rest) {
    if (type == "tEXt")
        return Utf8OfLatin1(rest);
    // zTXt: a compression method, 0 for zlib, then the stream.
    if (type == "zTXt") {
        if (rest.empty() || rest[0] != 0)
            return std::nullopt;
        const std::optional<std::string> latin1 = Inflate(rest.substr(1));
        return latin1 ? Utf8OfLatin1(*latin1) : std::nullopt;
    }
    // iTXt: a compression flag and method, a language tag and a translated keyword, each
    // ended by a zero, then UTF-8.
    if (rest.size() < 2)
        return std::nullopt;
    const char compressed = rest[0];
    const char method = rest[1];
    rest.remove_prefix(2);
    if (!SkipField(rest) || !SkipField(rest))
        return std::nullopt;
    if (compressed == 0) {
        if (rest.size() > PngTextMaxBytes)
            return std::nullopt;
        return std::string(rest);
    }
    if (compressed != 1 || method != 0)
        return std::nullopt;
    return Inflate(rest);
}

} // namespace

std::optional<std::string> ReadPngText(std::string_view png) {
    if (!png.starts_with(Signature))
        return std::nullopt;
    std::string_view rest = png.substr(Signature.size());
    while (rest.size() >= ChunkFrame) {
        const std::uint32_t length = BigEndian32(rest);
        const std::string_view type = rest.substr(4, 4);
        // No PNG file, or one cut short: the next chunk cannot be found.
        if (length > MaxChunkLength || length > rest.size() - ChunkFrame)
            return std::nullopt;
        // A text is looked for before the pixels only, so that a file of any size is read
        // no further than its head.
        if (type == "IDAT" || type == "IEND")
            return std::nullopt;
        const std::string_view data = rest.substr(ChunkHead, length);
        if (IsTextChunk(type) && length <= MaxTextChunkLength) {
            const std::optional<std::string_view> after_keyword = AfterOurKeyword(data);
            // A damaged chunk is taken for absent, as decoders take a damaged ancillary chunk:
            // a changed digit would still read as a table, and a later chunk may be sound.
            if (after_keyword && CrcHolds(type, data, BigEndian32(rest.substr(ChunkHead + length))))
                if (std::optional<std::string> text = ChunkText(type, *after_keyword))
                    return text;
        }
        rest.remove_prefix(ChunkFrame + length);
    }
    return std::nullopt;
}

} // namespace tk
