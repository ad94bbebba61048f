// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// An exclusive lock on an output folder for as long as a build writes into it. It is flock() on the
// folder itself, so nothing is written into the user's folder and the system drops the lock when the
// process dies; it is not inherited by programs the build starts. Two locks conflict also within one process.
class FolderLock {
public:
    // Takes the lock at once or throws Error: "Another build is already writing into "<folder>". Wait
    // until it has finished."; a folder that cannot be opened: "Cannot open folder "<folder>". <reason>".
    // On a file system without locks the lock holds nothing and the build goes ahead.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] const std::string& folder() const { return m_folder; }

private:
    void release() noexcept;

    std::string m_folder;
    int m_fd = -1;
};

} // namespace leafsmith
