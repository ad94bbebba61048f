// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Text.h"

#include <algorithm>

namespace leafsmith {

// Only the blank character 32 counts, so "\t" or a non-breaking space makes the text not blank.
bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ')
            return false;
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    // Text after the first NUL byte is ignored; find gives npos when there is none, so min falls
    // back to the full size.
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < end) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text, start, i - start);
            // CR LF is one break and is skipped whole; any other CR or LF ends a line alone, so
            // "a\n\rb" gives "a", "", "b".
            i += (c == '\r' && i + 1 < end && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only a last line without a break is added here: after a trailing break start equals end, and
    // an empty text gives no lines.
    if (start < end)
        lines.emplace_back(text, start, end - start);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string NormaliseLineEnds(const std::string& text) {
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::string result;
    // The reserve is only a guess for added CRs and a final CR LF; append grows the string past it
    // when needed.
    result.reserve(end + end / 32 + 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        result.append(text, start, i - start);
        result += "\r\n";
        // The LF of a CR LF pair is skipped so the pair becomes one CR LF, as in SplitLines.
        if (c == '\r' && i + 1 < end && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < end) {
        result.append(text, start, end - start);
        result += "\r\n";
    }
    return result;
}

std::string FileNamePart(const std::string& path) {
    const auto slash = path.rfind('/');
    // Only "/" separates; a backslash is part of the name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNamePart(path);
    const auto dot = name.rfind('.');
    // Searching the name part only keeps a folder's dot out: "dir.v2/readme" gives "", "a.tar.gz"
    // gives ".gz", ".profile" gives ".profile".
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool EqualsIgnoreAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes outside A to Z, those above 127 included, are compared unchanged.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string PercentDecoded(const std::string& text) {
    const auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must be there, so a trailing "%4" or a "%zz" is copied as it is.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            result += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            // Skips the two digits; the output is never decoded again, so "%2541" gives "%41".
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace leafsmith
