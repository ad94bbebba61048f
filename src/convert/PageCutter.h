// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/PageLook.h"

#include <functional>
#include <string>
#include <vector>

namespace leafsmith {

struct PageCutOptions {
    std::string token; // the build's marker token (PageMarker)
    int pageCount = 1; // printed pages; markers 1 .. pageCount-1 start pages 1 .. pageCount-1
    // The file name of page n, for links to anchors on other pages.
    std::function<std::string(int page)> pageFileName;
    // The reference to write in place of a picture reference (src, background, url()), called in order
    // of appearance, page by page. Empty: references stay.
    std::function<std::string(const std::string& reference)> rewritePicture;
    // The value to write in place of a link's target (href and the like; src and background where the
    // picture rewrite left them as they were). Empty: links stay.
    std::function<std::string(const std::string& link)> rewriteLink;
    // The class of the element that holds a page's content; the document's style sheet is scoped to it.
    std::string scopeClass = "leafsmith-content";
    PageLookOptions look; // fonts as printed (PreparePageLook)
    // The document as plain text with the printed list labels (WordProcessor::ExportText); "" leaves
    // the list markers as the export has them.
    std::string printedText;
};

// Cuts a whole-document HTML export, whose page starts carry hidden markers, into one fragment per
// printed page and hands each to writePage in page order. Elements open across a page end are closed on
// one page and reopened on the next (a reopened <ol> continues its numbering; a table's heading rows are
// repeated); footnote and endnote bodies go to the page of their reference; links to anchors on other
// pages name that page's file; the header and footer areas are dropped; markers never reach a page. A
// fragment is the export's style sheet, scoped, followed by the content wrapped in one element.
void CutPages(const std::string& exportHtml, const PageCutOptions& options,
              const std::function<void(int page, const std::string& fragment)>& writePage);

} // namespace leafsmith
