/*
 * Moves an HTML fragment that the office stored in a staging folder to its final place, and
 * gathers its pictures into a sibling "<stem>_files" folder. PlaceStagedFragment lists the staging
 * folder, then lets RewritePictureReferences walk the HTML and hand each src, background or url()
 * value to a callback. The callback moves staged files, copies the local files that LinkedFile
 * finds, and returns the new reference, or nothing to keep the old one. Files the HTML never names
 * are moved afterwards, and the staged HTML file is removed last.
 */
#include "convert/libreoffice/HtmlPictures.h"

#include "common/Error.h"
#include "common/Files.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

// Compares word with text from at, lowering only the text byte by byte, so word must be given in
// lower case. It is false when fewer than word.size() bytes remain.
bool StartsWithIgnoreCase(const std::string& text, std::size_t at, const std::string& word) {
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// The end of a value that starts at `at`: the closing quote when quoted, else the first of `stops`.
std::size_t ValueEnd(const std::string& html, std::size_t at, char quote, const char* stops) {
    const std::size_t end = quote != 0 ? html.find(quote, at) : html.find_first_of(stops, at);
    // With no closing quote and no stop character, the value runs to the end of the text.
    return end == std::string::npos ? html.size() : end;
}

// Renames where it can. If the rename fails it copies over any existing target, throws Error only
// when that copy fails, and then removes the source, ignoring any error.
void MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error)
        return;
    // Another file system: copy, then remove the original.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error)
        throw Error("Cannot create file \"" + to.string() + "\". " + error.message());
    fs::remove(from, error);
}

} // namespace

// Scans byte by byte. At each position it tries the attribute names, which must follow whitespace,
// then url(, and otherwise copies the byte. For ` src="a.png">` the value a.png goes to replace,
// and the replacement, or a.png when replace returns nothing, is written in its place. Scanning
// then resumes at the closing quote, which is copied as an ordinary byte.
std::string
RewritePictureReferences(const std::string& html,
                         const std::function<std::optional<std::string>(const std::string&)>& replace) {
    std::string result;
    result.reserve(html.size() + 64);
    std::size_t i = 0;
    while (i < html.size()) {
        std::size_t valueStart = std::string::npos;
        std::size_t valueEnd = 0;
        // Requiring whitespace before the name keeps, for example, data-src= from matching.
        const bool attributeBoundary = i > 0 && std::isspace(static_cast<unsigned char>(html[i - 1]));
        for (const char* attribute : {"src=", "background="}) {
            if (attributeBoundary && StartsWithIgnoreCase(html, i, attribute)) {
                std::size_t at = i + std::char_traits<char>::length(attribute);
                // A quoted value ends only at its matching quote; an unquoted one ends at
                // whitespace or >.
                const char quote = at < html.size() && (html[at] == '"' || html[at] == '\'') ? html[at] : 0;
                at += quote != 0 ? 1 : 0;
                valueStart = at;
                valueEnd = ValueEnd(html, at, quote, " \t\r\n>");
            }
        }
        // url( needs no boundary and, unquoted, ends at ")": url(pic.png) gives pic.png.
        if (valueStart == std::string::npos && StartsWithIgnoreCase(html, i, "url(")) {
            std::size_t at = i + 4;
            const char quote = at < html.size() && (html[at] == '"' || html[at] == '\'') ? html[at] : 0;
            at += quote != 0 ? 1 : 0;
            valueStart = at;
            valueEnd = ValueEnd(html, at, quote, ")");
        }
        if (valueStart == std::string::npos) {
            result += html[i++];
            continue;
        }
        result.append(html, i, valueStart - i);
        const std::string value = html.substr(valueStart, valueEnd - valueStart);
        result += replace(value).value_or(value);
        i = valueEnd;
    }
    return result;
}

// The local file a linked reference names, resolved from the staging folder; empty for anything else.
fs::path LinkedFile(const std::string& value, const fs::path& stagingFolder) {
    std::string path = value;
    if (path.rfind("file://", 0) == 0)
        path = path.substr(7);
    else if (path.find(':') != std::string::npos || path.empty() || path[0] == '#')
        return {};
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A percent escape is decoded only where two hex digits follow: my%20pic.png becomes "my
        // pic.png", and a lone % stays as it is.
        if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
            decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    // Relative values are resolved against the staging folder, and only an existing regular file
    // counts.
    const fs::path file = fs::path(decoded).is_absolute() ? fs::path(decoded) : stagingFolder / decoded;
    std::error_code ignored;
    return fs::is_regular_file(file, ignored) ? file.lexically_normal() : fs::path();
}

void PlaceStagedFragment(const std::string& stagedHtmlPath, const std::string& fragmentPath) {
    const fs::path staged(stagedHtmlPath);
    const fs::path fragment(fragmentPath);
    // For fragmentPath "/out/3.htm" the pictures go to "/out/3_files" and the references read
    // "3_files/<name>".
    const std::string folderName = fragment.stem().string() + "_files";
    const fs::path pictures = fragment.parent_path() / folderName;
    std::set<std::string> stagedNames;
    for (const fs::directory_entry& entry : fs::directory_iterator(staged.parent_path()))
        if (entry.path().filename() != staged.filename())
            stagedNames.insert(entry.path().filename().string());

    // The pictures folder is created only when a file first goes into it, so a fragment without
    // pictures gets no folder.
    const auto ensureFolder = [&] {
        if (!CreateFolders(pictures.string()))
            throw Error("Cannot create folder \"" + pictures.string() + "\".");
    };
    // used starts with the staged names, so a copied linked file never takes the name of a staged
    // one: a second pic.png becomes pic-1.png, then pic-2.png.
    std::set<std::string> used = stagedNames;
    const std::string html = RewritePictureReferences(
        ReadWholeFile(stagedHtmlPath), [&](const std::string& value) -> std::optional<std::string> {
            // A staged file is moved on its first reference and dropped from stagedNames, so the
            // loop below moves only files that no reference named.
            if (stagedNames.count(value) != 0) {
                ensureFolder();
                MoveFile(staged.parent_path() / value, pictures / value);
                stagedNames.erase(value);
                return folderName + "/" + value;
            }
            if (value.rfind(folderName + "/", 0) == 0)
                return std::nullopt; // already moved for an earlier reference
            const fs::path linked = LinkedFile(value, staged.parent_path());
            if (linked.empty())
                return std::nullopt;
            std::string name = linked.filename().string();
            for (int n = 1; used.count(name) != 0; ++n)
                name = linked.stem().string() + "-" + std::to_string(n) + linked.extension().string();
            used.insert(name);
            ensureFolder();
            std::error_code error;
            fs::copy_file(linked, pictures / name, fs::copy_options::overwrite_existing, error);
            // A failed copy leaves the reference as it was.
            return error ? std::nullopt : std::optional<std::string>(folderName + "/" + name);
        });
    for (const std::string& name : stagedNames) { // written but not referenced: kept all the same
        ensureFolder();
        MoveFile(staged.parent_path() / name, pictures / name);
    }
    // The fragment is written before the staged HTML is removed, so the text is never lost between
    // the two steps.
    WriteWholeFile(fragmentPath, html);
    std::error_code ignored;
    fs::remove(staged, ignored);
}

} // namespace leafsmith::office
