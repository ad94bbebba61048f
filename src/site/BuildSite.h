#pragma once

#include "convert/WordProcessor.h"
#include "project/ProjectSettings.h"

#include <functional>
#include <string>

namespace leafsmith {

// The checks of "Create pages" in order; returns the warning text of the first that fails, or "".
[[nodiscard]] std::string CheckBuild(const ProjectSettings& settings);

enum class BuildPhase { Converting, Rendering };

// done of total in the given phase; total is the document's page count in both phases.
using BuildProgress = std::function<void(BuildPhase phase, int done, int total)>;

// "<outputFolder>/~tmp" + the document's extension.
[[nodiscard]] std::string WorkingCopyPath(const ProjectSettings& settings);

// Turns the project into a site in settings.OutputFolder: working copy, split, images folder, header
// and footer copies, pages of the selected template. Expects CheckBuild to have passed; throws
// leafsmith::Error on failure (the working copy is removed on every path). Returns the page count.
int BuildSite(const ProjectSettings& settings, const WordProcessorFactory& startWordProcessor,
              const BuildProgress& progress = {});

} // namespace leafsmith
