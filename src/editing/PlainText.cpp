// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/PlainText.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct Replacement {
    std::string_view From; // UTF-8
    char To;
};

constexpr Replacement Replacements[] = {
    {"\u00A0", ' '}, {"\u1680", ' '}, {"\u2000", ' '}, {"\u2001", ' '},  {"\u2002", ' '},
    {"\u2003", ' '}, {"\u2004", ' '}, {"\u2005", ' '}, {"\u2006", ' '},  {"\u2007", ' '},
    {"\u2008", ' '}, {"\u2009", ' '}, {"\u200A", ' '}, {"\u202F", ' '},  {"\u205F", ' '},
    {"\u3000", ' '}, {"\u2212", '-'}, {"\u2013", '-'}, {"\u2028", '\n'}, {"\u2029", '\n'},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `rest` begins with exactly three digits, the end of a group of them.
bool ThreeDigitsEnd(std::string_view rest) {
    return rest.size() >= 3 && IsDigit(rest[0]) && IsDigit(rest[1]) && IsDigit(rest[2]) &&
           (rest.size() == 3 || !IsDigit(rest[3]));
}

} // namespace

std::string PlainText(std::string_view text) {
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r') {
            // "\r\n" is one line end: its '\n' follows.
            if (i + 1 == text.size() || text[i + 1] != '\n')
                plain += '\n';
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            plain += c;
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        const Replacement* found = nullptr;
        for (const Replacement& replacement : Replacements)
            if (rest.starts_with(replacement.From))
                found = &replacement;
        const bool groups_digits = found && found->To == ' ' && !plain.empty() &&
                                   IsDigit(plain.back()) &&
                                   ThreeDigitsEnd(rest.substr(found->From.size()));
        if (!found) {
            plain += c;
            ++i;
            continue;
        }
        plain += groups_digits ? found->From : std::string_view(&found->To, 1);
        i += found->From.size();
    }
    return plain;
}
