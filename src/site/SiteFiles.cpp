// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SiteFiles.h"

#include "site/SplitDocument.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

// ASCII letters, digits and the listed punctuation stay as they are; the '\0' test is needed
// because strchr finds the terminator of its string and would report '\0' as listed.
bool KeptInUrls(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("-._~!$()*+,;@/", c) != nullptr);
}

} // namespace

SiteFiles::SiteFiles(std::string outputFolder, std::string mainKeyword, std::string siteAddress)
    : m_folder(std::move(outputFolder)), m_stem(PageStem(mainKeyword)), m_keyword(std::move(mainKeyword)),
      m_address(std::move(siteAddress)) {
    // An address without a final "/" gets one, so AddressOf can append a name directly.
    if (!m_address.empty() && m_address.back() != '/')
        m_address += '/';
}

SiteFiles::SiteFiles(const ProjectSettings& settings)
    : SiteFiles(settings.OutputFolder, settings.MainKeyword, settings.SiteAddress) {}

std::string SiteFiles::PageName(int n) const {
    return PageFileName(m_keyword, n);
}

// Page 0 is matched only by its own name; the others must be the stem, a decimal number and
// ".htm". With stem S, S + "12.htm" gives 12, S + "012.htm" and S + "0.htm" give -1 (leading
// zero), and S + ".htm" gives -1 (no digits).
int SiteFiles::PageNumberOf(const std::string& fileName) const {
    if (fileName == PageName(0))
        return 0;
    const std::size_t stem = m_stem.size();
    if (fileName.size() <= stem + 4 || fileName.compare(0, stem, m_stem) != 0 ||
        fileName.compare(fileName.size() - 4, 4, ".htm") != 0)
        return -1;
    const std::string number = fileName.substr(stem, fileName.size() - stem - 4);
    // Rejecting numbers with more digits than kMaxPages has keeps stoi from overflowing on a long
    // digit run; the final comparison catches values of the same length that are too big.
    if (number.find_first_not_of("0123456789") != std::string::npos || number[0] == '0' ||
        number.size() > std::to_string(kMaxPages).size())
        return -1;
    const int n = std::stoi(number);
    return n <= kMaxPages ? n : -1;
}

std::string SiteFiles::ImageName(const std::string& fileName) {
    return std::string(kImages) + "/" + fileName;
}

// Each byte outside KeptInUrls becomes "%" and two upper-case hex digits, high nibble first: a
// space (0x20) becomes "%20", and each byte of a multi-byte UTF-8 character is encoded on its own.
std::string SiteFiles::Url(const std::string& name) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string url;
    url.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeptInUrls(byte)) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

std::string SiteFiles::AddressOf(const std::string& name) const {
    return m_address.empty() ? std::string() : m_address + Url(name);
}

std::string SiteFiles::WhatLiesAt(const std::string& path) const {
    std::error_code error;
    // Both paths are resolved through the parts that exist, so a path reached through a symbolic
    // link or ".." still matches the site's folder.
    const fs::path file = fs::weakly_canonical(path, error);
    const fs::path folder = fs::weakly_canonical(m_folder, error);
    if (error || path.empty() || m_folder.empty())
        return {};
    if (file.parent_path() == folder / kImages)
        return "its pictures";
    // A path inside the staging folder has a relative form that does not start with "..", and a
    // path with no relation gives an empty result, so only files below staging match.
    const fs::path inStaging = file.lexically_relative(folder / kStaging);
    if (!inStaging.empty() && *inStaging.begin() != "..")
        return "the files it is writing";
    // From here on only files directly in the output folder can be the site's.
    if (file.parent_path() != folder)
        return {};
    const std::string name = file.filename().string();
    if (name == PageName(0))
        return "its first page";
    // Page 0 was matched just above, so only numbers from 1 count here.
    if (PageNumberOf(name) > 0)
        return "its pages";
    if (name == kRecord)
        return "its record of the files it wrote";
    if (HasAddress() && name == kSitemap)
        return "its site map for search engines";
    if (HasAddress() && name == kRobots)
        return "its robots file for search engines";
    return {};
}

} // namespace leafsmith
