// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "site/SiteFiles.h"
#include "site/SiteRecord.h"

#include <string>
#include <vector>

namespace leafsmith {

// Puts a build's files into the output folder together. Each file is first written whole into a staging
// folder beside the site (SiteFiles::kStaging), unless the site holds those bytes already; a build that
// fails or stops meanwhile leaves the site as it was. Commit then moves the staged files into place,
// removes what the last build wrote and this one no longer makes, and records what this build wrote.
class SitePublisher {
public:
    // Removes what a killed build left (the staging folder, ".~new" files of the site's names) and reads
    // the last build's record. Throws Error when the staging folder cannot be made.
    explicit SitePublisher(SiteFiles files);
    ~SitePublisher(); // the staging folder goes, with whatever is still in it
    SitePublisher(const SitePublisher&) = delete;
    SitePublisher& operator=(const SitePublisher&) = delete;

    // The file `name` of the site with these bytes. Throws Error naming the site's file, and saying
    // that the site is as it was, when it cannot be staged.
    void Add(const std::string& name, const std::string& bytes);
    // The file `name` with the bytes of the file at path (in the build's work folder).
    void AddFile(const std::string& name, const std::string& path);
    // Add, unless the folder holds a file of that name that the last build did not write as it is now (the
    // user's own): then nothing is added and the result is false.
    [[nodiscard]] bool AddUnlessUsers(const std::string& name, const std::string& bytes);

    // When the file `name` changed last as it will be once committed, as a W3C date and time in UTC.
    [[nodiscard]] std::string LastChange(const std::string& name) const;

    // Moves the staged files into place in the order they were added. A failure throws Error saying
    // which files are new and which are as the last build left them. Returns the warnings: files of the
    // last build that could not be removed or that changed since, a record that could not be read or written.
    [[nodiscard]] std::vector<std::string> Commit();

private:
    struct Entry {
        std::string name;
        bool staged; // false: the site holds these bytes already
    };
    [[nodiscard]] std::string Staged(const std::string& name) const;
    [[nodiscard]] std::string StateAfterFailureAt(std::size_t entry) const;
    void RemoveLeftovers();
    void RemoveWhatIsNoLongerMade();
    // Writes the record unless the folder holds it as it is.
    void WriteRecord(const SiteRecord& record);

    SiteFiles m_files;
    SiteRecord m_earlier;
    std::string m_earlierText; // the record file's bytes as the folder holds them
    SiteRecord m_record;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_warnings;
};

} // namespace leafsmith
