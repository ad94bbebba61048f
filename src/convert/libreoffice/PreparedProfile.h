// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace leafsmith::office {

// The office profile kept in the user's cache folder ($XDG_CACHE_HOME/leafsmith/office, by default
// ~/.cache/leafsmith/office) so that an office need not set up a fresh one, which costs it a restart.
// One office at a time uses it, holding a lock; it is marked sound only after an office that used it
// ended cleanly, so a killed office leaves it unmarked, and the next use makes it anew.
class PreparedProfile {
public:
    // The profile for one office, or nullptr when another build holds it or the cache folder cannot be
    // used (the office then takes a fresh private profile). programFolder: the office that will use it.
    [[nodiscard]] static std::unique_ptr<PreparedProfile> Take(const std::string& programFolder);
    ~PreparedProfile(); // releases the lock
    PreparedProfile(const PreparedProfile&) = delete;
    PreparedProfile& operator=(const PreparedProfile&) = delete;

    // The folder to give the office as its profile.
    [[nodiscard]] const std::string& folder() const { return m_folder; }
    // True when the office found it set up; false when it was made anew for this use.
    [[nodiscard]] bool reused() const { return m_reused; }
    // The office that used it ended cleanly: the next office may use it as it is.
    void MarkSound() noexcept;

private:
    PreparedProfile(int lock, std::string folder, std::string mark, bool reused);

    int m_lock;
    std::string m_folder;
    std::string m_mark; // what the sound mark holds: our settings and the office that made it
    bool m_reused;
};

// The settings every profile of ours starts with (registrymodifications.xcu), for the office in
// programFolder.
[[nodiscard]] std::string ProfileSettings(const std::string& programFolder);

} // namespace leafsmith::office
