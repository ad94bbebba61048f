// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Files.h"

#include "common/Error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leafsmith {
namespace {

constexpr const char* kTemporarySuffix = ".~new";

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string SystemText(int error) {
    return std::strerror(error);
}

// Closes on every path, keeping errno of the failure that mattered.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    // 0, or the errno of a failed close (a deferred write error on some file systems).
    [[nodiscard]] int close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Writes all bytes; 0 or the errno of the failure. A write that takes nothing counts as a full disk.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// A new file at path; a stale file or symbolic link left there goes first, and O_EXCL makes sure the
// file opened is the one created here, never the target of a link.
int CreateFresh(const std::string& path, mode_t mode) {
    ::unlink(path.c_str());
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

// Fills the open file from `source` (a descriptor to read, or -1 to write `bytes`), then syncs and
// closes it; 0 or the errno of the first failure.
int Fill(Descriptor& file, int source, const std::string& bytes, bool sync) {
    int error = 0;
    if (source < 0) {
        error = WriteAll(file.get(), bytes.data(), bytes.size());
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(source, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                error = got < 0 ? errno : 0;
                break;
            }
            error = WriteAll(file.get(), buffer, static_cast<std::size_t>(got));
            if (error != 0)
                break;
        }
    }
    if (error == 0 && sync && ::fsync(file.get()) != 0)
        error = errno;
    const int closeError = file.close();
    return error != 0 ? error : closeError;
}

// Opens a file to read, refusing a folder; the descriptor, or -1 with errno set.
int OpenToRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

// Copies through a temporary file beside `to`, renamed over it; 0 or the errno of the failure, with
// the temporary file gone.
int CopyReplacing(const std::string& from, const std::string& to) {
    Descriptor source(OpenToRead(from));
    if (source.get() < 0)
        return errno;
    struct stat info {};
    if (::fstat(source.get(), &info) != 0)
        return errno;
    const std::string temporary = to + kTemporarySuffix;
    Descriptor target(CreateFresh(temporary, info.st_mode & 0777));
    if (target.get() < 0)
        return errno;
    int error = Fill(target, source.get(), std::string(), false);
    if (error == 0 && ::rename(temporary.c_str(), to.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

// mkdir for every component of path; 0 or the errno that stopped it.
int MakeFolders(const std::string& path) {
    if (path.empty())
        return ENOENT;
    if (FolderExists(path))
        return 0;
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return errno;
        if (end == std::string::npos)
            break;
    }
    return FolderExists(path) ? 0 : EEXIST;
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    Descriptor file(OpenToRead(path));
    if (file.get() < 0)
        throw Error("Cannot open file " + Quoted(path) + ". " + SystemText(errno));
    struct stat info {};
    std::string bytes;
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Error("Cannot open file " + Quoted(path) + ". " + SystemText(errno));
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.get() < 0)
        throw Error("Cannot create file " + Quoted(path) + ". " + SystemText(errno));
    if (const int error = Fill(file, -1, bytes, false))
        throw Error("Cannot write file " + Quoted(path) + ". " + SystemText(error));
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + kTemporarySuffix;
    Descriptor file(CreateFresh(temporary, 0666));
    if (file.get() < 0)
        throw Error("Cannot create file " + Quoted(path) + ". " + SystemText(errno));
    // The sync makes a full disk show here on file systems that allocate late, not after the rename.
    if (const int error = Fill(file, -1, bytes, true)) {
        ::unlink(temporary.c_str());
        throw Error("Cannot write file " + Quoted(path) + ". " + SystemText(error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw Error("Cannot create file " + Quoted(path) + ". " + SystemText(error));
    }
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void CopyFileOrThrow(const std::string& from, const std::string& to) {
    if (const int error = CopyReplacing(from, to))
        throw Error("Cannot copy " + Quoted(from) + " to " + Quoted(to) + ". " + SystemText(error));
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
    return CopyReplacing(from, to) == 0;
}

void MoveFileOrThrow(const std::string& from, const std::string& to) {
    int error = ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    if (error == EXDEV) {
        error = CopyReplacing(from, to);
        if (error == 0 && ::unlink(from.c_str()) != 0)
            error = errno;
    }
    if (error != 0)
        throw Error("Cannot move " + Quoted(from) + " to " + Quoted(to) + ". " + SystemText(error));
}

void CreateFoldersOrThrow(const std::string& path) {
    if (const int error = MakeFolders(path))
        throw Error("Cannot create folder " + Quoted(path) + ". " + SystemText(error));
}

bool CreateFolders(const std::string& path) {
    return MakeFolders(path) == 0;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

} // namespace leafsmith
