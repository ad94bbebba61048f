// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "site/SiteFiles.h"

#include <functional>
#include <string>

namespace leafsmith {

// sitemap.xml of a site with an address: every page's address with the time it last changed (W3C date
// and time, from lastChange(page)).
[[nodiscard]] std::string SitemapText(const SiteFiles& files, int pageCount,
                                      const std::function<std::string(int page)>& lastChange);

// robots.txt of a site with an address: every robot is welcome, and told where the sitemap is.
[[nodiscard]] std::string RobotsText(const SiteFiles& files);

} // namespace leafsmith
