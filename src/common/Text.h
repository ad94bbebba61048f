// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace leafsmith {

// True for an empty text or one of blanks (character 32) only; tabs are not blanks.
[[nodiscard]] bool IsBlank(const std::string& text);

// Splits at CR LF, lone CR or lone LF; a NUL byte ends the text; a final line break adds no empty line.
[[nodiscard]] std::vector<std::string> SplitLines(const std::string& text);

// Every line followed by CR LF, the last one included.
[[nodiscard]] std::string JoinLines(const std::vector<std::string>& lines);

// JoinLines(SplitLines(text)) in one pass: every line end becomes CR LF, the last line gains one.
[[nodiscard]] std::string NormaliseLineEnds(const std::string& text);

// The text after the last "/" of a path (the whole path when it has none).
[[nodiscard]] std::string FileNamePart(const std::string& path);

// The text from the last "." of the file-name part on, dot included; empty when there is none.
[[nodiscard]] std::string ExtensionOf(const std::string& path);

// ASCII-only case-insensitive comparison (letters A to Z, nothing else).
[[nodiscard]] bool EqualsIgnoreAsciiCase(const std::string& a, const std::string& b);

// "%XX" escapes of a URL replaced by their bytes; anything else stays.
[[nodiscard]] std::string PercentDecoded(const std::string& text);

} // namespace leafsmith
