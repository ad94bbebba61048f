// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SiteMap.h"

#include "project/ProjectSettings.h"

namespace leafsmith {

void AppendSiteMap(const std::string& mainKeyword, int pageCount, PageLines& lines) {
    lines.emplace_back("<Center>");
    for (int i = 0; i < pageCount; ++i) {
        const std::string name = PageFileName(mainKeyword, i);
        lines.push_back("<a href=" + name + "><font face=Arial style=\"font-size:10px\">" + name +
                        "</font></a>" +
                        (i < pageCount - 1 ? "&nbsp;&nbsp;-&nbsp;&nbsp;" : "&nbsp;&nbsp;&nbsp;&nbsp;"));
    }
    lines.emplace_back("</center>");
}

} // namespace leafsmith
