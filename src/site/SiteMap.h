// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "site/PageRenderer.h"

#include <string>

namespace leafsmith {

// The centred line of links to every page of the site, "index.htm" first: pageCount + 2 lines.
void AppendSiteMap(const std::string& mainKeyword, int pageCount, PageLines& lines);

} // namespace leafsmith
