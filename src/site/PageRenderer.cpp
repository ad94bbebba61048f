// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/PageRenderer.h"

#include "common/Files.h"
#include "common/Text.h"
#include "site/AdBlocks.h"
#include "site/BuildPaths.h"
#include "site/SiteMap.h"

#include <string_view>

namespace leafsmith {
namespace {

// Attribute values are written in double quotes; a quote inside one would end it early.
std::string QuoteAttribute(const std::string& value) {
    std::string result;
    result.reserve(value.size());
    for (char c : value) {
        if (c == '"')
            result += "&quot;";
        else
            result += c;
    }
    return result;
}

class Text {
public:
    Text& operator<<(std::string_view line) {
        m_text.append(line.data(), line.size());
        m_text += "\r\n";
        return *this;
    }
    Text& operator<<(const PageLines& lines) {
        for (const auto& line : lines)
            *this << line;
        return *this;
    }
    [[nodiscard]] const std::string& str() const { return m_text; }

private:
    std::string m_text;
};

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

// Every line of a page but the fragment's and the navigation links is the same on every page of a
// build, so those parts are assembled once.
struct PageParts {
    std::string beforeContent; // the page up to the first content marker
    std::string afterContent;  // from the second content marker to the navigation links
    std::string afterLinks;    // from the end of the navigation bar to the end
};

PageParts AssembleParts(const ProjectSettings& s, Template layout, int pageCount) {
    const bool t1 = layout == Template::Template1;
    const bool t2 = layout == Template::Template2;
    const bool t3 = layout == Template::Template3;
    const bool header = FileExists(s.HeaderImagePath);
    const bool footer = FileExists(s.FooterImagePath);
    PageParts parts;

    Text before;
    before << "<HTML>"
           << "\t<Head>"
           << "  <META name=\"description\" content=\"" + QuoteAttribute(s.MetaDescription) + "\">"
           << "  <META name=\"keywords\" content=\"" + QuoteAttribute(s.MetaKeywords) + "\">"
           << "\t<TITLE>"
           << "\t\t" + s.Title << "\t</title>"
           << "\t</head>"
           << "<link rel=\"stylesheet\" type=\"text/css\" href=\"images/style.css\">";
    if (FileExists(s.BackgroundImagePath))
        before << "<body background=\"images/" + FileNamePart(s.BackgroundImagePath) + "\">";
    else
        before << "<body bgcolor=\"#" + ColorToHex(s.PageBackColor) + "\">";
    before << "\t<TABLE align = \"center\" width = \"705\">"
           << "\t\t<tr><td bgcolor=\"#FFFFFF\">";
    if (header)
        before << "\t\t\t<Table align = \"Center\" >"
               << "\t\t\t\t<tr><td>"
               << "\t\t\t\t\t<img src=\"images/" + FileNamePart(s.HeaderImagePath) + "\">"
               << "\t\t\t\t</td></tr>"
               << "\t\t\t</table>";
    if (t1 || t2)
        before << "";
    if (t2)
        before << "\t\t\t<table align = \"center\" border=\"0\" align=\"center\">"
               << "  \t\t\t\t<tr>"
               << "        \t\t\t\t<td align=\"center\" height=\"176\" width=\"191\">" << Ad728x90(s)
               << "\t\t\t\t\t</td>"
               << "\t\t\t\t</tr>"
               << "\t\t\t</table>"
               << "";
    if (t3)
        before << "\t\t\t<table align = \"right\" border=\"0\" align=\"center\">"
               << "  \t\t\t\t<tr>"
               << "      \t\t\t\t\t<td align=\"right\" width=\"191\" height=\"176\">"
               << "\t\t\t\t\t\t<!-- google square 2 -->" << Ad336x280(s) << "\t\t\t\t\t</td>"
               << "\t\t\t\t</tr>"
               << "\t\t\t</table>"
               << "";
    if (t1 || t2)
        before << "\t\t\t<Table align=\"center\" border=\"0\">"
               << "\t\t\t<TR><TD>";
    before << "\t\t\t<!-- CONTENT HERE -->";
    parts.beforeContent = before.str();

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
    after << "<table align = \"center\"> <TR>";
    parts.afterContent = after.str();

    PageLines siteMap;
    AppendSiteMap(s.MainKeyword, pageCount, siteMap);
    Text links;
    links << "</tr> </table>";
    if (t1 || t2)
        links << "</br>";
    if (t1)
        links << "";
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
    if (footer)
        links << "\t\t\t<Table align = \"Center\">"
              << "\t\t\t\t<tr><td>"
              << "\t\t\t\t\t<img src=\"images/" + FileNamePart(s.FooterImagePath) + "\">"
              << "\t\t\t\t</td></tr>"
              << "\t\t\t</table>";
    links << "\t\t</td></tr>"
          << "\t</table>"
          << "</body>"
          << "</html>";
    parts.afterLinks = links.str();
    return parts;
}

std::string NavigationLink(const std::string& target, const char* caption) {
    return "<TD width =\"130\" align =\"center\"><a href=\"" + target + "\"><font size=\"4\">" + caption +
           "</font></a></td>\r\n";
}

// The fragment's lines with CR LF line ends; "" when there is no fragment.
std::string ReadFragment(const std::string& path) {
    return FileExists(path) ? NormaliseLineEnds(ReadWholeFile(path)) : std::string();
}

} // namespace

void InsertPageContent(const std::string& fragmentFolder, PageLines& lines, int n) {
    const std::string path = BuildPaths{fragmentFolder, {}}.Fragment(n);
    for (auto& line : SplitLines(ReadFragment(path)))
        lines.push_back(std::move(line));
    RemoveFile(path);
}

void RenderPages(const ProjectSettings& settings, Template layout, int pageCount,
                 const std::string& fragmentFolder, const RenderProgress& progress) {
    if (pageCount <= 0)
        return;
    const std::string& folder = settings.OutputFolder;
    const BuildPaths paths{fragmentFolder, folder};
    const std::string stem = PageStem(settings.MainKeyword);
    const PageParts parts = AssembleParts(settings, layout, pageCount);

    // The style sheet and the background picture are the same for every page: written once per build.
    WriteStyleSheet(folder);
    if (FileExists(settings.BackgroundImagePath))
        CopyFileReplacing(settings.BackgroundImagePath,
                          paths.Images() + "/" + FileNamePart(settings.BackgroundImagePath));

    std::string page;
    for (int n = 0; n < pageCount; ++n) {
        const std::string fragment = paths.Fragment(n);
        const std::string content = ReadFragment(fragment);
        page.clear();
        page.reserve(parts.beforeContent.size() + content.size() + parts.afterContent.size() +
                     parts.afterLinks.size() + 512);
        page += parts.beforeContent;
        page += content;
        page += parts.afterContent;
        if (n > 1)
            page += NavigationLink(stem + std::to_string(n - 1) + ".htm", " Prev ");
        page += NavigationLink("index.htm", " Home ");
        if (n < pageCount - 1)
            page += NavigationLink(stem + std::to_string(n + 1) + ".htm",
                                   layout == Template::Template2 ? " Next" : " Next ");
        page += parts.afterLinks;
        WriteFileAtomically(paths.Page(settings.MainKeyword, n), page);
        // Only once its page is on disk: a page that cannot be written keeps its fragment.
        RemoveFile(fragment);
        if (progress)
            progress(n + 1, pageCount);
    }
}

} // namespace leafsmith
