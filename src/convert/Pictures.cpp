// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Pictures.h"

#include "common/Files.h"
#include "common/Text.h"

#include <cctype>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

bool StartsWith(const std::string& text, const char* prefix, std::size_t at = 0) {
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// "http", "data", "file" ...; "" when the reference has no scheme.
std::string SchemeOf(const std::string& value) {
    if (value.empty() || !std::isalpha(static_cast<unsigned char>(value[0])))
        return {};
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == ':') {
            std::string scheme = value.substr(0, i);
            for (char& s : scheme)
                s = static_cast<char>(std::tolower(static_cast<unsigned char>(s)));
            return scheme;
        }
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return {};
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Up to 512 bytes of a regular file; nullopt-like false when it is not one or cannot be read. Never
// blocks on a pipe or device that a reference may name.
bool ReadHead(const std::string& path, std::string& head) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    char buffer[512];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got < 0)
        return false;
    head.assign(buffer, static_cast<std::size_t>(got));
    return true;
}

} // namespace

std::string PictureExtension(const std::string& b) {
    if (StartsWith(b, "\x89PNG\r\n\x1a\n"))
        return ".png";
    if (StartsWith(b, "\xFF\xD8\xFF"))
        return ".jpg";
    if (StartsWith(b, "GIF87a") || StartsWith(b, "GIF89a"))
        return ".gif";
    if (StartsWith(b, "BM") && b.size() >= 26)
        return ".bmp";
    if (StartsWith(b, "RIFF") && b.size() >= 12 && StartsWith(b, "WEBP", 8))
        return ".webp";
    if (b.compare(0, 4, "II*\0", 4) == 0)
        return ".tif";
    if (b.compare(0, 4, "MM\0*", 4) == 0)
        return ".tif";
    // SVG is text: an XML declaration, comments or a doctype may come before the <svg element.
    std::size_t i = 0;
    while (i < b.size() && std::isspace(static_cast<unsigned char>(b[i])))
        ++i;
    if (StartsWith(b, "\xEF\xBB\xBF", i))
        i += 3;
    if ((StartsWith(b, "<?xml", i) || StartsWith(b, "<svg", i) || StartsWith(b, "<!--", i) ||
         StartsWith(b, "<!DOCTYPE svg", i)) &&
        b.find("<svg", i) != std::string::npos)
        return ".svg";
    return {};
}

PictureRelocator::PictureRelocator(std::string exportFolder, std::string linkFolder, std::string imagesFolder)
    : m_exportFolder(fs::path(exportFolder).lexically_normal().string()),
      m_linkFolder(fs::path(linkFolder).lexically_normal().string()),
      m_imagesFolder(std::move(imagesFolder)) {}

std::string PictureRelocator::Resolve(const std::string& value) const {
    const std::string scheme = SchemeOf(value);
    std::string path;
    if (scheme == "file") {
        path = value.substr(5);
        if (StartsWith(path, "//")) { // file://host/path: only the local host
            const std::size_t slash = path.find('/', 2);
            const std::string host =
                path.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            if (!host.empty() && host != "localhost")
                return {};
            path = slash == std::string::npos ? std::string() : path.substr(slash);
        }
        path = PercentDecoded(path.substr(0, path.find_first_of("?#")));
        return path;
    }
    path = PercentDecoded(value.substr(0, value.find_first_of("?#")));
    if (path.empty())
        return {};
    if (path[0] == '/')
        return fs::path(path).lexically_normal().string();
    // The office writes links relative to the export; a picture of the export has been moved away once
    // placed. What names no file there is taken as the document wrote it, relative to its own folder.
    const fs::path exported = (fs::path(m_exportFolder) / path).lexically_normal();
    if (m_placed.count(exported.string()) || fs::exists(exported))
        return exported.string();
    return (fs::path(m_linkFolder) / path).lexically_normal().string();
}

std::string PictureRelocator::Relocate(const std::string& raw) {
    std::string value = raw;
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    std::size_t lead = 0;
    while (lead < value.size() && std::isspace(static_cast<unsigned char>(value[lead])))
        ++lead;
    value.erase(0, lead);
    if (value.empty() || value[0] == '#')
        return raw;
    const std::string scheme = SchemeOf(value);
    if (!scheme.empty() && scheme != "file")
        return raw; // on the web (or inline): the browser fetches it, nothing is read here
    const std::string path = Resolve(value);
    if (const auto placed = m_placed.find(path); !path.empty() && placed != m_placed.end())
        return placed->second;

    std::string head;
    const bool readable = !path.empty() && ReadHead(path, head);
    const std::string extension = readable ? PictureExtension(head) : std::string();
    if (extension.empty()) {
        if (m_skipped.insert(value).second)
            m_warnings.push_back("Skipped the picture \"" + value + "\": " +
                                 (readable ? "it is not a picture file." : "there is no such file."));
        return raw;
    }
    CreateFoldersOrThrow(m_imagesFolder);
    const std::string name = std::to_string(m_counter) + extension;
    const std::string target = m_imagesFolder + "/" + name;
    // The export's own files are ours to move; anything else is the user's and only copied.
    if (IsInside(fs::path(path), m_exportFolder))
        MoveFileOrThrow(path, target);
    else
        CopyFileOrThrow(path, target);
    ++m_counter;
    return m_placed[path] = "images/" + name;
}

} // namespace leafsmith
