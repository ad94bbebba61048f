// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/BuildSite.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/FolderLock.h"
#include "common/Text.h"
#include "common/WorkFolder.h"
#include "site/BuildPaths.h"
#include "site/PageRenderer.h"
#include "site/SplitDocument.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

// The longest file name the file systems of Linux take, in bytes.
constexpr std::size_t kMaxFileName = 255;

void CopyIntoImages(const std::string& picture, const std::string& images) {
    if (FileExists(picture))
        CopyFileReplacing(picture, images + "/" + FileNamePart(picture));
}

// Pictures are placed in the work folder while the document is cut and reach the site with its pages.
void MoveStagedPictures(const std::string& staged, const std::string& images) {
    if (!FolderExists(staged))
        return;
    for (const fs::directory_entry& entry : fs::directory_iterator(staged))
        MoveFileOrThrow(entry.path().string(), images + "/" + entry.path().filename().string());
}

// Which file of the site the document would be, or "" when none: a page, or anything in images/.
std::string SiteFileNamed(const ProjectSettings& s) {
    std::error_code error;
    const fs::path document = fs::weakly_canonical(s.DocumentPath, error);
    const fs::path folder = fs::weakly_canonical(s.OutputFolder, error);
    if (error)
        return {};
    const fs::path images = folder / "images";
    if (document.parent_path() == images)
        return "its pictures";
    if (document.parent_path() != folder)
        return {};
    const std::string name = document.filename().string();
    const std::string stem = PageStem(s.MainKeyword);
    if (name == "index.htm")
        return "its first page";
    if (name.size() > stem.size() + 4 && name.compare(0, stem.size(), stem) == 0 &&
        name.compare(name.size() - 4, 4, ".htm") == 0) {
        const std::string number = name.substr(stem.size(), name.size() - stem.size() - 4);
        if (number.find_first_not_of("0123456789") == std::string::npos && number[0] != '0' &&
            number.size() <= std::to_string(kMaxPages).size())
            return "its pages";
    }
    return {};
}

// The check's message when the document cannot be read, else "": the program's own text, then the path
// and the system's reason. A FIFO or device is refused without waiting.
std::string DocumentCheck(const std::string& path) {
    std::string reason;
    if (OpenRegularFile(path, reason))
        return {};
    const std::string text = "Please locate a document!";
    return path.empty() ? text : text + " \"" + path + "\": " + reason + ".";
}

std::string OutputFolderCheck(const std::string& path) {
    if (FolderExists(path) && !IsBlank(path))
        return {};
    const std::string text = "The syntax of the folder is invalid. Please re-enter it.";
    if (IsBlank(path))
        return text;
    struct stat info {};
    const int error = ::stat(path.c_str(), &info) == 0 ? ENOTDIR : errno;
    return text + " \"" + path + "\": " + std::strerror(error) + ".";
}

} // namespace

std::string CheckBuild(const ProjectSettings& s) {
    if (s.TemplateIndex == -1)
        return "Please select a template at page 1!";
    if (std::string message = DocumentCheck(s.DocumentPath); !message.empty())
        return message;
    if (std::string message = OutputFolderCheck(s.OutputFolder); !message.empty())
        return message;
    if (s.MainKeyword.find_first_of("/\\") != std::string::npos)
        return "The main keyword must not contain \"/\" or \"\\\": it would put pages outside the output "
               "folder.";
    // The longest page name has the most digits a page number can have.
    const std::size_t longest = PageFileName(s.MainKeyword, kMaxPages).size();
    if (longest > kMaxFileName)
        return "The main keyword is too long: page file names would have " + std::to_string(longest) +
               " bytes, and a file name may have at most " + std::to_string(kMaxFileName) +
               ". Shorten it to at most " + std::to_string(s.MainKeyword.size() - (longest - kMaxFileName)) +
               " bytes.";
    if (const std::string place = SiteFileNamed(s); !place.empty())
        return "The document \"" + s.DocumentPath + "\" lies in the output folder \"" + s.OutputFolder +
               "\" where the site writes " + place +
               ": building would overwrite it. Move the document or choose "
               "another output folder.";
    return {};
}

BuildResult BuildSite(const ProjectSettings& settings, const WordProcessorFactory& startWordProcessor,
                      const BuildProgress& progress, StopToken* stop) {
    const std::string& folder = settings.OutputFolder;
    const FolderLock lock(folder);
    WorkFolder::RemoveStale();
    const WorkFolder work;
    const BuildPaths paths{work.path(), folder};
    const std::string workingCopy = paths.WorkingCopy(settings.DocumentPath);
    CopyFileOrThrow(settings.DocumentPath, workingCopy);

    SplitRequest request;
    request.documentPath = workingCopy;
    // The working copy lies in the work folder; its links were written for the original's folder.
    request.linkFolder = fs::absolute(settings.DocumentPath).lexically_normal().parent_path().string();
    request.displayName = settings.DocumentPath;
    request.workFolder = work.path();
    request.pageFileName = [&settings](int n) { return PageFileName(settings.MainKeyword, n); };
    const SplitResult split = SplitDocument(startWordProcessor, request, progress, stop);
    ThrowIfStopped(stop);

    const std::string images = paths.Images();
    CreateFoldersOrThrow(images);
    MoveStagedPictures(paths.StagedImages(), images);
    CopyIntoImages(settings.HeaderImagePath, images);
    CopyIntoImages(settings.FooterImagePath, images);

    if (settings.TemplateIndex >= 0 && settings.TemplateIndex <= 2)
        RenderPages(settings, static_cast<Template>(settings.TemplateIndex), split.pageCount, work.path(),
                    [&](int done, int total) {
                        if (progress)
                            progress(BuildPhase::Writing, done, total);
                        if (done < total)
                            ThrowIfStopped(stop);
                    });
    return {split.pageCount, split.warnings};
}

} // namespace leafsmith
