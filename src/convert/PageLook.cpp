// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/PageLook.h"

#include "common/Text.h"
#include "convert/StyleScope.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace leafsmith {
namespace {

using namespace html;

// Generic family names, matched without regard to case by IsGeneric; PageFontList keeps them
// unquoted at the end of a list.
const char* const kGenerics[] = {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"};

// An all-blank or empty text gives an empty string; otherwise both ends lose blanks, tabs and line
// breaks, as "  a b \n" gives "a b".
std::string Trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// Each byte goes to tolower as unsigned char, so bytes above 127 never reach it as negative
// values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsGeneric(const std::string& family) {
    const std::string lower = Lower(family);
    return std::any_of(std::begin(kGenerics), std::end(kGenerics),
                       [&](const char* generic) { return lower == generic; });
}

// Splits text at the separator where it stands outside quotes and parentheses.
std::vector<std::string> SplitOutside(const std::string& text, char separator) {
    // Starting with one empty part means text without the separator comes back as one part, and
    // empty text as one empty part.
    std::vector<std::string> parts(1);
    char quote = 0;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            // Inside quotes a backslash copies the character after it too, so an escaped quote
            // does not end the string.
            if (c == '\\' && i + 1 < text.size()) {
                parts.back() += c;
                parts.back() += text[++i];
                continue;
            }
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (c == separator && depth == 0) {
            parts.emplace_back();
            continue;
        }
        // Quotes and parentheses stay in the parts; only the separators that split are dropped, so
        // "a, 'b,c', url(x,y)" at ',' gives "a", " 'b,c'" and " url(x,y)".
        parts.back() += c;
    }
    return parts;
}

// The family names of a font-family value, without quotes.
std::vector<std::string> Families(const std::string& list) {
    std::vector<std::string> families;
    for (const std::string& part : SplitOutside(list, ',')) {
        std::string name = Trimmed(part);
        // Only a name quoted at both ends with the same mark is unquoted; an unquoted name keeps
        // its inner blanks.
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
            name.back() == name.front()) {
            std::string unquoted;
            for (std::size_t i = 1; i + 1 < name.size(); ++i) {
                // An escape drops its backslash and keeps the next character, except just before
                // the closing quote.
                if (name[i] == '\\' && i + 2 < name.size())
                    ++i;
                unquoted += name[i];
            }
            name = unquoted;
        }
        // Empty parts, as after a trailing comma, give no family.
        if (!name.empty())
            families.push_back(name);
    }
    return families;
}

// Quotes and backslashes are escaped and line breaks dropped, since a CSS string cannot hold a raw
// line break.
std::string Quoted(const std::string& family) {
    std::string quoted = "\"";
    for (const char c : family) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c != '\n' && c != '\r')
            quoted += c;
    }
    return quoted + "\"";
}

// Each font-family declaration of a declaration block passed through PageFontList.
std::string WithPageFonts(const std::string& declarations, const std::vector<FontFace>& fonts) {
    // A block that never names font-family, in any case, comes back unchanged.
    if (Lower(declarations).find("font-family") == std::string::npos)
        return declarations;
    std::string result;
    // Parts are joined again with ';', so every other declaration keeps its text and spacing.
    for (const std::string& declaration : SplitOutside(declarations, ';')) {
        if (!result.empty())
            result += ';';
        const std::size_t colon = declaration.find(':');
        // The property name is compared trimmed and in lower case; the value is replaced by one
        // blank and the page font list.
        if (colon != std::string::npos && Lower(Trimmed(declaration.substr(0, colon))) == "font-family")
            result +=
                declaration.substr(0, colon + 1) + " " + PageFontList(declaration.substr(colon + 1), fonts);
        else
            result += declaration;
    }
    return result;
}

// "h1.western" -> "h1": the rule that holds what the export writes for a kind of element's own style.
std::string WesternRuleElement(const std::string& selector) {
    // "td p.western" gives nothing, since "td p" holds a blank; ".western" alone is too short; the
    // suffix is matched in any case, the element name keeps its own.
    const std::string suffix = ".western";
    if (selector.size() <= suffix.size() ||
        Lower(selector).compare(selector.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    const std::string element = selector.substr(0, selector.size() - suffix.size());
    const bool name =
        std::all_of(element.begin(), element.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    return name && std::isalpha(static_cast<unsigned char>(element[0])) ? element : std::string();
}

std::string PreparedStyleSheet(const std::string& css, const std::vector<FontFace>& fonts) {
    std::string result;
    for (const StyleRule& rule : StyleRules(css)) {
        // At-rules, their bodies included, pass unchanged: font names inside them are not
        // rewritten.
        if (rule.prelude[0] == '@') {
            result += rule.prelude + " {" + rule.body + "}\n";
            continue;
        }
        const std::string body = WithPageFonts(rule.body, fonts);
        result += rule.prelude + " {" + body + "}\n";
        // A style derived from the element's own style ("Chapter" from "Heading 1", class "chapter") is
        // written with what differs only: it inherits the rest, at the lowest weight of any class rule.
        const std::string element = WesternRuleElement(rule.prelude);
        if (!element.empty())
            result += element + ":where(:not(.cjk):not(.ctl)) {" + body + "}\n";
    }
    return result;
}

// Elements whose align attribute PreparePageLook turns into a text-align declaration.
bool IsAlignable(const xmlNode* node) {
    for (const char* name : {"p", "h1", "h2", "h3", "h4", "h5", "h6", "div", "td", "th", "li", "dd", "dt",
                             "caption", "blockquote"})
        if (IsElement(node, name))
            return true;
    return false;
}

// Any ancestor up to the root counts, however far up.
bool KeepsSpaces(const xmlNode* node) {
    for (const xmlNode* up = node->parent; up; up = up->parent)
        for (const char* name : {"pre", "textarea", "style", "script", "xmp", "listing", "plaintext", "math"})
            if (IsElement(up, name))
                return true;
    return false;
}

// Runs of two or more blanks collapse in a browser: all but the last become no-break spaces.
void KeepSpaceRuns(xmlNodePtr text) {
    const std::string content = Text(text);
    if (content.find("  ") == std::string::npos || KeepsSpaces(text))
        return;
    std::string kept;
    // Each blank followed by another blank becomes a UTF-8 no-break space: "a   b" gives "a", two
    // no-break spaces, " b"; the last blank stays so the line can still break there.
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == ' ' && i + 1 < content.size() && content[i + 1] == ' ')
            kept += "\xC2\xA0";
        else
            kept += content[i];
    }
    xmlNodeSetContent(text, nullptr);
    xmlNodeAddContent(text, reinterpret_cast<const xmlChar*>(kept.c_str()));
    // The export writes a line's indentation before the element that sets the line's font: the blanks
    // are as wide as that font's, as printed.
    xmlNodePtr font = text->next;
    // Only a text of blanks alone, standing just before a font element, moves.
    if (kept.find_first_not_of(" \xC2\xA0") != std::string::npos || !IsElement(font, "font"))
        return;
    // Nested font elements that each open their parent are followed down, so the blanks take the
    // innermost font.
    while (font->children && IsElement(font->children, "font"))
        font = font->children;
    xmlUnlinkNode(text);
    if (font->children)
        xmlAddPrevSibling(font->children, text);
    else
        xmlAddChild(font, text);
}

} // namespace

// Generic names are taken out and the last one is kept; only the first named family is looked up;
// with faces {family "body", substitute "Other", generic "sans-serif"}, "Body, serif" gives
// "\"Body\", \"Other\", sans-serif".
std::string PageFontList(const std::string& list, const std::vector<FontFace>& fonts) {
    std::vector<std::string> names;
    std::string exportGeneric;
    for (const std::string& family : Families(list)) {
        if (IsGeneric(family))
            exportGeneric = Lower(family);
        else
            names.push_back(family);
    }
    // A list of generic names alone is returned trimmed, as written.
    if (names.empty())
        return Trimmed(list);
    const auto face = std::find_if(fonts.begin(), fonts.end(),
                                   [&](const FontFace& f) { return Lower(f.family) == Lower(names[0]); });
    std::string result;
    for (const std::string& name : names)
        result += (result.empty() ? "" : ", ") + Quoted(name);
    std::string generic = exportGeneric;
    if (face != fonts.end()) {
        // The substitute is added after the listed names unless one of them already names it, in
        // any case.
        if (!face->substitute.empty() &&
            std::none_of(names.begin(), names.end(),
                         [&](const std::string& name) { return Lower(name) == Lower(face->substitute); }))
            result += ", " + Quoted(face->substitute);
        // The export knows a fixed-pitch font where it says so; its other generics can be wrong.
        if (!face->generic.empty() && exportGeneric != "monospace")
            generic = face->generic;
    }
    // The generic name, if any, stands last and unquoted.
    return generic.empty() ? result : result + ", " + generic;
}

// Distinct non-generic family names of the whole export, in order of appearance, from style
// sheets, style attributes and font faces; duplicates differing only in case keep the first
// spelling.
std::vector<std::string> ExportFontFamilies(const std::string& exportHtml) {
    Document document(exportHtml);
    std::vector<std::string> families;
    std::set<std::string> seen;
    const auto add = [&](const std::string& list) {
        for (const std::string& family : Families(list))
            if (!IsGeneric(family) && seen.insert(Lower(family)).second)
                families.push_back(family);
    };
    const auto addDeclarations = [&](const std::string& declarations) {
        for (const std::string& declaration : SplitOutside(declarations, ';')) {
            const std::size_t colon = declaration.find(':');
            if (colon != std::string::npos && Lower(Trimmed(declaration.substr(0, colon))) == "font-family")
                add(declaration.substr(colon + 1));
        }
    };
    // The walk starts at the document node, so style elements in the head and the body are both
    // read.
    ForEachNode(reinterpret_cast<xmlNodePtr>(document.get()), [&](xmlNodePtr node) {
        if (IsElement(node, "style")) {
            for (const StyleRule& rule : StyleRules(TextContent(node)))
                addDeclarations(rule.body);
        } else if (IsElement(node)) {
            if (HasAttribute(node, "style"))
                addDeclarations(Attribute(node, "style"));
            if (IsElement(node, "font") && HasAttribute(node, "face"))
                add(Attribute(node, "face"));
        }
    });
    return families;
}

// Head style sheets first, then each body element's fonts and alignment, then the blank runs of
// the body's text nodes.
void PreparePageLook(Document& document, const PageLookOptions& options) {
    if (xmlNodePtr head = document.Head())
        ForEachNode(head, [&](xmlNodePtr node) {
            if (!IsElement(node, "style"))
                return;
            const std::string css = PreparedStyleSheet(TextContent(node), options.fonts);
            // Clearing and then adding keeps the CSS literal; xmlNodeSetContent on an element
            // would read an ampersand as the start of an entity reference.
            xmlNodeSetContent(node, nullptr);
            xmlNodeAddContent(node, reinterpret_cast<const xmlChar*>(css.c_str()));
        });
    // KeepSpaceRuns can move a text node into a later font element, so it runs only after the walk
    // has ended.
    std::vector<xmlNodePtr> texts;
    ForEachNode(document.Body(), [&](xmlNodePtr node) {
        if (node->type == XML_TEXT_NODE) {
            texts.push_back(node);
            return;
        }
        if (!IsElement(node))
            return;
        if (HasAttribute(node, "style"))
            SetAttribute(node, "style", WithPageFonts(Attribute(node, "style"), options.fonts));
        if (IsElement(node, "font") && HasAttribute(node, "face"))
            SetAttribute(node, "face", PageFontList(Attribute(node, "face"), options.fonts));
        const std::string align = Lower(Trimmed(Attribute(node, "align")));
        if (IsAlignable(node) &&
            (align == "left" || align == "right" || align == "center" || align == "justify")) {
            const std::string style = Trimmed(Attribute(node, "style"));
            // The text-align goes before the existing style, so a text-align already written
            // there, coming later, still wins; the align attribute itself stays.
            SetAttribute(node, "style", "text-align: " + align + (style.empty() ? "" : "; " + style));
        }
    });
    for (xmlNodePtr text : texts)
        KeepSpaceRuns(text);
}

// A table without a width attribute whose cell directly holds the page's content element takes the
// full width.
std::string ContentFrameStyle(const std::string& scopeClass) {
    return "<style type=\"text/css\">\ntable:not([width]):has(> tbody > tr > td > ." + scopeClass +
           ") { width: 100% }\n</style>\n";
}

} // namespace leafsmith
