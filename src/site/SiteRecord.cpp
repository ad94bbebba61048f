// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SiteRecord.h"

#include "common/Text.h"
#include "site/SiteFiles.h"

#include <cstdint>

namespace leafsmith {
namespace {

// Parse refuses any text whose first line is not exactly this one, so a file that Text() did not
// write is never read as a record.
constexpr const char* kFirstLine = "Leafsmith site record 1";

// A name the site may write: a file of the output folder or of its images folder, nothing that climbs.
bool IsSiteName(const std::string& name) {
    // Strips a leading "images/" once; what remains must be a single name. "images/a.png" leaves
    // "a.png" and passes, "images/sub/a.png" leaves "sub/a.png" and fails on the slash, "images/"
    // leaves "" and fails, and "../x" fails on its slash. The record's and the staging folder's
    // own names are refused as whole names.
    const std::string images = std::string(SiteFiles::kImages) + "/";
    const std::string file = name.compare(0, images.size(), images) == 0 ? name.substr(images.size()) : name;
    return !file.empty() && file != "." && file != ".." && file.find('/') == std::string::npos &&
           file.find('\0') == std::string::npos && name != SiteFiles::kRecord && name != SiteFiles::kStaging;
}

// Exactly 16 lower-case hex digits, the form ContentHash writes; upper-case digits fail.
bool IsHash(const std::string& text) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

std::string ContentHash(const std::string& bytes) {
    // Each byte is XORed in and then multiplied, the FNV-1a order. The unsigned char cast keeps
    // bytes above 0x7F from being sign-extended into the high bits.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    // Fills digits from the last one back, four bits each, so the text always has 16 digits with
    // leading zeros kept: a hash of 0x1f gives "000000000000001f".
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = "0123456789abcdef"[hash & 15];
    return text;
}

// A name maps to a set, so one name can hold several fingerprints, and adding a pair that is
// already there changes nothing.
void SiteRecord::Add(const std::string& name, const std::string& hash) {
    m_files[name].insert(hash);
}

void SiteRecord::Merge(const SiteRecord& other) {
    // A per-name union: a name in both records ends up with the fingerprints of both.
    for (const auto& [name, hashes] : other.m_files)
        m_files[name].insert(hashes.begin(), hashes.end());
}

bool SiteRecord::Holds(const std::string& name, const std::string& hash) const {
    const auto found = m_files.find(name);
    // True only for that exact pair; a recorded name with another fingerprint gives false.
    return found != m_files.end() && found->second.count(hash) != 0;
}

// Names come in the map's sorted order, each once, however many fingerprints it holds.
std::vector<std::string> SiteRecord::AllNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_files)
        names.push_back(entry.first);
    return names;
}

std::string SiteRecord::Text() const {
    std::vector<std::string> lines = {kFirstLine};
    // One line per name and fingerprint pair, ordered by name and then by hash. Names go out in
    // URL form, which Parse undoes with PercentDecoded.
    for (const auto& [name, hashes] : m_files)
        for (const std::string& hash : hashes)
            lines.push_back(hash + " " + SiteFiles::Url(name));
    return JoinLines(lines);
}

// Builds into a local record and moves it into `record` only at the end, so on false the caller's
// record is left untouched. A text with only the first line gives an empty record and true.
bool SiteRecord::Parse(const std::string& text, SiteRecord& record) {
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || lines[0] != kFirstLine)
        return false;
    SiteRecord read;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Only the first blank splits a line; any later blanks stay part of the encoded name.
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || !IsHash(line.substr(0, blank)))
            return false;
        const std::string name = PercentDecoded(line.substr(blank + 1));
        if (!IsSiteName(name))
            return false;
        read.Add(name, line.substr(0, blank));
    }
    record = std::move(read);
    return true;
}

} // namespace leafsmith
