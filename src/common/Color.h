// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace leafsmith {

// Red in the low byte, green in the second, blue in the third; the top byte is 0 for plain colours.
using ColorValue = std::uint32_t;

[[nodiscard]] constexpr ColorValue MakeColor(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
[[nodiscard]] constexpr unsigned RedOf(ColorValue c) {
    return c & 0xFFu;
}
[[nodiscard]] constexpr unsigned GreenOf(ColorValue c) {
    return (c >> 8) & 0xFFu;
}
[[nodiscard]] constexpr unsigned BlueOf(ColorValue c) {
    return (c >> 16) & 0xFFu;
}

// Six upper-case hex digits, red, green, blue; the top byte is ignored; no "#".
[[nodiscard]] std::string ColorToHex(ColorValue color);

} // namespace leafsmith
