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

// "<outputFolder>/~tmp" + the document's extension.
[[nodiscard]] std::string WorkingCopyPath(const ProjectSettings& settings);

// Turns the project into a site in settings.OutputFolder: working copy, split, images folder, header
// and footer copies, pages of the selected template. Expects CheckBuild to have passed; throws
// leafsmith::Error on failure (the working copy is removed on every path). A stop request (stop may be
// null) ends the build with Stopped, leaving the output folder with finished pages only.
BuildResult BuildSite(const ProjectSettings& settings, const WordProcessorFactory& startWordProcessor,
                      const BuildProgress& progress = {}, StopToken* stop = nullptr);

} // namespace leafsmith
