// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectFile.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"
#include "project/ColorText.h"
#include "project/TextEncoding.h"

#include <filesystem>
#include <vector>

namespace leafsmith {
namespace {

// This byte stands for each half of a CR LF pair in a memo line, so a memo of several lines fits
// on one line of the file.
constexpr char kMarker = static_cast<char>(144);

// Replaces every pair (a, b) by (x, y), scanning once so that no byte takes part in two pairs.
std::string ReplacePairs(std::string text, char a, char b, char x, char y) {
    // The scan runs from the left. Three markers in a row give CR LF followed by the lone third
    // marker, and four markers give two CR LF pairs.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == a && text[i + 1] == b) {
            text[i] = x;
            text[++i] = y;
        }
    }
    return text;
}

// Lone CR and LF become CR LF: the file keeps every line break of a memo text, whatever its form.
std::string NormaliseLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR directly followed by LF counts as one break, while LF then CR counts as two, so
        // "\n\r" becomes "\r\n\r\n".
        if (text[i] == '\r' || text[i] == '\n') {
            result += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

[[noreturn]] void IndexOutOfBounds(std::size_t index) {
    throw Error("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace

// The input is expected to be normalised already by NormaliseLineBreaks, as SaveProject passes it;
// a lone CR or LF would pass through unchanged.
std::string EncodeLineBreaks(const std::string& text) {
    return ReplacePairs(text, '\r', '\n', kMarker, kMarker);
}

std::string DecodeLineBreaks(const std::string& text) {
    // Whole UTF-8 characters are copied as they are: byte 144 inside one (as in "Đ" or many CJK
    // characters) is part of the character, not a marker.
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // When Utf8SequenceLength reports a sequence at i, that sequence is copied whole;
        // otherwise the byte is examined on its own.
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length > 0) {
            result.append(text, i, length);
            i += length;
        } else if (text[i] == kMarker && i + 1 < text.size() && text[i + 1] == kMarker) {
            result += "\r\n";
            i += 2;
        } else {
            result += text[i++];
        }
    }
    return result;
}

void SaveProject(const ProjectSettings& s, const std::string& path) {
    // The file holds the version line, then one line per entry of ProjectFields in that order, and
    // finally the site address, but only when it is set.
    std::vector<std::string> lines = {kProjectVersionLine};
    for (const ProjectField& field : ProjectFields()) {
        switch (field.kind) {
        case FieldKind::Template:
            // The index is written as its low byte's unsigned value, so the number on this line is
            // always 0 to 255.
            lines.push_back(
                std::to_string(static_cast<unsigned>(static_cast<std::uint8_t>(s.TemplateIndex))));
            break;
        case FieldKind::Text:
            lines.push_back(s.*field.text);
            break;
        case FieldKind::Memo:
            lines.push_back(EncodeLineBreaks(NormaliseLineBreaks(s.*field.text)));
            break;
        case FieldKind::Color:
        case FieldKind::AdColor:
            lines.push_back(ColorToText(s.*field.color));
            break;
        }
    }
    if (!s.SiteAddress.empty())
        lines.push_back(s.SiteAddress);
    // The file is written atomically through WriteFileAtomically.
    WriteFileAtomically(path, JoinLines(lines));
}

bool LoadProject(const std::string& path, ProjectSettings& settings) {
    const std::string bytes = ReadWholeFile(path);
    // This is decided once for the whole file. It selects both the memo decoding below and whether
    // lines are converted from Windows-1252.
    const bool utf8 = IsUtf8WithMarkers(bytes);
    std::vector<std::string> lines = SplitLines(bytes);
    // An empty file fails with index 0, the same way a missing line would, rather than being
    // reported as a wrong version.
    if (lines.empty())
        IndexOutOfBounds(0);
    // A different version line is not an error: the caller gets false, and settings is left
    // untouched.
    if (!EqualsIgnoreAsciiCase(lines[0], kProjectVersionLine))
        return false;
    if (!utf8) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Line i holds field i - 1. The version line and any lines past the fields are never
            // treated as memos.
            if (i > 0 && i <= ProjectFields().size() && ProjectFields()[i - 1].kind == FieldKind::Memo)
                lines[i] = ReplacePairs(lines[i], kMarker, kMarker, '\r', '\n');
            lines[i] = Windows1252ToUtf8(lines[i]);
        }
    }

    // Applied to a copy in file order, so the first bad line is the one reported and a failure
    // changes nothing.
    ProjectSettings s = settings;
    for (std::size_t index = 1; index <= ProjectFields().size(); ++index) {
        // A file that ends before all the fields, for example one holding only the version line,
        // throws "List index out of bounds (1)".
        if (index >= lines.size())
            IndexOutOfBounds(index);
        const std::string& line = lines[index];
        const ProjectField& field = ProjectFields()[index - 1];
        switch (field.kind) {
        case FieldKind::Template:
            SetTemplateIndex(s, ParseInteger(line));
            break;
        case FieldKind::Text:
            s.*field.text = line;
            break;
        case FieldKind::Memo:
            // Memo lines of a legacy file already had their markers replaced during the conversion
            // loop above.
            s.*field.text = utf8 ? DecodeLineBreaks(line) : line;
            break;
        case FieldKind::Color:
            s.*field.color = TextToColor(line);
            break;
        case FieldKind::AdColor:
            SetAdColor(s.*field.color, s.*field.text, TextToColor(line));
            break;
        }
    }
    const std::size_t siteAddressLine = ProjectFields().size() + 1;
    // The site address line is optional, and any lines after it are ignored.
    s.SiteAddress = siteAddressLine < lines.size() ? lines[siteAddressLine] : std::string();
    settings = s;
    return true;
}

} // namespace leafsmith

namespace leafsmith {

// Each relative path is made absolute against the project file's folder. When projectPath is
// itself relative, fs::absolute resolves that folder from the current directory.
void ResolveProjectPaths(ProjectSettings& settings, const std::string& projectPath) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute(projectPath).parent_path();
    for (std::string* path : {&settings.DocumentPath, &settings.OutputFolder, &settings.HeaderImagePath,
                              &settings.FooterImagePath, &settings.BackgroundImagePath}) {
        // For example, project "/p/a.prj" with "img/../b.png" gives "/p/b.png". Absolute paths are
        // left as they are.
        if (!path->empty() && fs::path(*path).is_relative())
            *path = (folder / *path).lexically_normal().string();
        // Trailing slashes are dropped, but a lone "/" is kept, and empty paths stay empty.
        while (path->size() > 1 && path->back() == '/')
            path->pop_back();
    }
}

} // namespace leafsmith
