// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace leafsmith::test {

// Sees every opening of a file in a folder (and of the folder itself) while it lives, by any process.
class FileWatch {
public:
    explicit FileWatch(const std::string& folder);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    [[nodiscard]] bool watching() const { return m_watch >= 0; }
    // Names opened since the last call ("." for the folder itself).
    [[nodiscard]] std::vector<std::string> Opened();

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace leafsmith::test
