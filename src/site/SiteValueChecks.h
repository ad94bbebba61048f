// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"

#include <string>

namespace leafsmith {

// The checks of the values that go into the site's file names, links and scripts, in order: the main
// keyword, then, for a template with ads, the publisher number, the channel and the ad colours' hex
// texts, then the site address. Returns the message of the first that fails, naming its field, or "".
[[nodiscard]] std::string CheckSiteValues(const ProjectSettings& settings);

} // namespace leafsmith
