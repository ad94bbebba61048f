// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// True when the bytes are UTF-8, allowing stray bytes 144 (the project file's line-break marker)
// outside of any character.
[[nodiscard]] bool IsUtf8WithMarkers(const std::string& bytes);

// Appends the character (up to U+FFFF) as UTF-8.
void AppendUtf8(std::string& text, char32_t code);

// Windows-1252 bytes as UTF-8 (the project files of the older Windows program).
[[nodiscard]] std::string Windows1252ToUtf8(const std::string& bytes);

// Length of the well-formed UTF-8 character starting at bytes[i] (2 to 4), or 0 when there is none or
// it is plain ASCII.
[[nodiscard]] std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t i);

} // namespace leafsmith
