#include "convert/libreoffice/HtmlPictures.h"

#include "common/Error.h"
#include "common/Files.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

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
    return end == std::string::npos ? html.size() : end;
}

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

std::string RewritePictureReferences(const std::string& html, const std::set<std::string>& names,
                                     const std::string& folder) {
    std::string result;
    result.reserve(html.size() + 64);
    std::size_t i = 0;
    while (i < html.size()) {
        std::size_t valueStart = std::string::npos;
        std::size_t valueEnd = 0;
        const bool attributeBoundary = i > 0 && std::isspace(static_cast<unsigned char>(html[i - 1]));
        for (const char* attribute : {"src=", "background="}) {
            if (attributeBoundary && StartsWithIgnoreCase(html, i, attribute)) {
                std::size_t at = i + std::char_traits<char>::length(attribute);
                const char quote = at < html.size() && (html[at] == '"' || html[at] == '\'') ? html[at] : 0;
                at += quote != 0 ? 1 : 0;
                valueStart = at;
                valueEnd = ValueEnd(html, at, quote, " \t\r\n>");
            }
        }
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
        result += names.count(value) != 0 ? folder + "/" + value : value;
        i = valueEnd;
    }
    return result;
}

void PlaceStagedFragment(const std::string& stagedHtmlPath, const std::string& fragmentPath) {
    const fs::path staged(stagedHtmlPath);
    const fs::path fragment(fragmentPath);
    const std::string folderName = fragment.stem().string() + "_files";
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(staged.parent_path()))
        if (entry.path().filename() != staged.filename())
            names.insert(entry.path().filename().string());

    std::string html = ReadWholeFile(stagedHtmlPath);
    if (!names.empty()) {
        const fs::path pictures = fragment.parent_path() / folderName;
        if (!CreateFolders(pictures.string()))
            throw Error("Cannot create folder \"" + pictures.string() + "\".");
        for (const std::string& name : names)
            MoveFile(staged.parent_path() / name, pictures / name);
        html = RewritePictureReferences(html, names, folderName);
    }
    WriteWholeFile(fragmentPath, html);
    std::error_code ignored;
    fs::remove(staged, ignored);
}

} // namespace leafsmith::office
