// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/TextEncoding.h"

namespace leafsmith {

std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // Each multi-byte lead allows 0x80..0xBF in its second byte unless its branch below narrows
    // that range.
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // Leads 0xC0 and 0xC1 fall through to 0, because two bytes starting with them could only
    // encode ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second-byte ranges refuse overlong forms after 0xE0 and 0xF0, surrogates
        // after 0xED and values above U+10FFFF after 0xF4; for example, ED A0 80 gives 0.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size check comes first, so a sequence cut off at the end of the string gives 0 without
    // reading past it.
    if (i + length > bytes.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

bool IsUtf8WithMarkers(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // A 0x90 where a character would begin is taken as the marker and skipped alone; a 0x90
        // inside a valid sequence is consumed with it by i += length.
        if (byte < 0x80 || byte == 0x90) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

void AppendUtf8(std::string& text, char32_t code) {
    // Example: U+00E9 takes the two-byte branch, 0xC0 | 3 and 0x80 | 0x29, giving C3 A9.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Windows1252ToUtf8(const std::string& bytes) {
    // 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined (kept as the C1 control).
    static const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string text;
    // The extra quarter leaves room for bytes at 0x80 and above, which grow to two or three UTF-8
    // bytes.
    text.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t code = byte;
        // Bytes 0xA0..0xFF, and the bytes whose table entry is zero, keep their own value as the
        // code point.
        if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0)
            code = kHigh[byte - 0x80];
        AppendUtf8(text, code);
    }
    return text;
}

} // namespace leafsmith
