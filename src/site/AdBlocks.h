// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"
#include "site/PageRenderer.h"

#include <string>

namespace leafsmith {

// The host that serves the AdSense ad script.
inline constexpr const char* kAdScriptHost = "pagead2.googlesyndication.com";

// The 17 lines of a 336 x 280 or a 728 x 90 text-ad block, with the project's publisher number,
// channel and the ad colours' hex texts as they stand.
void AppendAd336x280(const ProjectSettings& settings, PageLines& lines);
void AppendAd728x90(const ProjectSettings& settings, PageLines& lines);

// The style sheet every page links to (SiteFiles::kStyleSheet): twelve lines, always the same bytes.
[[nodiscard]] const std::string& StyleSheetText();

} // namespace leafsmith
