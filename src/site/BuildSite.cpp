// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/BuildSite.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/FolderLock.h"
#include "common/Text.h"
#include "common/WorkFolder.h"
#include "site/BuildPaths.h"
#include "site/PageRenderer.h"
#include "site/SiteFiles.h"
#include "site/SiteValueChecks.h"
#include "site/SplitDocument.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

std::string LiesWhereTheSiteWrites(const char* what, const std::string& path, const ProjectSettings& s) {
    // WhatLiesAt describes which of the site's files would be written at path; when the result is
    // empty, none would be, and there is no problem to report.
    const std::string place = SiteFiles(s).WhatLiesAt(path);
    if (place.empty())
        return {};
    return "The " + std::string(what) + " \"" + path + "\" lies in the output folder \"" + s.OutputFolder +
           "\" where the site writes " + place + ": building would overwrite it. Move the " + what +
           " or choose another output folder.";
}

} // namespace

std::string CheckBuild(const ProjectSettings& s, const std::string& projectFile) {
    if (s.TemplateIndex == -1)
        return "Please select a template at page 1!";
    if (!FileExists(s.DocumentPath))
        return "Please locate a document!";
    // A missing folder and a blank name give the same message.
    if (!FolderExists(s.OutputFolder) || IsBlank(s.OutputFolder))
        return "The syntax of the folder is invalid. Please re-enter it.";
    if (const std::string problem = CheckSiteValues(s); !problem.empty())
        return problem;
    if (const std::string problem = LiesWhereTheSiteWrites("document", s.DocumentPath, s); !problem.empty())
        return problem;
    if (const std::string problem = LiesWhereTheSiteWrites("project file", projectFile, s); !problem.empty())
        return problem;
    return {};
}

BuildResult BuildSite(const ProjectSettings& settings, const WordProcessorFactory& startWordProcessor,
                      const BuildProgress& progress, StopToken* stop) {
    // CheckSiteValues runs again because BuildSite can be called without CheckBuild; a failure
    // here comes before the folder is locked or anything is copied.
    if (const std::string problem = CheckSiteValues(settings); !problem.empty())
        throw Error(problem);
    const std::string& folder = settings.OutputFolder;
    // The lock is taken before stale work folders are removed. It lives until BuildSite returns,
    // so it covers the split and the rendering.
    const FolderLock lock(folder);
    WorkFolder::RemoveStale();
    const WorkFolder work;
    const BuildPaths paths{work.path()};
    const std::string workingCopy = paths.WorkingCopy(settings.DocumentPath);
    // The split is given this copy in request.documentPath rather than DocumentPath itself.
    CopyFileOrThrow(settings.DocumentPath, workingCopy);

    SplitRequest request;
    request.documentPath = workingCopy;
    // The working copy lies in the work folder; its links were written for the original's folder.
    request.linkFolder = fs::absolute(settings.DocumentPath).lexically_normal().parent_path().string();
    request.displayName = settings.DocumentPath;
    request.workFolder = work.path();
    const SiteFiles files(settings);
    // The lambda captures files by reference; files outlives the SplitDocument call that uses it.
    request.pageFileName = [&files](int n) { return files.PageUrl(n); };
    const SplitResult split = SplitDocument(startWordProcessor, request, progress, stop);
    // A stop that arrives after the split ends the build here, before RenderPages writes any page.
    ThrowIfStopped(stop);

    BuildResult result{split.pageCount, split.warnings, files.AddressOf(files.PageName(0))};
    // Any index outside 0..2 skips rendering, so the result then holds only the split's page count
    // and warnings, and no Writing progress is reported.
    if (settings.TemplateIndex >= 0 && settings.TemplateIndex <= 2) {
        const std::vector<std::string> warnings =
            RenderPages(settings, static_cast<Template>(settings.TemplateIndex), split.pageCount, work.path(),
                        [&](int done, int total) {
                            if (progress)
                                progress(BuildPhase::Writing, done, total);
                            // The report with done equal to total skips the stop check: with 10
                            // pages, a stop seen at reports 1 to 9 throws, but one seen at report
                            // 10 does not.
                            if (done < total)
                                ThrowIfStopped(stop);
                        });
        // Rendering warnings are appended after the split's, keeping both in order.
        result.warnings.insert(result.warnings.end(), warnings.begin(), warnings.end());
    }
    return result;
}

} // namespace leafsmith
