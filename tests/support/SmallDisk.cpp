// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SmallDisk.h"

#include "common/Files.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace leafsmith::test {

SmallDisk::SmallDisk(const char* size) {
    // The mount point lies inside m_folder, so it is removed with it.
    CreateFoldersOrThrow(path());
    const std::string options = std::string("size=") + size;
    // On failure, such as not running as root, the errno text is kept for reason().
    if (::mount("tmpfs", path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
        m_mounted = true;
    else
        m_reason = std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    // A detached unmount works even while files are open. It runs before m_folder's destructor
    // removes the folder.
    if (m_mounted)
        ::umount2(path().c_str(), MNT_DETACH);
}

} // namespace leafsmith::test
