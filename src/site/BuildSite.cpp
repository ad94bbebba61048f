#include "site/BuildSite.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"
#include "convert/SplitDocument.h"
#include "site/PageRenderer.h"

#include <filesystem>

namespace leafsmith {
namespace {

void CopyIntoImages(const std::string& picture, const std::string& images) {
    if (FileExists(picture))
        CopyFileReplacing(picture, images + "/" + FileNamePart(picture));
}

} // namespace

std::string CheckBuild(const ProjectSettings& s) {
    if (s.TemplateIndex == -1)
        return "Please select a template at page 1!";
    if (!FileExists(s.DocumentPath))
        return "Please locate a document!";
    if (!FolderExists(s.OutputFolder) || IsBlank(s.OutputFolder))
        return "The syntax of the folder is invalid. Please re-enter it.";
    if (s.MainKeyword.find_first_of("/\\") != std::string::npos)
        return "The main keyword must not contain \"/\" or \"\\\": it would put pages outside the output "
               "folder.";
    return {};
}

std::string WorkingCopyPath(const ProjectSettings& settings) {
    return settings.OutputFolder + "/~tmp" + ExtensionOf(settings.DocumentPath);
}

BuildResult BuildSite(const ProjectSettings& settings, const WordProcessorFactory& startWordProcessor,
                      const BuildProgress& progress, StopToken* stop) {
    const std::string& folder = settings.OutputFolder;
    const std::string workingCopy = WorkingCopyPath(settings);
    std::error_code sameFile;
    if (std::filesystem::equivalent(settings.DocumentPath, workingCopy, sameFile))
        throw Error(
            "The document \"" + settings.DocumentPath +
            "\" has the name of Leafsmith's working copy. Rename it or move it out of the output folder.");
    if (!CopyFileReplacing(settings.DocumentPath, workingCopy))
        throw Error("Cannot copy the document to \"" + workingCopy + "\".");

    int pageCount = 0;
    try {
        if (progress)
            progress(BuildPhase::StartingOffice, 0, 0);
        // The working copy lies in the output folder; its links were written for the original's folder.
        const std::string linkFolder =
            std::filesystem::absolute(settings.DocumentPath).lexically_normal().parent_path().string();
        pageCount =
            SplitDocument(startWordProcessor, workingCopy, linkFolder, folder, [&](int done, int total) {
                if (progress)
                    progress(BuildPhase::Converting, done, total);
                if (stop)
                    stop->ThrowIfStopped();
            });
    } catch (...) {
        RemoveFile(workingCopy);
        throw;
    }
    RemoveFile(workingCopy);

    const std::string images = folder + "/images";
    if (!FolderExists(images))
        CreateFolders(images);
    CopyIntoImages(settings.HeaderImagePath, images);
    CopyIntoImages(settings.FooterImagePath, images);

    if (settings.TemplateIndex >= 0 && settings.TemplateIndex <= 2)
        RenderPages(settings, static_cast<Template>(settings.TemplateIndex), pageCount,
                    [&](int done, int total) {
                        if (progress)
                            progress(BuildPhase::Writing, done, total);
                        if (stop && done < total)
                            stop->ThrowIfStopped();
                    });
    return {pageCount, {}};
}

} // namespace leafsmith
