// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith::office {

// True when the first bytes of the file read as text: no control bytes other than tab, line ends,
// form feed and the old end-of-file mark. Random bytes fail within their first few hundred bytes.
[[nodiscard]] bool LooksLikeText(const std::string& path);

// The verdict on the document at path that the office has loaded with the filter filterName: "" when it
// can be split, else the user's text naming displayName. A plain-text or HTML filter is accepted only for a
// file that reads as text and does not carry the extension of a binary format (random bytes and a damaged
// .docx open as text).
[[nodiscard]] std::string CheckLoadedDocument(const std::string& path, const std::string& displayName,
                                              const std::string& filterName, bool isTextDocument);

} // namespace leafsmith::office
