// SPDX-License-Identifier: GPL-3.0-or-later
// The text inside a PNG file on the clipboard, which any program may have put there: any
// bytes. Its promises: reading never fails and never gives more than the cap, neither as the
// bytes are nor with every chunk's CRC made right, so that changes reach the texts and their
// zlib streams past the CRC; and a sound file that carries the input as its text, in each of
// the text chunk's forms, gives that text back.
#include "FuzzCheck.h"
#include "support/PngChunks.h"
#include "toolkit/PngText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace png_chunks;

std::uint32_t BigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char c : bytes.substr(0, 4))
        value = value << 8 | std::uint8_t(c);
    return value;
}

// The same file, each whole chunk after the signature given the CRC of its type and data.
std::string WithCrcsMadeRight(std::string file) {
    std::size_t at = Signature.size();
    while (at + 12 <= file.size()) {
        const std::uint32_t length = BigEndian32(std::string_view(file).substr(at));
        if (length > file.size() - at - 12)
            break;
        const std::string chunk = Chunk(std::string_view(file).substr(at + 4, 4),
                                        std::string_view(file).substr(at + 8, length));
        file.replace(at, chunk.size(), chunk);
        at += chunk.size();
    }
    return file;
}

void RequireWithinCap(std::string_view file) {
    const std::optional<std::string> text = tk::ReadPngText(file);
    Require(!text || text->size() <= tk::PngTextMaxBytes, "a text longer than the cap", file);
}

std::string Utf8OfLatin1(std::string_view latin1) {
    std::string utf8;
    for (const char c : latin1) {
        const auto byte = std::uint8_t(c);
        if (byte < 0x80)
            utf8 += c;
        else
            utf8 += {char(0xc0 | byte >> 6), char(0x80 | (byte & 0x3f))};
    }
    return utf8;
}

void RequireCarried(std::string_view text) {
    const std::string keyword = std::string(tk::PngTextKeyword) + '\0';
    const std::string itxt_head = keyword + '\0' + '\0' + "ru" + '\0' + "таблица" + '\0';
    const std::string compressed_itxt_head = keyword + '\1' + '\0' + '\0' + '\0';
    const struct {
        std::string Chunk;
        std::string Text;
    } forms[] = {
        {Chunk("tEXt", keyword + std::string(text)), Utf8OfLatin1(text)},
        {Chunk("zTXt", keyword + '\0' + Compressed(text)), Utf8OfLatin1(text)},
        {Chunk("iTXt", itxt_head + std::string(text)), std::string(text)},
        {Chunk("iTXt", compressed_itxt_head + Compressed(text)), std::string(text)},
    };
    for (const auto& form : forms) {
        const std::string file = Signature + Header() + form.Chunk + Pixels() + End();
        Require(tk::ReadPngText(file) == form.Text, "a sound file's text is not read back", file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RequireWithinCap(bytes);
    if (bytes.starts_with(Signature))
        RequireWithinCap(WithCrcsMadeRight(std::string(bytes)));
    RequireCarried(bytes);
    return 0;
}
