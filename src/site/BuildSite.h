// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/StopToken.h"
#include "convert/WordProcessor.h"
#include "project/ProjectSettings.h"
#include "site/BuildProgress.h"

#include <string>
#include <vector>

namespace leafsmith {

// The checks of "Create pages" in order; returns the warning text of the first that fails, or "".
[[nodiscard]] std::string CheckBuild(const ProjectSettings& settings);

struct BuildResult {
    int pages = 0;
    std::vector<std::string> warnings; // what the user should know, e.g. pictures that were skipped
};

// Turns the project into a site in settings.OutputFolder: a working copy of the document in a private
// work folder, the split, the pictures, the header and footer copies and the pages of the selected
// template. Expects CheckBuild to have passed; throws leafsmith::Error on failure. The work folder is
// removed on every path. A stop request (stop may be null) ends the build with Stopped, leaving the
// output folder with finished pages only.
BuildResult BuildSite(const ProjectSettings& settings, const WordProcessorFactory& startWordProcessor,
                      const BuildProgress& progress = {}, StopToken* stop = nullptr);

} // namespace leafsmith
