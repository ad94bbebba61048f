// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/DocumentCheck.h"

#include "common/Text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace leafsmith::office {
namespace {

// The extension is lowercased first, so ".DOCX" matches. The list covers word-processor formats
// and ".pdf".
bool IsWordProcessorExtension(const std::string& path) {
    std::string extension = ExtensionOf(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* known : {".doc", ".docx", ".docm", ".dot", ".dotx", ".dotm", ".odt", ".ott", ".fodt",
                              ".rtf", ".wps", ".wpd", ".sxw", ".abw", ".pages", ".pdf"})
        if (extension == known)
            return true;
    return false;
}

} // namespace

// Only the first 64 KiB are read. An empty or unreadable file reads zero bytes and counts as text.
// Bytes from 0x80 up are allowed, so UTF-8 passes.
bool LooksLikeText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char buffer[65536];
    file.read(buffer, sizeof buffer);
    const std::streamsize count = file.gcount();
    for (std::streamsize i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(buffer[i]);
        const bool allowedControl = byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
                                    byte == '\r' || byte == 0x1A || byte == 0x1B;
        if ((byte < 0x20 && !allowedControl) || byte == 0x7F)
            return false;
    }
    return true;
}

// The checks run in order: first the filter's kind, then an empty file with a word-processor
// extension, then a text or HTML filter applied to a binary extension or to non-text bytes. For
// example, a damaged "report.docx" that opens as "Text (encoded)" is refused by its extension.
std::string CheckLoadedDocument(const std::string& path, const std::string& displayName,
                                const std::string& filterName, bool isTextDocument) {
    const std::string notADocument =
        "\"" + displayName +
        "\" is not a document that LibreOffice Writer can read, or it is damaged. "
        "Choose a .doc, .docx, .odt, .rtf, .html or .txt document";
    if (!isTextDocument)
        return notADocument + " (LibreOffice opened it as \"" + filterName +
               "\", which is not a text document).";
    std::error_code ignored;
    // When file_size fails, it reports a value other than 0 through the error_code overload, so a
    // missing file is not taken for an empty one.
    if (std::filesystem::file_size(path, ignored) == 0 && IsWordProcessorExtension(path))
        return notADocument + " (the file is empty)."; // the office opens it as a new, empty document
    // rfind(..., 0) tests for a prefix, so any filter name starting with "Text" or "HTML" counts
    // as plain text.
    const bool plainText = filterName.rfind("Text", 0) == 0 || filterName.rfind("HTML", 0) == 0;
    if (plainText && (IsWordProcessorExtension(path) || !LooksLikeText(path)))
        return notADocument + ".";
    return "";
}

} // namespace leafsmith::office
