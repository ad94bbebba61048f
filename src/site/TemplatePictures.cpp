// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/TemplatePictures.h"

#include "common/Files.h"
#include "common/Text.h"
#include "convert/Pictures.h"
#include "site/SiteFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

// Longer own names give way to "<role><extension>": a copy's temporary name must stay a file name.
constexpr std::size_t kLongestOwnName = 200;

// Closes a descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

std::string SystemText(int error) {
    return std::strerror(error);
}

// Why a picture could not be opened, from the file layer's reason, as the end of a warning.
std::string WhyNot(const std::string& reason) {
    if (reason == SystemText(ENOENT))
        return "there is no such file.";
    if (reason.compare(0, 3, "Is ") == 0) // "Is a named pipe, not a file", "Is a directory", ...
        return "it is " + reason.substr(3) + ".";
    return "it cannot be read (" + reason + ").";
}

// Reads up to size bytes; fewer only at the end of the file. 0 or the errno of the failure.
int ReadUpTo(int fd, std::string& bytes, std::size_t size) {
    bytes.resize(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, &bytes[got], size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return 0;
}

// Writes head and the rest of fd into a new file at target; 0 or the errno of the failure, the file
// then gone.
int CopyRest(int fd, const std::string& head, const std::string& target) {
    const Descriptor out{::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (out.fd < 0)
        return errno;
    std::string chunk = head;
    int error = 0;
    while (error == 0 && !chunk.empty()) {
        for (std::size_t done = 0; error == 0 && done < chunk.size();) {
            const ssize_t n = ::write(out.fd, chunk.data() + done, chunk.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            error = n < 0 ? errno : n == 0 ? ENOSPC : 0;
            done += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        if (error == 0)
            error = ReadUpTo(fd, chunk, 65536);
    }
    if (error != 0)
        ::unlink(target.c_str());
    return error;
}

bool SameIgnoringCase(const std::string& a, const std::set<std::string>& taken) {
    for (const std::string& name : taken)
        if (EqualsIgnoreAsciiCase(a, name))
            return true;
    return false;
}

// The picture's own name where it is free (compared without case: the site may be served from a file
// system that ignores it), else the role's name for it.
std::string FreeName(const std::string& own, const std::string& extension, const char* role,
                     const std::set<std::string>& taken) {
    const bool usable = !own.empty() && own[0] != '.' && own.size() <= kLongestOwnName;
    const std::string base = usable ? own : role + extension;
    if (!SameIgnoringCase(base, taken))
        return base;
    for (int k = 1;; ++k) {
        const std::string name = std::string(role) + (k > 1 ? "-" + std::to_string(k) : "") + "-" + base;
        if (!SameIgnoringCase(name, taken))
            return name;
    }
}

} // namespace

TemplatePictures PlaceTemplatePictures(const ProjectSettings& settings, const std::string& stagedImages,
                                       std::vector<std::string>& warnings) {
    std::set<std::string> taken = {FileNamePart(SiteFiles::kStyleSheet)};
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(stagedImages, error))
        taken.insert(entry.path().filename().string());
    std::map<std::string, std::string> placed; // source file -> its name in images/
    CreateFolders(stagedImages);               // a failure shows in the copy

    TemplatePictures pictures;
    const struct {
        const std::string& path;
        const char* role;
        std::string& name;
    } slots[] = {
        {settings.HeaderImagePath, "header", pictures.header},
        {settings.FooterImagePath, "footer", pictures.footer},
        {settings.BackgroundImagePath, "background", pictures.background},
    };
    for (const auto& slot : slots) {
        if (slot.path.empty())
            continue;
        const auto skip = [&](const std::string& reason) {
            warnings.push_back("Skipped the " + std::string(slot.role) + " picture \"" + slot.path +
                               "\": " + reason);
        };
        const std::string source = fs::weakly_canonical(slot.path, error).string();
        if (const auto same = placed.find(source); !source.empty() && same != placed.end()) {
            slot.name = same->second;
            continue;
        }
        std::string reason;
        const ReadDescriptor file = OpenRegularFile(slot.path, reason);
        if (!file) {
            skip(WhyNot(reason));
            continue;
        }
        std::string head;
        if (const int readError = ReadUpTo(file.fd(), head, 512)) {
            skip("it cannot be read (" + SystemText(readError) + ").");
            continue;
        }
        const std::string extension = PictureExtension(head);
        if (extension.empty()) {
            skip("it is not a picture file.");
            continue;
        }
        const std::string name = FreeName(FileNamePart(slot.path), extension, slot.role, taken);
        if (const int copyError = CopyRest(file.fd(), head, stagedImages + "/" + name)) {
            skip("it could not be copied (" + SystemText(copyError) + ").");
            continue;
        }
        taken.insert(name);
        placed[source] = name;
        slot.name = name;
    }
    return pictures;
}

} // namespace leafsmith
