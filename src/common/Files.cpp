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

// Why a file of this kind is no file to read, in the words that follow "Cannot open file "<path>". ".
std::string NotAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return SystemText(EISDIR);
    if (S_ISFIFO(mode))
        return "Is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "Is a device, not a file";
    if (S_ISSOCK(mode))
        return "Is a socket, not a file";
    return "Is not a regular file";
}

std::string TooLarge(std::uint64_t maxBytes) {
    constexpr std::uint64_t kKiB = 1024, kMiB = 1024 * 1024;
    std::string limit = std::to_string(maxBytes) + " bytes";
    if (maxBytes >= kMiB && maxBytes % kMiB == 0)
        limit = std::to_string(maxBytes / kMiB) + " MiB";
    else if (maxBytes >= kKiB && maxBytes % kKiB == 0)
        limit = std::to_string(maxBytes / kKiB) + " KiB";
    return SystemText(EFBIG) + ": more than " + limit;
}

// Copies through a temporary file beside `to`, renamed over it; "" or the reason of the failure, with
// the temporary file gone.
std::string CopyReplacing(const std::string& from, const std::string& to) {
    std::string reason;
    const ReadDescriptor source = OpenRegularFile(from, reason);
    if (!source)
        return reason;
    struct stat info {};
    if (::fstat(source.fd(), &info) != 0)
        return SystemText(errno);
    const std::string temporary = to + kTemporarySuffix;
    Descriptor target(CreateFresh(temporary, info.st_mode & 0777));
    if (target.get() < 0)
        return SystemText(errno);
    int error = Fill(target, source.fd(), std::string(), false);
    if (error == 0 && ::rename(temporary.c_str(), to.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error != 0 ? SystemText(error) : std::string();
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

ReadDescriptor::~ReadDescriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

ReadDescriptor& ReadDescriptor::operator=(ReadDescriptor&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

ReadDescriptor OpenRegularFile(const std::string& path, std::string& reason, std::uint64_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        reason = SystemText(errno);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        reason = NotAFile(info.st_mode);
        return {};
    }
    ReadDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file || ::fstat(file.fd(), &info) != 0) {
        reason = SystemText(errno);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        reason = NotAFile(info.st_mode);
        return {};
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        reason = TooLarge(maxBytes);
        return {};
    }
    // A regular file never blocks; its readers get a plain descriptor.
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags >= 0)
        ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK);
    reason.clear();
    return file;
}

ReadDescriptor OpenRegularFileOrThrow(const std::string& path, std::uint64_t maxBytes) {
    std::string reason;
    ReadDescriptor file = OpenRegularFile(path, reason, maxBytes);
    if (!file)
        throw Error("Cannot open file " + Quoted(path) + ". " + reason);
    return file;
}

std::string ReadWholeFile(const std::string& path, std::uint64_t maxBytes) {
    const ReadDescriptor file = OpenRegularFileOrThrow(path, maxBytes);
    struct stat info {};
    std::string bytes;
    if (::fstat(file.fd(), &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Error("Cannot open file " + Quoted(path) + ". " + SystemText(errno));
        if (got == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<std::uint64_t>(got) > maxBytes - bytes.size())
            throw Error("Cannot open file " + Quoted(path) + ". " + TooLarge(maxBytes));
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
    if (const std::string reason = CopyReplacing(from, to); !reason.empty())
        throw Error("Cannot copy " + Quoted(from) + " to " + Quoted(to) + ". " + reason);
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
    return CopyReplacing(from, to).empty();
}

void MoveFileOrThrow(const std::string& from, const std::string& to) {
    std::string reason;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        reason = errno == EXDEV ? CopyReplacing(from, to) : SystemText(errno);
        if (reason.empty() && ::unlink(from.c_str()) != 0)
            reason = SystemText(errno);
    }
    if (!reason.empty())
        throw Error("Cannot move " + Quoted(from) + " to " + Quoted(to) + ". " + reason);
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
