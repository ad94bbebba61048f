// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SiteMap.h"

#include "site/Markup.h"

namespace leafsmith {

void AppendSiteMap(const SiteFiles& files, int pageCount, PageLines& lines) {
    lines.emplace_back("<Center>");
    for (int i = 0; i < pageCount; ++i) {
        // The link stands unquoted: its URL form holds nothing that would end it.
        lines.push_back("<a href=" + files.PageUrl(i) + "><font face=Arial style=\"font-size:10px\">" +
                        MarkupText(files.PageName(i)) + "</font></a>" +
                        (i < pageCount - 1 ? "&nbsp;&nbsp;-&nbsp;&nbsp;" : "&nbsp;&nbsp;&nbsp;&nbsp;"));
    }
    lines.emplace_back("</center>");
}

} // namespace leafsmith
