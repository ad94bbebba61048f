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
// projectFile is the project's file ("" when it has none), which the build must not overwrite either.
[[nodiscard]] std::string CheckBuild(const ProjectSettings& settings, const std::string& projectFile = {});

struct BuildResult {
    int pages = 0;
    std::vector<std::string> warnings; // what the user should know, e.g. pictures that were skipped
    std::string firstPageAddress;      // where the first page is on the web; "" without a site address
};

// Turns the project into a site in settings.OutputFolder: a working copy of the document in a private
// work folder, the split, the pictures and the pages of the selected template, put in place together
// (RenderPages). Expects CheckBuild to have passed, and refuses the values it checks with an Error
// before anything runs; throws leafsmith::Error on failure. The work folder is removed on every path. A
// stop request (stop may be null) ends the build with Stopped, leaving the site as it was; once the
// site's files are being put in place, the build completes.
BuildResult BuildSite(const ProjectSettings& settings, const WordProcessorFactory& startWordProcessor,
                      const BuildProgress& progress = {}, StopToken* stop = nullptr);

} // namespace leafsmith
