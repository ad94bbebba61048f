// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SearchEngineFiles.h"

#include "common/Text.h"
#include "site/Markup.h"

#include <vector>

namespace leafsmith {

std::string SitemapText(const SiteFiles& files, int pageCount,
                        const std::function<std::string(int page)>& lastChange) {
    // The XML declaration and the urlset opening come first; with pageCount 0 only these and the
    // closing tag are written.
    std::vector<std::string> lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                      "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"};
    for (int n = 0; n < pageCount; ++n) {
        lines.push_back("  <url>");
        // The address goes through MarkupText because the sitemap is XML, where a bare "&" in a
        // URL would break it.
        lines.push_back("    <loc>" + MarkupText(files.AddressOf(files.PageName(n))) + "</loc>");
        // lastChange is called once per page, in page order 0 .. pageCount-1.
        lines.push_back("    <lastmod>" + lastChange(n) + "</lastmod>");
        lines.push_back("  </url>");
    }
    lines.emplace_back("</urlset>");
    return JoinLines(lines);
}

std::string RobotsText(const SiteFiles& files) {
    // The empty line ends the "User-agent" group, so the Sitemap line stands on its own, outside
    // any group.
    return JoinLines({"User-agent: *", "Disallow:", "", "Sitemap: " + files.AddressOf(SiteFiles::kSitemap)});
}

} // namespace leafsmith
