// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/WorkFolder.h"

#include "common/Error.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

// The owner's process id from a name "<prefix><pid>-XXXXXX"; 0 when the name is not one.
pid_t OwnerOf(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size() || dash - prefix.size() > 9)
        return 0;
    pid_t pid = 0;
    for (std::size_t i = prefix.size(); i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool IsRunning(pid_t pid) {
    // EPERM: the process exists but belongs to someone else.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

WorkFolder::WorkFolder(const std::string& root) {
    const std::string pattern = root + "/" + kPrefix + std::to_string(::getpid()) + "-XXXXXX";
    // mkdtemp fills in the name even when it fails; the message keeps the pattern.
    std::string path = pattern;
    if (::mkdtemp(path.data()) == nullptr)
        throw Error("Cannot create folder \"" + pattern + "\". " + std::strerror(errno));
    m_path = path;
}

WorkFolder::~WorkFolder() {
    // remove_all removes a symbolic link itself, not what it points to.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string WorkFolder::TemporaryRoot() {
    const char* root = std::getenv("TMPDIR");
    std::string result = root != nullptr && *root != '\0' ? root : "/tmp";
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

int WorkFolder::RemoveStale(const std::string& root, const std::string& prefix) {
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = OwnerOf(name, prefix);
        struct stat info {};
        if (owner <= 0 || owner == ::getpid() || IsRunning(owner))
            continue;
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        std::error_code ignored;
        if (fs::remove_all(it->path(), ignored) > 0)
            ++removed;
    }
    return removed;
}

} // namespace leafsmith
