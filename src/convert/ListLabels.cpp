// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ListLabels.h"

#include "convert/HtmlTree.h"
#include "project/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>
#include <vector>

namespace leafsmith {
namespace {

using namespace html;

// Bullets of the symbol fonts (Symbol, Wingdings) that word processors keep in the private use area,
// as the Unicode characters that look the same.
char32_t FromSymbolFont(char32_t code) {
    static const std::pair<char32_t, char32_t> bullets[] = {
        {0xF0B7, 0x2022}, {0xF0A7, 0x25AA}, {0xF06C, 0x25CF}, {0xF06E, 0x25A0}, {0xF071, 0x2751},
        {0xF075, 0x25C6}, {0xF076, 0x2756}, {0xF0D8, 0x27A2}, {0xF0FC, 0x2713}, {0xF0E8, 0x2794},
        {0xF0A8, 0x25FB}, {0xF06F, 0x25A1}, {0xF0B2, 0x2662}, {0xF02D, 0x2212}};
    for (const auto& [symbol, unicode] : bullets)
        if (symbol == code)
            return unicode;
    return code;
}

std::string CssString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            quoted += std::string("\\") + c;
        else if (byte < 0x20 || byte == 0x7F)
            quoted += ' ';
        else
            quoted += c;
    }
    return quoted + "\"";
}

// Where a list item's text stands in a printed line after its label, within the length of a label.
constexpr std::size_t kLongestLabel = 40;
// Enough of an item's text to tell it from others, and how much of it finds the lines to compare.
constexpr std::size_t kKeyLength = 60;
constexpr std::size_t kIndexLength = 12;

// Runs of white space (a no-break space too) made one blank, trimmed.
std::string Normalized(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool noBreak = text.compare(at, 2, "\xC2\xA0") == 0;
        if (noBreak || std::isspace(static_cast<unsigned char>(text[at]))) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            at += noBreak ? 1 : 0;
        } else {
            out += text[at];
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool IsBlock(const xmlNode* node) {
    for (const char* name :
         {"p", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "div", "blockquote", "dl", "center"})
        if (IsElement(node, name))
            return true;
    return false;
}

bool Hidden(const xmlNode* node) {
    std::string style = Attribute(node, "style");
    style.erase(std::remove(style.begin(), style.end(), ' '), style.end());
    return style.find("display:none") != std::string::npos;
}

// The text of the paragraph that begins a list item: up to its first line break, nested list or table,
// or the end of its first block.
void ItemText(const xmlNode* node, std::string& text, bool& done) {
    for (const xmlNode* child = node->children; child && !done; child = child->next) {
        if (child->type == XML_TEXT_NODE && child->content) {
            text += reinterpret_cast<const char*>(child->content);
            done = text.size() > 4 * kKeyLength; // enough to find its line
        } else if (IsElement(child, "br") || IsElement(child, "ol") || IsElement(child, "ul") ||
                   IsElement(child, "table")) {
            done = true;
        } else if (IsElement(child) && !Hidden(child)) {
            const bool block = IsBlock(child);
            if (block && !Normalized(text).empty()) {
                done = true;
                break;
            }
            ItemText(child, text, done);
            if (block && !Normalized(text).empty())
                done = true;
        }
    }
}

void AddStyle(xmlNodePtr item, const std::string& declaration) {
    std::string style = Attribute(item, "style");
    while (!style.empty() && (style.back() == ' ' || style.back() == ';'))
        style.pop_back();
    SetAttribute(item, "style", style.empty() ? declaration : style + "; " + declaration);
}

} // namespace

std::string ListStyleType(const std::string& label) {
    std::string shown;
    for (std::size_t at = 0; at < label.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(label[at + i]); };
        const std::size_t length = byte(0) < 0x80 ? 1 : Utf8SequenceLength(label, at);
        if (length == 0)
            return "disc"; // not text
        if (length == 3) {
            const char32_t code =
                FromSymbolFont(((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu));
            if (code >= 0xE000 && code <= 0xF8FF)
                return "disc"; // a glyph only the word processor's symbol font has
            AppendUtf8(shown, code);
        } else {
            shown.append(label, at, length);
        }
        at += length;
    }
    return shown.empty() ? "none" : CssString(shown + " ");
}

void ApplyListLabels(xmlNodePtr root, const std::string& printedText) {
    // The text export sets every list paragraph in by blanks before its label: other lines are no item's.
    std::vector<std::string> lines;
    std::vector<bool> inList;
    for (std::size_t at = 0; at <= printedText.size();) {
        std::size_t end = printedText.find('\n', at);
        if (end == std::string::npos)
            end = printedText.size();
        std::string line = printedText.substr(at, end - at);
        if (lines.empty() && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3); // the byte order mark
        inList.push_back(!line.empty() && line[0] == ' ');
        lines.push_back(Normalized(line));
        at = end + 1;
    }
    std::vector<xmlNodePtr> items;
    ForEachNode(root, [&](xmlNodePtr n) {
        if (IsElement(n, "li"))
            items.push_back(n);
    });
    // Where a text may stand after a label: at the start of a line and after each blank near it, indexed by
    // the text's first bytes.
    std::unordered_map<std::string, std::vector<std::size_t>> starts;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (!inList[line])
            continue;
        const std::string& printed = lines[line];
        for (std::size_t at = 0; at <= kLongestLabel && at < printed.size(); ++at)
            if (at == 0 || printed[at - 1] == ' ')
                starts[printed.substr(at, kIndexLength)].push_back(line);
    }
    // Items and lines come in the order of the document: each item is looked for after the last found.
    std::size_t next = 0;
    for (xmlNodePtr item : items) {
        std::string text;
        bool done = false;
        ItemText(item, text, done);
        std::string key = Normalized(text);
        if (key.empty())
            continue;
        if (key.size() > kKeyLength)
            key.resize(kKeyLength);
        const auto candidates = starts.find(key.substr(0, kIndexLength));
        if (candidates == starts.end())
            continue;
        const std::vector<std::size_t>& found = candidates->second;
        for (auto line = std::lower_bound(found.begin(), found.end(), next); line != found.end(); ++line) {
            const std::string& printed = lines[*line];
            std::size_t at = 0;
            while (at <= kLongestLabel && (at = printed.find(key, at)) != std::string::npos && at > 0 &&
                   printed[at - 1] != ' ')
                ++at;
            if (at == std::string::npos || at > kLongestLabel)
                continue;
            AddStyle(item, "list-style-type: " + ListStyleType(Normalized(printed.substr(0, at))));
            next = *line + 1;
            break;
        }
    }
}

} // namespace leafsmith
