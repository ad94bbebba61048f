// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/PageRenderer.h"

#include "common/Files.h"
#include "common/Text.h"
#include "site/AdBlocks.h"
#include "site/BuildPaths.h"
#include "site/Markup.h"
#include "site/SearchEngineFiles.h"
#include "site/SiteMap.h"
#include "site/SitePublisher.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

// Collects lines into one string, appending CR LF after each, so that every fragment of the
// template uses the same line ends as the page content.
class Text {
public:
    Text& operator<<(std::string_view line) {
        m_text.append(line.data(), line.size());
        m_text += "\r\n";
        return *this;
    }
    // Streams each line of a list in its order, each with its own CR LF; an empty list adds
    // nothing.
    Text& operator<<(const PageLines& lines) {
        for (const auto& line : lines)
            *this << line;
        return *this;
    }
    [[nodiscard]] const std::string& str() const { return m_text; }

private:
    std::string m_text;
};

// Wraps the ad helper's append into a fresh list, so that an ad block can be streamed with << in
// the middle of a template chain.
PageLines Ad728x90(const ProjectSettings& s) {
    PageLines lines;
    AppendAd728x90(s, lines);
    return lines;
}

PageLines Ad336x280(const ProjectSettings& s) {
    PageLines lines;
    AppendAd336x280(s, lines);
    return lines;
}

// The picture's name under the images folder in percent-encoded link form, so that a file name
// with spaces or quotes cannot end the src attribute.
std::string ImageUrl(const std::string& fileName) {
    return SiteFiles::Url(SiteFiles::ImageName(fileName));
}

// One cell of the navigation row; target is expected to be in URL form already, while the caption
// goes in as it is.
std::string NavigationLink(const std::string& target, const char* caption) {
    return "<TD width =\"130\" align =\"center\"><a href=\"" + target + "\"><font size=\"4\">" + caption +
           "</font></a></td>\r\n";
}

// The fragment's lines with CR LF line ends; "" when there is no fragment.
std::string ReadFragment(const std::string& path) {
    return FileExists(path) ? NormaliseLineEnds(ReadWholeFile(path)) : std::string();
}

// The pictures a split left in the work folder, the document's numbered ones in their order.
std::vector<std::string> StagedPictures(const std::string& folder) {
    std::vector<std::string> names;
    // With an error code the iterator ends at once on an unreadable folder, so a missing work
    // folder yields an empty list instead of throwing.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // A name not starting with a digit ranks as -1 and so comes first; otherwise its leading
    // number counts: "2.png" gives 2 and "10.png" gives 10, so 2 sorts before 10 although "10" <
    // "2" as text.
    const auto number = [](const std::string& name) {
        return name.find_first_not_of("0123456789") == 0 ? -1L : std::atol(name.c_str());
    };
    // Equal numbers fall back to the whole name, which makes the order total and repeatable from
    // one build to the next.
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return std::make_pair(number(a), a) < std::make_pair(number(b), b);
    });
    return names;
}

} // namespace

PageMaker::PageMaker(const ProjectSettings& s, Template layout, int pageCount, SiteFiles files,
                     const TemplatePictures& pictures)
    : m_files(std::move(files)), m_layout(layout), m_pageCount(pageCount) {
    // The three layouts share most lines; these flags pick the blocks that only some of them add.
    const bool t1 = layout == Template::Template1;
    const bool t2 = layout == Template::Template2;
    const bool t3 = layout == Template::Template3;

    // The head stops after the title, so that Page can put the per-page canonical link between it
    // and the rest of the head.
    Text head;
    head << "<HTML>"
         << "\t<Head>"
         << "  <META name=\"description\" content=\"" + AttributeText(s.MetaDescription) + "\">"
         << "  <META name=\"keywords\" content=\"" + AttributeText(s.MetaKeywords) + "\">"
         << "\t<TITLE>"
         << "\t\t" + TitleText(s.Title) << "\t</title>";
    m_head = head.str();

    Text before;
    before << "\t</head>"
           << "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + SiteFiles::Url(SiteFiles::kStyleSheet) +
                  "\">";
    // A background picture takes precedence over the project's background colour; only one of the
    // two is written.
    if (!pictures.background.empty())
        before << "<body background=\"" + ImageUrl(pictures.background) + "\">";
    else
        before << "<body bgcolor=\"#" + ColorToHex(s.PageBackColor) + "\">";
    before << "\t<TABLE align = \"center\" width = \"705\">"
           << "\t\t<tr><td bgcolor=\"#FFFFFF\">";
    if (!pictures.header.empty())
        before << "\t\t\t<Table align = \"Center\" >"
               << "\t\t\t\t<tr><td>"
               << "\t\t\t\t\t<img src=\"" + ImageUrl(pictures.header) + "\">"
               << "\t\t\t\t</td></tr>"
               << "\t\t\t</table>";
    // Template1 and Template2 put a bare CR LF here.
    if (t1 || t2)
        before << "";
    // Template2 puts a 728x90 ad block above the content.
    if (t2)
        before << "\t\t\t<table align = \"center\" border=\"0\" align=\"center\">"
               << "  \t\t\t\t<tr>"
               << "        \t\t\t\t<td align=\"center\" height=\"176\" width=\"191\">" << Ad728x90(s)
               << "\t\t\t\t\t</td>"
               << "\t\t\t\t</tr>"
               << "\t\t\t</table>"
               << "";
    // Template3 puts a right-aligned 336x280 ad block before the content instead.
    if (t3)
        before << "\t\t\t<table align = \"right\" border=\"0\" align=\"center\">"
               << "  \t\t\t\t<tr>"
               << "      \t\t\t\t\t<td align=\"right\" width=\"191\" height=\"176\">"
               << "\t\t\t\t\t\t<!-- google square 2 -->" << Ad336x280(s) << "\t\t\t\t\t</td>"
               << "\t\t\t\t</tr>"
               << "\t\t\t</table>"
               << "";
    // Template1 and Template2 wrap the content in a centred table whose cell the after-content
    // part closes under the same condition.
    if (t1 || t2)
        before << "\t\t\t<Table align=\"center\" border=\"0\">"
               << "\t\t\t<TR><TD>";
    // The content marker appears twice, ending this part and opening the next; Page puts the
    // content between the two.
    before << "\t\t\t<!-- CONTENT HERE -->";
    m_beforeContent = before.str();

    Text after;
    after << "\t\t\t<!-- CONTENT HERE -->"
          << "\t\t\t<BR>"
          << "\t\t\t<BR>";
    if (t1 || t2)
        after << "\t\t\t</td></tr>"
              << "\t\t\t</table>";
    after << "";
    if (t3)
        after
            << "\t\t\t<table align = \"center\" width=\"100%\" height=\"46\" border=\"0\" cellspacing=\"0\">"
            << "  \t\t\t\t<tr>"
            << "    \t\t\t\t\t<td align = \"center\" >" << Ad728x90(s) << "\t\t\t\t\t</td>"
            << "  \t\t\t\t</tr>"
            << "\t\t\t</table>"
            << "<BR>";
    // Opens the navigation row; Page fills it with cells and m_afterLinks starts by closing it.
    after << "<table align = \"center\"> <TR>";
    m_afterContent = after.str();

    PageLines siteMap;
    // The site map lists every page, so it is built once and repeated on each page.
    AppendSiteMap(m_files, pageCount, siteMap);
    Text links;
    links << "</tr> </table>";
    if (t1 || t2)
        links << "</br>";
    if (t1)
        links << "";
    // Template2 opens a full-width table whose cell holds a 728x90 ad and the site map; the
    // matching close follows the site map.
    if (t2)
        links
            << "\t\t\t<table align = \"center\" width=\"100%\" height=\"46\" border=\"0\" cellspacing=\"0\">"
            << "  \t\t\t\t<tr>"
            << "    \t\t\t\t\t<td align = \"center\" >" << Ad728x90(s) << "<BR>"
            << "<BR>";
    links << siteMap;
    if (t2)
        links << "\t\t\t\t\t</td>"
              << "  \t\t\t\t</tr>"
              << "\t\t\t</table>"
              << "";
    if (!pictures.footer.empty())
        links << "\t\t\t<Table align = \"Center\">"
              << "\t\t\t\t<tr><td>"
              << "\t\t\t\t\t<img src=\"" + ImageUrl(pictures.footer) + "\">"
              << "\t\t\t\t</td></tr>"
              << "\t\t\t</table>";
    links << "\t\t</td></tr>"
          << "\t</table>"
          << "</body>"
          << "</html>";
    m_afterLinks = links.str();
}

std::string PageMaker::Page(int n, const std::string& content) const {
    std::string page;
    // The extra 512 bytes cover the canonical link and the up to three navigation cells, so the
    // string seldom grows while it is assembled.
    page.reserve(m_head.size() + m_beforeContent.size() + content.size() + m_afterContent.size() +
                 m_afterLinks.size() + 512);
    page += m_head;
    // The canonical link needs an absolute address, so a site without one gets none.
    if (m_files.HasAddress())
        page += "\t<link rel=\"canonical\" href=\"" + MarkupText(m_files.AddressOf(m_files.PageName(n))) +
                "\">\r\n";
    page += m_beforeContent;
    page += content;
    page += m_afterContent;
    // Page 1's previous page is page 0, which the Home link already reaches, so Prev appears only
    // from page 2 on: with 3 pages, page 0 gets Home and Next, page 1 Home and Next, page 2 Prev
    // and Home.
    if (n > 1)
        page += NavigationLink(m_files.PageUrl(n - 1), " Prev ");
    page += NavigationLink(m_files.PageUrl(0), " Home ");
    // The last page, n = m_pageCount - 1, gets no Next link.
    if (n < m_pageCount - 1)
        page += NavigationLink(m_files.PageUrl(n + 1), m_layout == Template::Template2 ? " Next" : " Next ");
    page += m_afterLinks;
    return page;
}

void InsertPageContent(const std::string& fragmentFolder, PageLines& lines, int n) {
    const std::string path = BuildPaths{fragmentFolder}.Fragment(n);
    for (auto& line : SplitLines(ReadFragment(path)))
        lines.push_back(std::move(line));
    // The fragment is removed only after its lines have been copied into lines.
    RemoveFile(path);
}

std::vector<std::string> RenderPages(const ProjectSettings& settings, Template layout, int pageCount,
                                     const std::string& workFolder, const RenderProgress& progress) {
    // With no pages nothing is staged and no publisher is made, so the earlier site and its record
    // stay as they were.
    if (pageCount <= 0)
        return {};
    const SiteFiles files(settings);
    const BuildPaths work{workFolder};
    std::vector<std::string> warnings;
    // The template pictures are placed before the work folder's pictures are listed, so the
    // listing below sees the folder as PlaceTemplatePictures leaves it.
    const TemplatePictures pictures = PlaceTemplatePictures(settings, work.StagedImages(), warnings);
    const PageMaker maker(settings, layout, pageCount, files, pictures);

    // Constructing the publisher reads the earlier record, clears leftovers and creates the
    // staging folder; its destructor removes the staging folder, so a throw before Commit leaves
    // the site untouched.
    SitePublisher publisher(files);
    // Each picture is staged and then removed from the work folder; if staging throws, that
    // picture and the ones after it stay in the work folder.
    for (const std::string& picture : StagedPictures(work.StagedImages())) {
        publisher.AddFile(SiteFiles::ImageName(picture), work.StagedImages() + "/" + picture);
        RemoveFile(work.StagedImages() + "/" + picture);
    }
    publisher.Add(SiteFiles::kStyleSheet, StyleSheetText());
    for (int n = 0; n < pageCount; ++n) {
        const std::string fragment = work.Fragment(n);
        // A missing fragment reads as "", so its page is still written, with empty content.
        publisher.Add(files.PageName(n), maker.Page(n, ReadFragment(fragment)));
        // Only once its page is staged: a page that cannot be written keeps its fragment.
        RemoveFile(fragment);
        // Called after each page is staged: with 3 pages, (1, 3), (2, 3), (3, 3).
        if (progress)
            progress(n + 1, pageCount);
    }
    if (files.HasAddress()) {
        // Each page's time comes from the publisher: the staged copy's time for a changed page,
        // the existing file's time for one left as it was.
        const std::string sitemap =
            SitemapText(files, pageCount, [&](int n) { return publisher.LastChange(files.PageName(n)); });
        // AddUnlessUsers stages nothing when the file there is neither this content nor the
        // earlier build's, so that file is kept and only a warning reports it.
        if (!publisher.AddUnlessUsers(SiteFiles::kSitemap, sitemap))
            warnings.push_back("Kept \"" + files.PathOf(SiteFiles::kSitemap) +
                               "\", which the build did not write: the site map for search engines was not "
                               "written.");
        if (!publisher.AddUnlessUsers(SiteFiles::kRobots, RobotsText(files)))
            warnings.push_back("Kept \"" + files.PathOf(SiteFiles::kRobots) +
                               "\", which the build did not write: to point search engines at the site map, "
                               "add the line \"Sitemap: " +
                               files.AddressOf(SiteFiles::kSitemap) + "\" to it.");
    }
    // Commit moves the staged files into place and returns its own warnings, which follow those of
    // the pictures and the search engine files.
    for (std::string& warning : publisher.Commit())
        warnings.push_back(std::move(warning));
    return warnings;
}

} // namespace leafsmith
