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
constexpr std::size_t kLineCount = 19;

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

[[noreturn]] void IndexOutOfBounds(std::size_t index) {
    throw Error("List index out of bounds (" + std::to_string(index) + ")");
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
    const std::vector<std::string> lines = {
        kProjectVersionLine,
        std::to_string(static_cast<unsigned>(static_cast<std::uint8_t>(s.TemplateIndex))),
        s.Title,
        EncodeLineBreaks(NormaliseLineBreaks(s.MetaKeywords)),
        EncodeLineBreaks(NormaliseLineBreaks(s.MetaDescription)),
        s.HeaderImagePath,
        s.FooterImagePath,
        s.BackgroundImagePath,
        ColorToText(s.PageBackColor),
        s.DocumentPath,
        s.AdClientId,
        s.AdChannel,
        ColorToText(s.AdBorderColor),
        ColorToText(s.AdBackColor),
        ColorToText(s.AdLinkColor),
        ColorToText(s.AdUrlColor),
        ColorToText(s.AdTextColor),
        s.OutputFolder,
        s.MainKeyword,
    };
    WriteFileAtomically(path, JoinLines(lines));
}

bool LoadProject(const std::string& path, ProjectSettings& settings) {
    const std::string bytes = ReadWholeFile(path);
    const bool utf8 = IsUtf8WithMarkers(bytes);
    std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty())
        IndexOutOfBounds(0);
    if (!EqualsIgnoreAsciiCase(lines[0], kProjectVersionLine))
        return false;
    if (!utf8) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == 3 || i == 4)
                lines[i] = ReplacePairs(lines[i], kMarker, kMarker, '\r', '\n');
            lines[i] = Windows1252ToUtf8(lines[i]);
        }
    }

    // Applied to a copy in file order, so the first bad line is the one reported and a failure
    // changes nothing.
    ProjectSettings s = settings;
    auto line = [&](std::size_t index) -> const std::string& {
        if (index >= lines.size())
            IndexOutOfBounds(index);
        return lines[index];
    };
    auto memo = [&](std::size_t index) { return utf8 ? DecodeLineBreaks(line(index)) : line(index); };

    SetTemplateIndex(s, ParseInteger(line(1)));
    s.Title = line(2);
    s.MetaKeywords = memo(3);
    s.MetaDescription = memo(4);
    s.HeaderImagePath = line(5);
    s.FooterImagePath = line(6);
    s.BackgroundImagePath = line(7);
    s.PageBackColor = TextToColor(line(8));
    s.DocumentPath = line(9);
    s.AdClientId = line(10);
    s.AdChannel = line(11);
    SetAdColor(s.AdBorderColor, s.AdBorderColorHex, TextToColor(line(12)));
    SetAdColor(s.AdBackColor, s.AdBackColorHex, TextToColor(line(13)));
    SetAdColor(s.AdLinkColor, s.AdLinkColorHex, TextToColor(line(14)));
    SetAdColor(s.AdUrlColor, s.AdUrlColorHex, TextToColor(line(15)));
    SetAdColor(s.AdTextColor, s.AdTextColorHex, TextToColor(line(16)));
    s.OutputFolder = line(17);
    s.MainKeyword = line(kLineCount - 1);
    settings = s;
    return true;
}

} // namespace leafsmith

namespace leafsmith {

void ResolveProjectPaths(ProjectSettings& settings, const std::string& projectPath) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute(projectPath).parent_path();
    for (std::string* path : {&settings.DocumentPath, &settings.OutputFolder, &settings.HeaderImagePath,
                              &settings.FooterImagePath, &settings.BackgroundImagePath}) {
        if (!path->empty() && fs::path(*path).is_relative())
            *path = (folder / *path).lexically_normal().string();
        while (path->size() > 1 && path->back() == '/')
            path->pop_back();
    }
}

} // namespace leafsmith
