// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Pictures.h"

#include "common/Files.h"
#include "common/Text.h"
#include "convert/SafeSvg.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

// Prefix test at offset at. The offset must not exceed the text's size, since std::string::compare
// throws when it does, so callers check the length first, as the WEBP test does with 12.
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

// Lexically: both paths absolute and normal.
bool IsInside(const fs::path& file, const fs::path& folder) {
    // An empty folder contains nothing. lexically_relative gives "" when the roots differ, and a
    // path starting with ".." when file climbs out: /d/x/a.png against /d starts with "x", but
    // against /d/y it starts with "..".
    if (folder.empty())
        return false;
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// The path with every link that exists resolved.
fs::path RealPath(const fs::path& path) {
    // weakly_canonical resolves the part of the path that exists and keeps the rest; on any error
    // the path is used as given.
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    return error ? path : real;
}

std::string Normal(const std::string& folder) {
    // Made absolute against the current directory and normalised, so IsInside's lexical test
    // compares like with like; an empty folder stays empty and so contains nothing.
    return folder.empty() ? folder : fs::absolute(folder).lexically_normal().string();
}

std::string OutsideProblem(const std::string& path, const std::string& folder) {
    // Both sides are real paths, so a link inside the folder that points outside it is refused,
    // and a folder reached through a link still matches its own files.
    return IsInside(RealPath(path), RealPath(Normal(folder))) ? std::string()
                                                              : "it is outside the document's folder.";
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
    // The TIFF signatures hold a NUL, so they are compared with an explicit length of four instead
    // of through StartsWith, whose C-string prefix would stop at the NUL.
    if (b.compare(0, 4, "II*\0", 4) == 0)
        return ".tif";
    if (b.compare(0, 4, "MM\0*", 4) == 0)
        return ".tif";
    // SVG is text: an XML declaration, comments or a doctype may come before the <svg element.
    std::size_t i = 0;
    while (i < b.size() && std::isspace(static_cast<unsigned char>(b[i])))
        ++i;
    // A UTF-8 byte-order mark is only recognised after the leading blanks; an "<svg" must then
    // appear somewhere after it, and CleanSvg decides whether the text really is a drawing.
    if (StartsWith(b, "\xEF\xBB\xBF", i))
        i += 3;
    if ((StartsWith(b, "<?xml", i) || StartsWith(b, "<svg", i) || StartsWith(b, "<!--", i) ||
         StartsWith(b, "<!DOCTYPE svg", i)) &&
        b.find("<svg", i) != std::string::npos)
        return ".svg";
    return {};
}

std::string ReadPicture(const std::string& path, Picture& picture) {
    struct stat info {};
    // stat comes before any open, so a FIFO or device is refused by its mode rather than read;
    // stat follows links, so a link to a regular file passes.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? "there is no such file."
                   : "it cannot be read (" + std::string(std::strerror(errno)) + ").";
    if (!S_ISREG(info.st_mode))
        return "it is not a picture file.";
    std::string bytes, reason;
    if (!ReadRegularFile(path, bytes, reason))
        return "it cannot be read (" + reason + ").";
    picture.extension = PictureExtension(bytes);
    // CleanSvg returns "" for a drawing it refuses, which then counts as no picture.
    if (picture.extension == ".svg")
        bytes = CleanSvg(bytes);
    if (picture.extension.empty() || bytes.empty())
        return "it is not a picture file.";
    picture.bytes = std::move(bytes);
    return {};
}

std::string PicturePathOf(const std::string& reference, const std::string& baseFolder) {
    const std::string scheme = SchemeOf(reference);
    std::string path = reference;
    if (scheme == "file") {
        path = reference.substr(5);
        if (StartsWith(path, "//")) { // file://host/path: only the local host
            const std::size_t slash = path.find('/', 2);
            const std::string host =
                path.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            if (!host.empty() && host != "localhost")
                return {};
            path = slash == std::string::npos ? std::string() : path.substr(slash);
        }
    } else if (!scheme.empty()) {
        return {};
    }
    // Query and fragment are cut before decoding, so an escaped %23 stays part of the file name.
    path = PercentDecoded(path.substr(0, path.find_first_of("?#")));
    if (path.empty())
        return {};
    const fs::path file = fs::path(path).is_relative() ? fs::path(baseFolder) / path : fs::path(path);
    return file.lexically_normal().string();
}

std::string LinkedPictureProblem(const std::string& path, const std::string& documentFolder) {
    Picture picture;
    // The folder test runs first, so a file outside is never read; a file inside is read in full
    // only to check it, then dropped.
    const std::string outside = OutsideProblem(path, documentFolder);
    return outside.empty() ? ReadPicture(path, picture) : outside;
}

std::string ShownPicturePath(const std::string& path, const std::string& documentFolder) {
    const std::string folder = Normal(documentFolder);
    // Uses the lexical path, not the real one, so the name matches what the document wrote.
    return IsInside(path, folder) ? fs::path(path).lexically_relative(folder).string() : path;
}

PictureRelocator::PictureRelocator(PictureFolders folders) : m_folders(std::move(folders)) {
    // Normalised once here, because Resolve and Relocate compare paths lexically against these
    // folders.
    m_folders.exportFolder = Normal(m_folders.exportFolder);
    m_folders.copyFolder = Normal(m_folders.copyFolder);
    m_folders.documentFolder = Normal(m_folders.documentFolder);
}

PictureRelocator::Target PictureRelocator::Resolve(const std::string& value) const {
    // The office writes every link relative to the export, also those the document gave as absolute.
    fs::path file = PicturePathOf(value, m_folders.exportFolder);
    // A reference naming no file keeps the value itself as its shown name, so its warning is still
    // made once per value.
    if (file.empty())
        return {{}, value};
    // The export test must come first: the export folder lies inside the copy's folder, so testing
    // the copy first would map the export's own pictures to the document's folder.
    if (IsInside(file, m_folders.exportFolder))
        return {file.string(), value, true};
    // Beside the opened copy: a link the document wrote relative to its own folder.
    if (IsInside(file, m_folders.copyFolder))
        file = (fs::path(m_folders.documentFolder) / file.lexically_relative(m_folders.copyFolder))
                   .lexically_normal();
    // By here a file in the copy's folder has been moved to the same relative place in the
    // document's folder (copy /c, document /u/doc: /c/pics/a.png becomes /u/doc/pics/a.png), so
    // checks and warnings use the user's location.
    return {file.string(), ShownPicturePath(file.string(), m_folders.documentFolder)};
}

std::string PictureRelocator::Relocate(const std::string& raw) {
    // Blanks at both ends are trimmed for the tests and lookups, but every early return gives raw
    // back untouched.
    std::string value = raw;
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    std::size_t lead = 0;
    while (lead < value.size() && std::isspace(static_cast<unsigned char>(value[lead])))
        ++lead;
    value.erase(0, lead);
    // An empty value or a fragment such as "#x" points within the page and names no file.
    if (value.empty() || value[0] == '#')
        return raw;
    const std::string scheme = SchemeOf(value);
    if (!scheme.empty() && scheme != "file")
        return raw; // on the web (or inline): the browser fetches it, nothing is read here
    const Target target = Resolve(value);
    // A path already placed reuses its reference, so the counter and the images folder grow only
    // on a picture's first use.
    if (const auto placed = m_placed.find(target.path); !target.path.empty() && placed != m_placed.end())
        return placed->second;

    // The export's own pictures are checked against the export's folder: a link there leads nowhere else.
    const std::string& folder = target.exported ? m_folders.exportFolder : m_folders.documentFolder;
    Picture picture;
    std::string why = target.path.empty() ? "there is no such file." : OutsideProblem(target.path, folder);
    if (why.empty())
        why = ReadPicture(target.path, picture);
    if (!why.empty()) {
        // Warnings are keyed by the shown name, so a bad picture used many times is reported once.
        if (m_skipped.insert(target.shown).second)
            m_warnings.push_back("Skipped the picture \"" + target.shown + "\": " + why);
        return raw;
    }
    CreateFoldersOrThrow(m_folders.imagesFolder);
    // The counter advances only for pictures that reach this point, so skipped ones take no
    // number: the first placed is "0.png", the next "1.jpg".
    const std::string name = std::to_string(m_counter) + picture.extension;
    // Written anew, so the user's normal mode; the export's own file is ours and goes.
    WriteWholeFile(m_folders.imagesFolder + "/" + name, picture.bytes);
    // The export's own file is removed only after its copy has been written.
    if (target.exported)
        RemoveFile(target.path);
    ++m_counter;
    // The cache is keyed by the resolved path, so different spellings of one file share one copy.
    return m_placed[target.path] = "images/" + name;
}

} // namespace leafsmith
