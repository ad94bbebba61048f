// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Color.h"

#include <cstdint>
#include <string>

namespace leafsmith {

// A colour as the project file writes it: its colour name when it has one, else "$" + eight upper-case
// hex digits of the whole value.
[[nodiscard]] std::string ColorToText(ColorValue color);

// A colour name (A to Z compared without case) or a number; else "'<text>' is not a valid integer value".
[[nodiscard]] ColorValue TextToColor(const std::string& text);

// The project file's number syntax: leading blanks, an optional sign, then decimal digits in the signed
// 32-bit range or "$", "x", "X", "0x", "0X" and one to eight significant hex digits taken as 32 bits.
// Nothing may follow. Throws "'<text>' is not a valid integer value".
[[nodiscard]] std::int32_t ParseInteger(const std::string& text);

} // namespace leafsmith
