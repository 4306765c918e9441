// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/PngText.h"
#include "support/PngChunks.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;
using namespace png_chunks;

// A zlib stream of `piece` `count` times over, made without compressing all of it: the piece
// is compressed once, flushed so that its blocks refer to nothing before them, and those
// blocks repeated.
Bytes CompressedRepeats(const Bytes& piece, int count) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    Bytes blocks(deflateBound(&stream, uLong(piece.size())) + 64, '\0');
    stream.next_in = const_cast<Bytef*>(BytesOf(piece));
    stream.avail_in = uInt(piece.size());
    stream.next_out = reinterpret_cast<Bytef*>(blocks.data());
    stream.avail_out = uInt(blocks.size());
    deflate(&stream, Z_FULL_FLUSH);
    blocks.resize(blocks.size() - stream.avail_out);
    deflateEnd(&stream);
    const uLong piece_sum = adler32(1, BytesOf(piece), uInt(piece.size()));
    uLong sum = 1;
    Bytes zlib = "\x78\xda";
    for (int i = 0; i < count; ++i) {
        zlib += blocks;
        sum = adler32_combine(sum, piece_sum, z_off_t(piece.size()));
    }
    // The last block: final, fixed codes, nothing but its end.
    zlib += Bytes("\x03\x00", 2);
    return zlib + BigEndian(std::uint32_t(sum));
}

const Bytes Keyword = "Zarvel table";
const Bytes Zero(1, '\0');

Bytes Text(const Bytes& text) {
    return Chunk("tEXt", Keyword + Zero + text);
}
Bytes ZText(const Bytes& compressed) {
    return Chunk("zTXt", Keyword + Zero + Zero + compressed);
}
// An iTXt chunk; the flag says whether `text` is compressed.
Bytes IText(const Bytes& text, bool compressed, const Bytes& language = "ru",
            const Bytes& translated = "таблица") {
    return Chunk("iTXt", Keyword + Zero + char(compressed) + Zero + language + Zero + translated +
                             Zero + text);
}

const Bytes HeaderChunk = Header();

// A whole file with `before` between the header and the pixels, and `after` them.
Bytes Png(const std::vector<Bytes>& before, const std::vector<Bytes>& after = {}) {
    Bytes file = Signature + HeaderChunk;
    for (const Bytes& chunk : before)
        file += chunk;
    file += Pixels();
    for (const Bytes& chunk : after)
        file += chunk;
    return file + End();
}

Bytes WithByteFlipped(Bytes bytes, std::size_t at) {
    bytes[at] = char(bytes[at] ^ 0x01);
    return bytes;
}

const Bytes Table = "Точек\t70000\nПорог\ta\tb\te\tc\td\tf\n1\t0,5\t0\t0\t0\t0,5\t0\n";

TEST(PngText, ReadsTheTextUnderItsKeywordFromTheChunksBeforeThePixels) {
    const Bytes latin1 = "caf\xe9 \xd7";
    const Bytes latin1_as_utf8 = "café ×";
    const Bytes sound = Png({IText(Compressed(Table), true)});
    const Bytes text_chunk = IText(Compressed(Table), true);
    const std::size_t text_at = Signature.size() + HeaderChunk.size();
    struct Case {
        const char* Name;
        Bytes File;
        std::optional<Bytes> Text;
    };
    const Case cases[] = {
        {"tEXt, Latin-1", Png({Text(latin1)}), latin1_as_utf8},
        {"zTXt, Latin-1", Png({ZText(Compressed(latin1))}), latin1_as_utf8},
        {"iTXt, UTF-8", Png({IText(Table, false)}), Table},
        {"iTXt compressed, UTF-8", sound, Table},
        {"iTXt without language or translation", Png({IText(Table, false, "", "")}), Table},
        {"an empty text", Png({Text("")}), ""},
        {"after other chunks and texts",
         Png({Chunk("gAMA", BigEndian(45455)), Chunk("tEXt", "Comment" + Zero + "leaf"),
              Chunk("iTXt", "Zarvel tables" + Zero + Zero + Zero + Zero + Zero + "x"),
              Chunk("tEXt", "Zarvel tabl" + Zero + "x"), Text("second")}),
         "second"},
        {"the first of two", Png({Text("first"), Text("second")}), "first"},
        {"no text", Png({}), std::nullopt},
        {"another program's text", Png({Chunk("tEXt", "Comment" + Zero + Table)}), std::nullopt},
        {"a keyword with no text after it", Png({Chunk("tEXt", Keyword)}), std::nullopt},
        {"the text after the pixels", Png({}, {Text("late")}), std::nullopt},
        {"no file", "", std::nullopt},
        {"the signature alone", Signature, std::nullopt},
        {"no PNG signature", "GIF89a" + sound.substr(6), std::nullopt},
        {"a damaged signature", WithByteFlipped(sound, 1), std::nullopt},
        // Cut short: the text chunk whole is still read, a part of one is not.
        {"cut within the pixels", sound.substr(0, sound.size() - End().size() - 4), Table},
        {"cut within the text", sound.substr(0, text_at + text_chunk.size() - 5), std::nullopt},
        {"cut within a chunk's length", sound.substr(0, text_at + 3), std::nullopt},
        // A length past the file's end cannot be stepped over to the text.
        {"a length past the end",
         Png({BigEndian(0x7fffffff) + "zzZz" + Bytes(8, '\0'), Text("after")}), std::nullopt},
        {"a length no chunk may have",
         Png({BigEndian(0xffffffff) + "zzZz" + Bytes(8, '\0'), Text("after")}), std::nullopt},
        // A damaged text is passed over; a sound one after it is read.
        {"a damaged CRC", WithByteFlipped(sound, text_at + text_chunk.size() - 1), std::nullopt},
        {"damaged text", WithByteFlipped(sound, text_at + 30), std::nullopt},
        {"a damaged text, then a sound one",
         Png({WithByteFlipped(Text("first"), 20), Text("second")}), "second"},
        {"a damaged chunk that is not read",
         WithByteFlipped(Png({Text("text")}), Signature.size() + HeaderChunk.size() - 1), "text"},
        {"a broken stream", Png({IText(Compressed(Table).substr(0, 20), true)}), std::nullopt},
        {"a stream that is no zlib", Png({IText(Table, true)}), std::nullopt},
        {"an unknown compression method",
         Png({Chunk("zTXt", Keyword + Zero + "\x01" + Compressed(latin1))}), std::nullopt},
        {"an unknown iTXt method",
         Png({Chunk("iTXt", Keyword + Zero + "\x01\x01" + Zero + Zero + Compressed(Table))}),
         std::nullopt},
        {"an iTXt without its translated keyword",
         Png({Chunk("iTXt", Keyword + Zero + Zero + Zero + "ru")}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tk::ReadPngText(c.File), c.Text) << c.Name;
}

// A text is taken up to the cap, in every form, and refused beyond it; a small chunk that
// inflates to half a gigabyte is refused as well.
TEST(PngText, RefusesATextLongerThanTheCap) {
    constexpr std::size_t Cap = tk::PngTextMaxBytes;
    const Bytes at_cap(Cap, 'a');
    const Bytes past_cap(Cap + 1, 'a');
    // Latin-1 é takes two bytes of UTF-8.
    const Bytes half_cap_of_e_acute(Cap / 2, '\xe9');
    Bytes cap_of_e_acute_utf8;
    for (std::size_t i = 0; i < Cap / 2; ++i)
        cap_of_e_acute_utf8 += "é";
    const Bytes bomb = CompressedRepeats(Bytes(std::size_t(1) << 20, 'a'), 512);
    ASSERT_LT(bomb.size(), std::size_t(600000));
    struct Case {
        const char* Name;
        Bytes Chunk;
        std::optional<Bytes> Text;
    };
    const Case cases[] = {
        {"tEXt at the cap", Text(at_cap), at_cap},
        {"tEXt past it", Text(past_cap), std::nullopt},
        {"tEXt at the cap in UTF-8", Text(half_cap_of_e_acute), cap_of_e_acute_utf8},
        {"tEXt past it in UTF-8", Text(half_cap_of_e_acute + "\xe9"), std::nullopt},
        {"zTXt at the cap", ZText(Compressed(at_cap)), at_cap},
        {"zTXt past it", ZText(Compressed(past_cap)), std::nullopt},
        {"zTXt past it in UTF-8", ZText(Compressed(half_cap_of_e_acute + "\xe9")), std::nullopt},
        {"iTXt at the cap", IText(at_cap, false), at_cap},
        {"iTXt past it", IText(past_cap, false), std::nullopt},
        {"compressed iTXt at the cap", IText(Compressed(at_cap), true), at_cap},
        {"compressed iTXt past it", IText(Compressed(past_cap), true), std::nullopt},
        {"a zip bomb in iTXt", IText(bomb, true), std::nullopt},
        {"repeated blocks up to the cap", IText(CompressedRepeats(Bytes(1024, 'a'), 1024), true),
         at_cap},
    };
    for (const Case& c : cases) {
        // A megabyte of text is no message: its length says enough.
        const std::optional<Bytes> text = tk::ReadPngText(Png({c.Chunk}));
        EXPECT_TRUE(text == c.Text)
            << c.Name << ": " << (text ? std::to_string(text->size()) + " bytes" : "nothing");
    }
}

} // namespace
