// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace leafsmith::test {

TempFolder::TempFolder() {
    // mkdtemp replaces the XXXXXX in this buffer in place and creates the folder with owner-only
    // access.
    std::string pattern = (std::filesystem::temp_directory_path() / "leafsmith-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Owner access is restored first, so remove_all can enter the folder even if a test withdrew
    // it. Errors are ignored so the destructor never throws.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace leafsmith::test
