// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TempFolder.h"

#include <string>

namespace leafsmith::test {

// A small tmpfs (64 KiB unless told) mounted on a fresh folder for as long as it lives, to fill a disk
// for real; mounting needs root. Tests skip, saying reason(), where it cannot be mounted.
class SmallDisk {
public:
    explicit SmallDisk(const char* size = "64k");
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    [[nodiscard]] const std::string& reason() const { return m_reason; }
    [[nodiscard]] std::string path() const { return m_folder.file("disk"); }
    [[nodiscard]] std::string file(const std::string& name) const { return path() + "/" + name; }

private:
    TempFolder m_folder;
    bool m_mounted = false;
    std::string m_reason;
};

} // namespace leafsmith::test
