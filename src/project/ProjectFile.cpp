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

constexpr char kMarker = static_cast<char>(144);

// Replaces every pair (a, b) by (x, y), scanning once so that no byte takes part in two pairs.
std::string ReplacePairs(std::string text, char a, char b, char x, char y) {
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

// A project file has 19 lines; no real one comes near this size.
constexpr std::uint64_t kMaxProjectBytes = 1 << 20;
constexpr std::size_t kProjectLines = 19;

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// The file holds `lines` lines, the first missing one has this index.
[[noreturn]] void IndexOutOfBounds(std::size_t lines, const std::string& path) {
    throw Error("List index out of bounds (" + std::to_string(lines) + "). " + Quoted(path) +
                " is not a Leafsmith project: it has " + std::to_string(lines) + " of the " +
                std::to_string(kProjectLines) + " lines a project file has.");
}

// Paths name files by their bytes: they are never re-read in another encoding.
bool IsPath(const ProjectField& field) {
    using S = ProjectSettings;
    for (std::string S::*path : {&S::HeaderImagePath, &S::FooterImagePath, &S::BackgroundImagePath,
                                 &S::DocumentPath, &S::OutputFolder})
        if (field.text == path)
            return true;
    return false;
}

// UTF-8 unless a line other than a path is not; a path's bytes say nothing about the file's encoding.
bool IsUtf8Project(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!(i > 0 && i <= ProjectFields().size() && IsPath(ProjectFields()[i - 1])) &&
            !IsUtf8WithMarkers(lines[i]))
            return false;
    return true;
}

// A number line that does not parse: the number's own message, then where and what was expected.
template <typename Parse>
auto NumberOnLine(Parse parse, const std::string& text, std::size_t index, const ProjectField& field,
                  const std::string& path) {
    try {
        return parse(text);
    } catch (const Error& error) {
        const std::string expected = field.kind == FieldKind::Template
                                         ? "the template number (0, 1, 2, or 255 for none)"
                                         : "a colour: a name such as clWhite or a number such as $00FFFFFF";
        throw Error(std::string(error.what()) + ". Line " + std::to_string(index + 1) + " of " +
                    Quoted(path) + " must hold " + expected + ".");
    }
}

} // namespace

std::string EncodeLineBreaks(const std::string& text) {
    return ReplacePairs(text, '\r', '\n', kMarker, kMarker);
}

std::string DecodeLineBreaks(const std::string& text) {
    // Whole UTF-8 characters are copied as they are: byte 144 inside one (as in "Đ" or many CJK
    // characters) is part of the character, not a marker.
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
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
    std::vector<std::string> lines = {kProjectVersionLine};
    for (const ProjectField& field : ProjectFields()) {
        switch (field.kind) {
        case FieldKind::Template:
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
    WriteFileAtomically(path, JoinLines(lines));
}

bool LoadProject(const std::string& path, ProjectSettings& settings) {
    const std::string bytes = ReadWholeFile(path, kMaxProjectBytes);
    std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty())
        IndexOutOfBounds(0, path);
    if (!EqualsIgnoreAsciiCase(lines[0], kProjectVersionLine))
        return false;
    const bool utf8 = IsUtf8Project(lines);
    if (!utf8) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const ProjectField* const field = i <= ProjectFields().size() ? &ProjectFields()[i - 1] : nullptr;
            if (field != nullptr && field->kind == FieldKind::Memo)
                lines[i] = ReplacePairs(lines[i], kMarker, kMarker, '\r', '\n');
            if (field == nullptr || !IsPath(*field))
                lines[i] = Windows1252ToUtf8(lines[i]);
        }
    }

    // Applied to a copy in file order, so the first bad line is the one reported and a failure
    // changes nothing.
    ProjectSettings s = settings;
    for (std::size_t index = 1; index <= ProjectFields().size(); ++index) {
        if (index >= lines.size())
            IndexOutOfBounds(index, path);
        const std::string& line = lines[index];
        const ProjectField& field = ProjectFields()[index - 1];
        switch (field.kind) {
        case FieldKind::Template:
            SetTemplateIndex(s, NumberOnLine(ParseInteger, line, index, field, path));
            break;
        case FieldKind::Text:
            s.*field.text = line;
            break;
        case FieldKind::Memo:
            s.*field.text = utf8 ? DecodeLineBreaks(line) : line;
            break;
        case FieldKind::Color:
            s.*field.color = NumberOnLine(TextToColor, line, index, field, path);
            break;
        case FieldKind::AdColor:
            SetAdColor(s.*field.color, s.*field.text, NumberOnLine(TextToColor, line, index, field, path));
            break;
        }
    }
    const std::size_t siteAddressLine = ProjectFields().size() + 1;
    s.SiteAddress = siteAddressLine < lines.size() ? lines[siteAddressLine] : std::string();
    settings = s;
    return true;
}

} // namespace leafsmith

namespace leafsmith {

const std::array<ProjectPath, 5>& ProjectPaths() {
    using S = ProjectSettings;
    static const std::array<ProjectPath, 5> paths = {&S::DocumentPath, &S::OutputFolder, &S::HeaderImagePath,
                                                     &S::FooterImagePath, &S::BackgroundImagePath};
    return paths;
}

void ResolveProjectPaths(ProjectSettings& settings, const std::string& projectPath) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute(projectPath).parent_path();
    for (const ProjectPath field : ProjectPaths()) {
        std::string* path = &(settings.*field);
        if (!path->empty() && fs::path(*path).is_relative())
            *path = (folder / *path).lexically_normal().string();
        while (path->size() > 1 && path->back() == '/')
            path->pop_back();
    }
}

std::vector<ProjectPath> RelativeProjectPaths(const ProjectSettings& settings) {
    std::vector<ProjectPath> relative;
    for (const ProjectPath field : ProjectPaths())
        if (!(settings.*field).empty() && std::filesystem::path(settings.*field).is_relative())
            relative.push_back(field);
    return relative;
}

void MakeProjectPathsRelative(ProjectSettings& settings, const std::string& projectPath,
                              const std::vector<ProjectPath>& paths) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute(projectPath).lexically_normal().parent_path();
    for (const ProjectPath field : paths) {
        std::string& path = settings.*field;
        if (path.empty() || fs::path(path).is_relative())
            continue;
        const fs::path relative = fs::path(path).lexically_normal().lexically_relative(folder);
        if (!relative.empty())
            path = relative.string();
    }
}

} // namespace leafsmith
