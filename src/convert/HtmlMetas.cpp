// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/HtmlMetas.h"

#include "common/Text.h"

#include <cctype>

namespace leafsmith {
namespace {

// The HTML space characters; a vertical tab is not one.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool StartsWithIgnoreCase(const std::string& text, std::size_t at, const std::string& word) {
    // at must be at most the text's size for the unsigned subtraction; callers pass the position
    // of a found "<".
    return text.size() - at >= word.size() && EqualsIgnoreAsciiCase(text.substr(at, word.size()), word);
}

// The end of the tag that starts at `at` (one past its ">"), quoted values skipped; npos when unclosed.
std::size_t TagEnd(const std::string& html, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            // A quote opens a value only after "=" (and spaces).
            std::size_t before = i;
            // Steps back over spaces; before stays past at, so html[before - 1] is always inside
            // the tag.
            while (before > at && IsSpace(html[before - 1]))
                --before;
            // So in <meta content="a>b"> the ">" inside the value is skipped, while an apostrophe
            // inside an unquoted word opens nothing.
            if (html[before - 1] == '=')
                quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string::npos;
}

// The value of attribute `name` in the tag text, lower-cased; "" when absent. `present` tells which.
std::string AttributeValue(const std::string& tag, const std::string& name, bool& present) {
    present = false;
    // Attributes start after the tag name; a tag with no space or "/", such as "<meta>", has none.
    std::size_t i = tag.find_first_of(" \t\n\r\f/");
    while (i != std::string::npos && i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/'))
            ++i;
        const std::size_t nameStart = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/')
            ++i;
        const std::string attribute = tag.substr(nameStart, i - nameStart);
        // An empty name means ">" or the end of the tag was reached.
        if (attribute.empty())
            break;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        std::string value;
        // An attribute without "=" is still present, with an empty value: <meta charset> counts as
        // charset.
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsSpace(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i];
                const std::size_t end = tag.find(quote, i + 1);
                // An unclosed quote takes the rest of the tag as the value.
                value = tag.substr(i + 1, (end == std::string::npos ? tag.size() : end) - i - 1);
                i = end == std::string::npos ? tag.size() : end + 1;
            } else {
                const std::size_t start = i;
                while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '>')
                    ++i;
                value = tag.substr(start, i - start);
            }
        }
        // The first attribute of that name decides; later duplicates are never read.
        if (EqualsIgnoreAsciiCase(attribute, name)) {
            present = true;
            for (char& c : value)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return value;
        }
    }
    return {};
}

} // namespace

std::string WithoutInertMetas(const std::string& html) {
    std::string result;
    std::size_t copied = 0;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        // A <meta> inside a comment is left alone; an unclosed comment ends the scan with the rest
        // kept. at is set so the next search starts after "-->".
        if (StartsWithIgnoreCase(html, at, "<!--")) {
            const std::size_t end = html.find("-->", at + 4);
            if (end == std::string::npos)
                break;
            at = end + 2;
            continue;
        }
        // The character after "<meta" must end the name, so "<metadata" is not taken for a meta
        // tag.
        if (!StartsWithIgnoreCase(html, at, "<meta") || at + 5 >= html.size() ||
            !(IsSpace(html[at + 5]) || html[at + 5] == '>' || html[at + 5] == '/'))
            continue;
        const std::size_t end = TagEnd(html, at);
        // An unclosed tag ends the scan; that tag and the rest are kept.
        if (end == std::string::npos)
            break;
        const std::string tag = html.substr(at, end - at);
        bool present = false;
        const std::string equiv = AttributeValue(tag, "http-equiv", present);
        bool named = false;
        const std::string name = AttributeValue(tag, "name", named);
        bool charset = false;
        (void)AttributeValue(tag, "charset", charset);
        // Kept: any charset, a Content-Type http-equiv, and sdfootnote or sdendnote names without
        // http-equiv. <meta http-equiv="refresh"> or <meta name="generator"> is removed.
        const bool kept = charset || (present && equiv == "content-type") ||
                          (!present && named && (name == "sdfootnote" || name == "sdendnote"));
        if (!kept) {
            // The text since the last removed tag is copied and this tag skipped.
            result.append(html, copied, at - copied);
            copied = end;
        }
        // The next search starts at end, just past this tag.
        at = end - 1;
    }
    // Nothing was removed, since a removed tag leaves copied at 1 or more, so the input is
    // returned as it is.
    if (copied == 0)
        return html;
    result.append(html, copied, std::string::npos);
    return result;
}

} // namespace leafsmith
