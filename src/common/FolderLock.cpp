// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FolderLock.h"

#include "common/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace leafsmith {

FolderLock::FolderLock(const std::string& folder) : m_folder(folder) {
    // Every lock opens its own descriptor: flock() locks belong to the open file description, so two
    // locks of one process conflict as two processes do. O_CLOEXEC keeps started programs from holding it.
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        throw Error("Cannot open folder \"" + folder + "\". " + std::strerror(errno));
    int result;
    do
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0 && errno == EWOULDBLOCK) {
        release();
        throw Error("Another build is already writing into \"" + folder + "\". Wait until it has finished.");
    }
}

FolderLock::~FolderLock() {
    release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_fd(std::exchange(other.m_fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        m_folder = std::move(other.m_folder);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void FolderLock::release() noexcept {
    // Closing the last descriptor of the open file description drops the lock.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace leafsmith
