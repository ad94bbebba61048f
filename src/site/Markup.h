// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// Values of the project written into a page so that the page's markup stays what the template says. Pages
// declare no character set, so every character beyond ASCII becomes a character reference ("&#233;"),
// which reads the same in any encoding; bytes that are not UTF-8 are taken as Windows-1252.

// The title: "<" and every "&" that begins no character reference escaped; "&copy;" or "&#169;" stay.
[[nodiscard]] std::string TitleText(const std::string& value);

// A value in a double-quoted attribute: '"' becomes "&quot;"; line breaks stay.
[[nodiscard]] std::string AttributeText(const std::string& value);

// Text between tags or in a quoted attribute, of a page or of XML: "&", "<", ">" and '"' escaped.
[[nodiscard]] std::string MarkupText(const std::string& value);

} // namespace leafsmith
