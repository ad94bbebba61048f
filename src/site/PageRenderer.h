// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"
#include "site/SiteFiles.h"
#include "site/TemplatePictures.h"

#include <functional>
#include <string>
#include <vector>

namespace leafsmith {

enum class Template { Template1 = 0, Template2 = 1, Template3 = 2 };

using PageLines = std::vector<std::string>;

// Reports pages prepared so far and the number of pages after each page.
using RenderProgress = std::function<void(int done, int total)>;

// The pages of one build in the selected template. Every line but a page's content, its navigation
// links and its canonical link is the same on every page, so the template is assembled once.
class PageMaker {
public:
    PageMaker(const ProjectSettings& settings, Template layout, int pageCount, SiteFiles files,
              const TemplatePictures& pictures);

    // Page n with the given content lines (CR LF after each).
    [[nodiscard]] std::string Page(int n, const std::string& content) const;

private:
    SiteFiles m_files;
    Template m_layout;
    int m_pageCount;
    std::string m_head;          // the page up to the end of the title
    std::string m_beforeContent; // from the end of the head to the first content marker
    std::string m_afterContent;  // from the second content marker to the navigation links
    std::string m_afterLinks;    // from the end of the navigation bar to the end
};

// Makes the site of pages 0 .. pageCount-1 in settings.OutputFolder from the work folder of a build
// (BuildPaths: the fragments, which it consumes, and the document's pictures): the template pictures, the
// style sheet, the pages and, with a site address, sitemap.xml and robots.txt, all put in place together
// (SitePublisher). progress may throw to stop between pages; the site is then as it was. Returns the
// warnings of the template pictures and of the removal of the earlier build's files.
std::vector<std::string> RenderPages(const ProjectSettings& settings, Template layout, int pageCount,
                                     const std::string& workFolder, const RenderProgress& progress = {});

// Appends the lines of fragment n to lines and deletes the fragment; a missing fragment adds nothing.
void InsertPageContent(const std::string& fragmentFolder, PageLines& lines, int n);

} // namespace leafsmith
