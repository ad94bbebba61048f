// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ColorText.h"

#include "common/Error.h"
#include "common/Text.h"

#include <cstdio>

namespace leafsmith {
namespace {

// This is one entry of the name table. ColorToText and TextToColor both search the table from the
// front, so the first entry with a matching value or name wins.
struct NamedColor {
    const char* name;
    ColorValue value;
};

// The entries from clScrollBar onward are formed as this base value plus a small index.
constexpr ColorValue kSystemColor = 0xFF000000u;

// Values found here are written by their name; every other value is written as hex.
constexpr NamedColor kColorNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", kSystemColor + 0},
    {"clBackground", kSystemColor + 1},
    {"clActiveCaption", kSystemColor + 2},
    {"clInactiveCaption", kSystemColor + 3},
    {"clMenu", kSystemColor + 4},
    {"clWindow", kSystemColor + 5},
    {"clWindowFrame", kSystemColor + 6},
    {"clMenuText", kSystemColor + 7},
    {"clWindowText", kSystemColor + 8},
    {"clCaptionText", kSystemColor + 9},
    {"clActiveBorder", kSystemColor + 10},
    {"clInactiveBorder", kSystemColor + 11},
    {"clAppWorkSpace", kSystemColor + 12},
    {"clHighlight", kSystemColor + 13},
    {"clHighlightText", kSystemColor + 14},
    {"clBtnFace", kSystemColor + 15},
    {"clBtnShadow", kSystemColor + 16},
    {"clGrayText", kSystemColor + 17},
    {"clBtnText", kSystemColor + 18},
    {"clInactiveCaptionText", kSystemColor + 19},
    {"clBtnHighlight", kSystemColor + 20},
    {"cl3DDkShadow", kSystemColor + 21},
    {"cl3DLight", kSystemColor + 22},
    {"clInfoText", kSystemColor + 23},
    {"clInfoBk", kSystemColor + 24},
    {"clHotLight", kSystemColor + 26},
    {"clGradientActiveCaption", kSystemColor + 27},
    {"clGradientInactiveCaption", kSystemColor + 28},
    {"clMenuHighlight", kSystemColor + 29},
    {"clMenuBar", kSystemColor + 30},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
};

// Every parse failure in ParseInteger ends here, so the message quotes the whole text, including
// any leading blanks and sign.
[[noreturn]] void NotANumber(const std::string& text) {
    throw Error("'" + text + "' is not a valid integer value");
}

// A result of -1 marks a byte that is not a hex digit, and ParseInteger rejects the text on it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The search follows table order. A value with no name, such as 0x123456, falls through to
// "$00123456", which ParseInteger reads back as the same value.
std::string ColorToText(ColorValue color) {
    for (const auto& named : kColorNames)
        if (named.value == color)
            return named.name;
    char text[16];
    // The "$", eight digits and the terminator fit in the 16-byte buffer.
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
    return text;
}

// Names are tried first, so "clRed" never reaches ParseInteger. Any other text must parse as a
// number, or the call throws.
ColorValue TextToColor(const std::string& text) {
    for (const auto& named : kColorNames)
        if (EqualsIgnoreAsciiCase(text, named.name))
            return named.value;
    return static_cast<ColorValue>(ParseInteger(text));
}

std::int32_t ParseInteger(const std::string& text) {
    // Only spaces are skipped here. A tab, or a blank after the digits, makes the text invalid.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    // The sign is consumed here but applied at the end, after all the digits have been read.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';

    bool hex = false;
    // "$", "x" and "X" are one-character prefixes. "0x" and "0X" need two characters, so a lone
    // "0" stays decimal zero.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Text that ends after the blanks, sign or prefix, such as "-" or "0x", has no digits and is
    // rejected.
    if (i == text.size())
        NotANumber(text);

    std::uint64_t value = 0;
    if (hex) {
        int significant = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                NotANumber(text);
            // Leading zeros do not count. "$000000001" has nine digits but only one significant,
            // so it is accepted; "$100000000" has nine significant digits and throws.
            if (value != 0 || digit != 0)
                ++significant;
            if (significant > 8)
                NotANumber(text);
            value = value * 16 + static_cast<unsigned>(digit);
        }
        // The value fits in 32 bits, and a minus sign negates it modulo 2^32. So "$FFFFFFFF" and
        // "-$1" both yield -1.
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            NotANumber(text);
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // This is checked after every digit, so a long run of digits is stopped at 2147483648
        // before the 64-bit accumulator could overflow.
        if (value > 2147483648u)
            NotANumber(text);
    }
    // 2147483648 is allowed only with a minus sign, where it gives the int32 minimum:
    // "-2147483648" passes, while "2147483648" throws.
    if (!negative && value > 2147483647u)
        NotANumber(text);
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                              : static_cast<std::int64_t>(value));
}

} // namespace leafsmith
