// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/HtmlTree.h"
#include "convert/WordProcessor.h"

#include <string>
#include <vector>

namespace leafsmith {

// How the fonts of a document look in its print, for the export's font lists.
struct PageLookOptions {
    std::vector<FontFace> fonts;
};

// Prepares a whole-document export before it is cut so that its pages look like the print:
// - font lists name the document's font, then the font the print used in its place, then the generic
//   family of its class (an export's own generic may be wrong);
// - elements of a style derived from another keep what the export wrote for that other style only;
// - an element's own alignment beats the style sheet's alignment for its kind;
// - runs of spaces (a code block's indentation) stay as wide as printed.
void PreparePageLook(html::Document& document, const PageLookOptions& options);

// The families the export's font lists name, each once.
[[nodiscard]] std::vector<std::string> ExportFontFamilies(const std::string& exportHtml);

// A font list of the export ("\"Aptos\", serif") as the page shows it.
[[nodiscard]] std::string PageFontList(const std::string& list, const std::vector<FontFace>& fonts);

// Rules that fit the template around the content wrapper of class scopeClass: a table of the
// template that holds the wrapper, and has no width of its own, fills its column.
[[nodiscard]] std::string ContentFrameStyle(const std::string& scopeClass);

} // namespace leafsmith
