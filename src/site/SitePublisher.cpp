// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SitePublisher.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// A name is a picture's when it starts with "images/"; the style sheet, which lies there too,
// counts as one.
bool IsImage(const std::string& name) {
    const std::string images = std::string(SiteFiles::kImages) + "/";
    return name.compare(0, images.size(), images) == 0;
}

// A picture the document's pictures are named like: digits, then an extension.
bool IsNumberedPicture(const std::string& fileName) {
    // "12.png" and "12" match; "12.PNG" (upper case), "12.tar.gz" (a second dot) and "a1.png" do
    // not.
    const std::size_t dot = fileName.find('.');
    const std::string number = fileName.substr(0, dot);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
           (dot == std::string::npos ||
            fileName.find_first_not_of("abcdefghijklmnopqrstuvwxyz", dot + 1) == std::string::npos);
}

// The message of a failure on `from`, naming `to` instead.
std::string Retargeted(std::string message, const std::string& from, const std::string& to) {
    // Only the first quoted occurrence is replaced; the length covers the path and its two quotes.
    const std::size_t at = message.find(Quoted(from));
    if (at != std::string::npos)
        message.replace(at, from.size() + 2, Quoted(to));
    return message;
}

bool HoldsBytes(const std::string& path, const struct stat& info, const std::string& bytes) {
    // A size differing from the expected bytes settles the question without reading the file; a
    // read that fails counts as different.
    if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) != bytes.size())
        return false;
    try {
        return ReadWholeFile(path) == bytes;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

SitePublisher::SitePublisher(SiteFiles files) : m_files(std::move(files)) {
    const std::string record = m_files.PathOf(SiteFiles::kRecord);
    struct stat info {};
    // lstat does not follow links, so a symbolic link or anything else that is not a regular file
    // at the record's name is reported as unreadable instead of being read.
    if (::lstat(record.c_str(), &info) == 0) {
        bool read = false;
        try {
            m_earlierText = S_ISREG(info.st_mode) ? ReadWholeFile(record) : std::string();
            read = S_ISREG(info.st_mode) && SiteRecord::Parse(m_earlierText, m_earlier);
        } catch (const Error&) {
        }
        if (!read)
            m_warnings.push_back("The record " + Quoted(record) +
                                 " of the earlier build could not be read: nothing the earlier build wrote "
                                 "was removed.");
    }
    // Leftovers are removed before the staging folder is created, so a stale staging folder of a
    // killed build is cleared first.
    RemoveLeftovers();
    try {
        CreateFoldersOrThrow(m_files.StagingFolder());
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + ". The site in " + Quoted(m_files.Folder()) +
                    " was left as it was.");
    }
}

// After a full Commit the moved files are no longer in staging; after a failure or without Commit,
// whatever is still staged is deleted here.
SitePublisher::~SitePublisher() {
    std::error_code ignored;
    fs::remove_all(m_files.StagingFolder(), ignored);
}

std::string SitePublisher::Staged(const std::string& name) const {
    return m_files.StagingFolder() + "/" + name;
}

void SitePublisher::RemoveLeftovers() {
    std::error_code error;
    const fs::path staging = m_files.StagingFolder();
    // A staging folder is removed with its contents; any other kind of entry of that name is
    // unlinked, so a link is never followed.
    if (fs::is_directory(fs::symlink_status(staging, error)))
        fs::remove_all(staging, error);
    else
        ::unlink(staging.c_str());

    const std::string suffix = SiteFiles::kTemporarySuffix;
    for (const bool images : {false, true}) {
        const std::string folder = images ? m_files.PathOf(SiteFiles::kImages) : m_files.Folder();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            const std::string file = entry.path().filename().string();
            // Only files ending in the temporary suffix with something before it are considered;
            // directories are skipped.
            if (file.size() <= suffix.size() ||
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0 ||
                entry.is_directory(error))
                continue;
            const std::string base = file.substr(0, file.size() - suffix.size());
            const std::string name = images ? SiteFiles::ImageName(base) : base;
            // A temporary file is removed only when its base name is one the earlier build
            // recorded or one this site writes: S + "3.htm.~new" in the output folder or
            // "7.png.~new" in images goes, "notes.txt.~new" stays.
            const bool ours = m_earlier.Names(name) ||
                              (images ? name == SiteFiles::kStyleSheet || IsNumberedPicture(base)
                                      : m_files.PageNumberOf(base) >= 0 || base == SiteFiles::kSitemap ||
                                            base == SiteFiles::kRobots || base == SiteFiles::kRecord);
            if (ours)
                ::unlink(entry.path().c_str());
        }
    }
}

void SitePublisher::Add(const std::string& name, const std::string& bytes) {
    const std::string target = m_files.PathOf(name);
    const std::string unchanged = " The site in " + Quoted(m_files.Folder()) + " was left as it was.";
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    // A directory at the target fails before anything is recorded or staged.
    if (exists && S_ISDIR(info.st_mode))
        throw Error("Cannot create file " + Quoted(target) + ". " + std::strerror(EISDIR) + "." + unchanged);
    // Recorded even when unchanged, so that the file counts as made by this build and is not
    // removed as no longer made.
    m_record.Add(name, ContentHash(bytes));
    // A file already holding these bytes is not staged; Commit leaves it alone, and LastChange
    // keeps its time.
    if (exists && HoldsBytes(target, info, bytes)) {
        m_entries.push_back({name, false});
        return;
    }
    const std::string staged = Staged(name);
    try {
        // The staging images folder is made on demand, the first time a picture is added.
        if (IsImage(name))
            CreateFoldersOrThrow(m_files.StagingFolder() + "/" + SiteFiles::kImages);
        WriteWholeFile(staged, bytes);
    } catch (const Error& error) {
        // The error names the site's file rather than the staging copy.
        throw Error(Retargeted(error.what(), staged, target) + "." + unchanged);
    }
    m_entries.push_back({name, true});
}

void SitePublisher::AddFile(const std::string& name, const std::string& path) {
    Add(name, ReadWholeFile(path));
}

bool SitePublisher::AddUnlessUsers(const std::string& name, const std::string& bytes) {
    const std::string target = m_files.PathOf(name);
    struct stat info {};
    // Staging proceeds when nothing is there, when the file already holds these bytes, or when it
    // is a regular file still holding what the earlier build recorded; otherwise false is returned
    // and nothing is staged.
    if (::lstat(target.c_str(), &info) == 0 && !HoldsBytes(target, info, bytes)) {
        std::string now;
        try {
            now = S_ISREG(info.st_mode) ? ReadWholeFile(target) : std::string();
        } catch (const Error&) {
        }
        if (!S_ISREG(info.st_mode) || !m_earlier.Holds(name, ContentHash(now)))
            return false;
    }
    Add(name, bytes);
    return true;
}

std::string SitePublisher::LastChange(const std::string& name) const {
    bool staged = false;
    // The last entry for the name decides; an unknown name is looked up in the site itself.
    for (const Entry& entry : m_entries)
        if (entry.name == name)
            staged = entry.staged;
    const std::string path = staged ? Staged(name) : m_files.PathOf(name);
    struct stat info {};
    // When the file cannot be stat'ed, the current time stands in; the result is UTC to the second
    // with a "Z" suffix.
    std::time_t when = ::stat(path.c_str(), &info) == 0 ? info.st_mtime : std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The messages rely on the order RenderPages adds files: pictures and the style sheet, then the
// pages in order, then the search engine files.
std::string SitePublisher::StateAfterFailureAt(std::size_t entry) const {
    const std::string& name = m_entries[entry].name;
    const std::string site = " The site in " + Quoted(m_files.Folder()) + " is now partly from this build: ";
    const std::string again = " Build again to make it whole.";
    if (IsImage(name))
        return site + "some of its pictures are new, its pages are all those of the earlier build." + again;
    if (m_files.PageNumberOf(name) >= 0)
        return site + "its pictures and the pages before " + Quoted(name) + " are new, " + Quoted(name) +
               " and the pages after it are those of the earlier build, if it had them." + again;
    return site + "its pictures and pages are new, " + Quoted(name) + " is the earlier build's." + again;
}

std::vector<std::string> SitePublisher::Commit() {
    const std::string unchanged = ". The site in " + Quoted(m_files.Folder()) + " was left as it was.";
    // Every staged byte is on the disk before the first of them replaces a file of the site.
    const int staging = ::open(m_files.StagingFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // errno from a failed open, or from a failed syncfs, is kept before close can change it; any
    // failure stops before a file of the site is touched.
    const int synced = staging < 0 ? errno : ::syncfs(staging) == 0 ? 0 : errno;
    if (staging >= 0)
        ::close(staging);
    if (synced != 0)
        throw Error("Cannot write the site's files into " + Quoted(m_files.StagingFolder()) + ". " +
                    std::strerror(synced) + unchanged);
    // Named before they are moved, so that files of a build killed from here on are still known.
    SiteRecord both = m_earlier;
    // The record then names the files of both builds, so a later build can still clean up after a
    // kill in the middle of the moves.
    both.Merge(m_record);
    try {
        // The images folder must exist before pictures are moved into it.
        CreateFoldersOrThrow(m_files.PathOf(SiteFiles::kImages));
        WriteRecord(both);
    } catch (const Error& error) {
        throw Error(error.what() + unchanged);
    }
    // Moves follow the order of m_entries; a failed move stops the loop, and the files not yet
    // moved are deleted with the staging folder by the destructor.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].staged)
            continue;
        try {
            MoveFileOrThrow(Staged(m_entries[i].name), m_files.PathOf(m_entries[i].name));
        } catch (const Error& error) {
            throw Error(error.what() + std::string(".") + StateAfterFailureAt(i));
        }
    }
    // Removal comes only after every new file is in place, so a failed move never leaves the site
    // without a file that was there before.
    RemoveWhatIsNoLongerMade();
    try {
        // A failure here only warns: the site is complete, and the merged record still on disk
        // keeps every file named.
        WriteRecord(m_record);
    } catch (const Error& error) {
        m_warnings.push_back(error.what());
    }
    return m_warnings;
}

void SitePublisher::WriteRecord(const SiteRecord& record) {
    const std::string text = record.Text();
    // m_earlierText stands for the record on disk, so an unchanged record is not rewritten.
    if (text != m_earlierText)
        WriteFileAtomically(m_files.PathOf(SiteFiles::kRecord), text);
    m_earlierText = text;
}

void SitePublisher::RemoveWhatIsNoLongerMade() {
    for (const std::string& name : m_earlier.AllNames()) {
        if (m_record.Names(name))
            continue;
        const std::string path = m_files.PathOf(name);
        struct stat info {};
        // Only regular files are removed; missing names and links are skipped without a warning.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        std::string bytes;
        try {
            bytes = ReadWholeFile(path);
        } catch (const Error& error) {
            m_warnings.push_back(error.what());
            continue;
        }
        // A file is deleted only when its content still matches the hash the earlier build
        // recorded; one edited since is kept with a warning.
        if (!m_earlier.Holds(name, ContentHash(bytes)))
            m_warnings.push_back("Kept " + Quoted(path) +
                                 ": the earlier build wrote it and this one no longer makes it, but it has "
                                 "changed since.");
        else if (::unlink(path.c_str()) != 0)
            m_warnings.push_back("Cannot remove " + Quoted(path) +
                                 ", which the earlier build wrote and this one no longer makes. " +
                                 std::strerror(errno));
    }
}

} // namespace leafsmith
