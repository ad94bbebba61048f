// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/Markup.h"

#include "project/TextEncoding.h"

#include <cctype>

namespace leafsmith {
namespace {

// The character at text[i] and how many bytes it takes.
char32_t CharacterAt(const std::string& text, std::size_t i, std::size_t& length) {
    // A length of 0 means text[i] starts no well-formed UTF-8 character, so the byte is taken
    // alone as Windows-1252.
    length = Utf8SequenceLength(text, i);
    const auto byte = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[k]));
    };
    if (length == 0) {
        length = 1;
        const std::string utf8 = Windows1252ToUtf8(text.substr(i, 1));
        std::size_t ignored = 0;
        // Converting that single byte gives two or three UTF-8 bytes, which the recursive call
        // decodes; for example, byte 0xE9 becomes C3 A9 and then 233.
        return utf8.size() == 1 ? byte(i) : CharacterAt(utf8, 0, ignored);
    }
    // The lead keeps 7 minus length bits, with a mask of 0x1F for two bytes, 0x0F for three and
    // 0x07 for four; C3 A9 gives (3 << 6) | 0x29 = 233.
    char32_t code = byte(i) & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (byte(i + k) & 0x3F);
    return code;
}

// True when text[i] ("&") begins a character reference: "&name;", "&#123;" or "&#x1F;".
bool BeginsReference(const std::string& text, std::size_t i) {
    std::size_t k = i + 1;
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isAlnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    bool (*accept)(char) = nullptr;
    // After "&#", an "x" or "X" switches to hex digits; otherwise decimal digits are expected.
    if (k < text.size() && text[k] == '#') {
        ++k;
        if (k < text.size() && (text[k] == 'x' || text[k] == 'X')) {
            ++k;
            accept = isHex;
        } else {
            accept = isDigit;
        }
    } else if (k < text.size() && std::isalpha(static_cast<unsigned char>(text[k]))) {
        accept = isAlnum;
    } else {
        return false;
    }
    const std::size_t start = k;
    // At most 32 name or digit characters are scanned, so a longer run without a ";" is not taken
    // as a reference.
    while (k < text.size() && k - start < 32 && accept(text[k]))
        ++k;
    // At least one accepted character must be followed directly by ";"; "&;", "&#;" and an "&amp"
    // at the end of the text are not references.
    return k > start && k < text.size() && text[k] == ';';
}

// Copies text, with escape(c, i) giving the replacement of an ASCII character (nullptr keeps it) and every
// other character written as a reference.
template <typename Escape> std::string Written(const std::string& text, Escape escape) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // ASCII goes through escape, which also gets i so that TitleText can look ahead from an
        // "&".
        if (byte < 0x80) {
            const char* replacement = escape(text[i], i);
            if (replacement != nullptr)
                result += replacement;
            else
                result += text[i];
            ++i;
            continue;
        }
        std::size_t length = 0;
        const char32_t code = CharacterAt(text, i, length);
        // Every non-ASCII character, including bytes read as Windows-1252, is written as a decimal
        // reference.
        result += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
        i += length;
    }
    return result;
}

} // namespace

std::string TitleText(const std::string& value) {
    return Written(value, [&value](char c, std::size_t i) -> const char* {
        if (c == '<')
            return "&lt;";
        // "AT&T" becomes "AT&amp;T", while "&copy;" and "&#169;" are copied unchanged; ">" and
        // quotes stay as they are.
        if (c == '&' && !BeginsReference(value, i))
            return "&amp;";
        return nullptr;
    });
}

std::string AttributeText(const std::string& value) {
    return Written(value, [](char c, std::size_t) -> const char* { return c == '"' ? "&quot;" : nullptr; });
}

std::string MarkupText(const std::string& value) {
    return Written(value, [](char c, std::size_t) -> const char* {
        return c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : nullptr;
    });
}

} // namespace leafsmith
