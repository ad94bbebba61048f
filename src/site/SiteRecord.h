// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace leafsmith {

// A short fingerprint of a file's bytes (64-bit FNV-1a as 16 hex digits): enough to tell whether a file
// is still the one a build wrote.
[[nodiscard]] std::string ContentHash(const std::string& bytes);

// What a build wrote into its output folder (SiteFiles::kRecord): every name with the fingerprint of its
// bytes. The next build removes files that the record names, that it no longer makes and whose bytes are
// still those recorded, and nothing else.
class SiteRecord {
public:
    void Add(const std::string& name, const std::string& hash);
    void Merge(const SiteRecord& other);
    [[nodiscard]] bool Names(const std::string& name) const { return m_files.count(name) != 0; }
    [[nodiscard]] bool Holds(const std::string& name, const std::string& hash) const;
    [[nodiscard]] std::vector<std::string> AllNames() const;
    [[nodiscard]] bool Empty() const { return m_files.empty(); }

    // The file's text: a first line, then one line per name and fingerprint, names in their URL form.
    [[nodiscard]] std::string Text() const;
    // Reads Text(); false, with nothing read, when the text is not a record or names a file outside the
    // output folder or its images folder.
    [[nodiscard]] static bool Parse(const std::string& text, SiteRecord& record);

private:
    std::map<std::string, std::set<std::string>> m_files;
};

} // namespace leafsmith
