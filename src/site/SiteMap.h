// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "site/PageRenderer.h"
#include "site/SiteFiles.h"

namespace leafsmith {

// The centred line of links to every page of the site, "index.htm" first: pageCount + 2 lines.
void AppendSiteMap(const SiteFiles& files, int pageCount, PageLines& lines);

} // namespace leafsmith
