// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Color.h"

namespace leafsmith {

std::string ColorToHex(ColorValue color) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Each channel is split into its high and low nibble; red 255, green 0, blue 128 gives
    // "FF0080".
    for (unsigned byte : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

} // namespace leafsmith
