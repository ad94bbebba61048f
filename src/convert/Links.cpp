// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Links.h"

#include "common/Text.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

// True for a leading letter followed by letters, digits, '+', '-' or '.' up to a colon, so
// "mailto:x" has a scheme. "a/b:c" has none because '/' comes first, and text without a colon has
// none either.
bool HasScheme(const std::string& value) {
    if (value.empty() || !std::isalpha(static_cast<unsigned char>(value[0])))
        return false;
    for (const char c : value) {
        if (c == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// A relative path as a link: the characters that would end or escape the path are percent-encoded; the
// page writer escapes the rest (spaces, bytes outside ASCII).
std::string AsLink(const fs::path& relative) {
    std::string link;
    for (const char c : relative.generic_string()) {
        if (c == '%')
            link += "%25";
        else if (c == '#')
            link += "%23";
        else if (c == '?')
            link += "%3F";
        else
            link += c;
    }
    // The folder itself comes out as "."; it is written "./" so that it still reads as a link to
    // that folder.
    return link == "." ? "./" : link;
}

} // namespace

// Paths are normalized once so that the lexical comparisons in Rewrite do not depend on "."
// segments or doubled separators.
LinkRewriter::LinkRewriter(const std::string& exportFolder, const std::string& documentFolder,
                           const std::string& workFolder, const std::string& workingCopy)
    : m_exportFolder(fs::path(exportFolder).lexically_normal().string()),
      m_documentFolder(fs::path(documentFolder).lexically_normal().string()),
      m_workFolder(fs::path(workFolder).lexically_normal().string()),
      m_workingCopy(fs::path(workingCopy).lexically_normal().string()) {}

std::string LinkRewriter::Rewrite(const std::string& value) const {
    std::size_t begin = 0;
    std::size_t end = value.size();
    // Surrounding blanks are ignored for the tests, but a value returned unchanged keeps them.
    while (begin < end && std::isspace(static_cast<unsigned char>(value[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(value[end - 1])))
        --end;
    const std::string link = value.substr(begin, end - begin);
    if (link.empty() || link[0] == '#')
        return value;
    // Any query or fragment is set aside and appended again after the rewritten path;
    // "img/a.png#x" keeps the suffix "#x".
    const std::size_t split = link.find_first_of("?#");
    std::string path = link.substr(0, split);
    const std::string suffix = split == std::string::npos ? std::string() : link.substr(split);
    bool relative = false;
    if (StartsWithIgnoringCase(path, "file://localhost/"))
        path = path.substr(16);
    else if (StartsWithIgnoringCase(path, "file:///"))
        path = path.substr(7);
    else if (HasScheme(link) || path.compare(0, 2, "//") == 0)
        return value; // elsewhere: on the web, another host, mail ...
    else
        relative = path.empty() || path[0] != '/';
    fs::path target = fs::path(PercentDecoded(path));
    if (relative)
        target = fs::path(m_exportFolder) / target;
    target = target.lexically_normal();
    // The relative path is empty when none exists and begins with ".." when target lies outside
    // the work folder. With work folder /w, the target /w/img/a.png gives img/a.png.
    if (const fs::path inWork = target.lexically_relative(m_workFolder);
        !inWork.empty() && *inWork.begin() != "..") {
        // Resolved against the working copy: the document's own folder as the office saw it.
        if (inWork == "." || target == fs::path(m_workingCopy))
            return suffix;
        return AsLink(inWork) + suffix;
    }
    // An absolute path outside the work folder stays as the document wrote it.
    if (!relative)
        return value;
    // A relative link outside the work folder is expressed from the document's folder instead.
    // With export folder /e, document folder /d and link ../d/p.html, the target /d/p.html gives
    // p.html.
    return AsLink(target.lexically_relative(m_documentFolder)) + suffix;
}

} // namespace leafsmith
