// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace leafsmith {

// No size limit for OpenRegularFile and ReadWholeFile.
inline constexpr std::uint64_t kAnySize = UINT64_MAX;

// A descriptor open for reading, closed with the object; empty (fd() < 0) when opening failed.
class ReadDescriptor {
public:
    ReadDescriptor() = default;
    explicit ReadDescriptor(int fd) : m_fd(fd) {}
    ~ReadDescriptor();
    ReadDescriptor(ReadDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    ReadDescriptor& operator=(ReadDescriptor&& other) noexcept;
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;

    [[nodiscard]] int fd() const { return m_fd; }
    [[nodiscard]] explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Opens path to read only when it is a regular file of at most maxBytes: a folder, FIFO, device or socket
// is refused at once (stat before the open, O_NONBLOCK and fstat after it). On refusal the result is empty
// and reason follows "Cannot open file "<path>". " ("Is a named pipe, not a file", "File too large: ...").
[[nodiscard]] ReadDescriptor OpenRegularFile(const std::string& path, std::string& reason,
                                             std::uint64_t maxBytes = kAnySize);

// OpenRegularFile that throws Error "Cannot open file "<path>". <reason>" on refusal.
[[nodiscard]] ReadDescriptor OpenRegularFileOrThrow(const std::string& path,
                                                    std::uint64_t maxBytes = kAnySize);

// Whole-file I/O with the user-facing messages of the file layer: every failure names the file and
// gives the system's reason (strerror). Reads only a regular file of at most maxBytes (also when it
// grows while read); failure: "Cannot open file "<path>". <reason>" as OpenRegularFile gives it.
[[nodiscard]] std::string ReadWholeFile(const std::string& path, std::uint64_t maxBytes = kAnySize);

// Creates or replaces the file with one write. Failure to create: "Cannot create file "<path>".
// <reason>"; a failed or short write: "Cannot write file "<path>". <reason>".
void WriteWholeFile(const std::string& path, const std::string& bytes);

// As WriteWholeFile, through the temporary file path + ".~new" renamed over the target. On any failure
// (a full disk included) the previous target stays as it was and the temporary file is gone.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

[[nodiscard]] bool FileExists(const std::string& path);   // a file, not a folder
[[nodiscard]] bool FolderExists(const std::string& path); // a folder, not a file

// Copies a regular file over the target through a temporary file beside it, so a failed copy leaves the
// previous target as it was. Failure: "Cannot copy "<from>" to "<to>". <reason>" (reason as OpenRegularFile).
void CopyFileOrThrow(const std::string& from, const std::string& to);

// CopyFileOrThrow for callers that legitimately ignore a failed copy; false on any failure.
bool CopyFileReplacing(const std::string& from, const std::string& to);

// Renames, or copies and removes across file systems. Failure: "Cannot move "<from>" to "<to>".
// <reason>"; the source then stays where it was.
void MoveFileOrThrow(const std::string& from, const std::string& to);

// Creates the folder with its parents; an existing folder is fine.
// Failure: "Cannot create folder "<path>". <reason>".
void CreateFoldersOrThrow(const std::string& path);

// CreateFoldersOrThrow for callers that ignore the failure; false on failure.
bool CreateFolders(const std::string& path);

// Removes a file; false on failure.
bool RemoveFile(const std::string& path);

} // namespace leafsmith
