// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// A build's private working folder: <root>/leafsmith-build-<pid>-XXXXXX made by mkdtemp (mode 0700),
// removed with everything in it when the object goes, on every path. Links inside are removed, never
// followed. The default root is the system's temporary folder.
class WorkFolder {
public:
    static constexpr const char* kPrefix = "leafsmith-build-";

    // Throws Error "Cannot create folder "<root>/leafsmith-build-<pid>-XXXXXX". <reason>".
    explicit WorkFolder(const std::string& root = TemporaryRoot());
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }
    // path() + "/" + name
    [[nodiscard]] std::string file(const std::string& name) const { return m_path + "/" + name; }

    // $TMPDIR when set, else /tmp.
    [[nodiscard]] static std::string TemporaryRoot();

    // Removes the folders "<prefix><pid>-..." under root (working folders unless told) that this user's
    // processes left when they died (a crash, a kill); folders of running processes stay. Returns how
    // many were removed.
    static int RemoveStale(const std::string& root = TemporaryRoot(), const std::string& prefix = kPrefix);

private:
    std::string m_path;
};

} // namespace leafsmith
