// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Formulas.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <set>

namespace leafsmith {
namespace {

// Presentation elements that Write keeps; an element not listed is dropped together with
// everything inside it.
const std::set<std::string> kElements = {
    "math",          "semantics",   "mrow",     "mi",      "mn",       "mo",     "ms",        "mtext",
    "mspace",        "msup",        "msub",     "msubsup", "mfrac",    "msqrt",  "mroot",     "mstyle",
    "merror",        "mpadded",     "mphantom", "mfenced", "menclose", "munder", "mover",     "munderover",
    "mmultiscripts", "mprescripts", "none",     "mtable",  "mtr",      "mtd",    "mlabeledtr"};
// Attributes kept on the listed elements; any other, and every attribute with a namespace, is left
// out.
const std::set<std::string> kAttributes = {
    "mathvariant", "mathsize",    "mathcolor",  "mathbackground", "displaystyle", "scriptlevel",
    "fence",       "separator",   "stretchy",   "symmetric",      "largeop",      "movablelimits",
    "accent",      "accentunder", "lspace",     "rspace",         "form",         "linethickness",
    "columnalign", "rowalign",    "columnspan", "rowspan",        "columnlines",  "rowlines",
    "frame",       "width",       "height",     "depth",          "open",         "close",
    "separators",  "notation",    "minsize",    "maxsize",        "voffset"};

// Lets a unique_ptr free the parsed document with xmlFreeDoc on every return from CleanMathMl.
struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// A double quote becomes "&quot;" only in attribute values, which Write always puts in double
// quotes; in text it stays.
std::string Escaped(const std::string& text, bool attribute) {
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += attribute ? "&quot;" : "\"";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Writes node and each sibling after it, recursing into the children of kept elements, so one call
// covers a whole child list.
void Write(const xmlNode* node, std::string& out) {
    for (const xmlNode* child = node; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            // The file's indentation is no part of the formula; a token's own text keeps its inner blanks.
            const std::string text =
                reinterpret_cast<const char*>(child->content ? child->content : BAD_CAST "");
            // Only the ends are trimmed: " x + 1 \n" is written as "x + 1", and a text of spaces
            // alone writes nothing.
            const std::size_t begin = text.find_first_not_of(" \t\r\n");
            const std::size_t end = text.find_last_not_of(" \t\r\n");
            if (begin != std::string::npos)
                out += Escaped(text.substr(begin, end - begin + 1), false);
            continue;
        }
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = reinterpret_cast<const char*>(child->name);
        if (!kElements.count(name))
            continue; // annotations (the formula's source) and anything else
        out += "<" + name;
        for (const xmlAttr* attribute = child->properties; attribute; attribute = attribute->next) {
            const std::string key = reinterpret_cast<const char*>(attribute->name);
            // The root's own displaystyle is dropped because the fixed one written below would
            // otherwise appear twice.
            if (attribute->ns || !kAttributes.count(key) || (name == "math" && key == "displaystyle"))
                continue;
            // xmlNodeGetContent returns the attribute's value as a new string, freed just after; a
            // null result is written as an empty value.
            xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
            out += " " + key + "=\"" +
                   Escaped(reinterpret_cast<const char*>(value ? value : BAD_CAST ""), true) + "\"";
            xmlFree(value);
        }
        // In running text, as the office prints it: fractions and limits at full size.
        if (name == "math")
            out += " xmlns=\"http://www.w3.org/1998/Math/MathML\" displaystyle=\"true\"";
        out += ">";
        Write(child->children, out);
        out += "</" + name + ">"; // never self-closing: an HTML parser would not close it
    }
}

} // namespace

std::string CleanMathMl(const std::string& mathml) {
    // XML_PARSE_NONET keeps the parser from fetching anything over the network; parse errors are
    // not printed and show only as a null document.
    const std::unique_ptr<xmlDoc, DocDeleter> doc(
        xmlReadMemory(mathml.data(), static_cast<int>(mathml.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // name holds the local name, so a prefixed root such as m:math passes too; any other root
    // gives the empty result.
    if (root == nullptr || std::strcmp(reinterpret_cast<const char*>(root->name), "math") != 0)
        return {};
    std::string out;
    xmlNode copy = *root; // the root alone, without its siblings
    // A shallow copy: its children still belong to doc, which lives until Write has returned.
    copy.next = nullptr;
    Write(&copy, out);
    return out;
}

std::string InlineFormulas(const std::string& exportHtml,
                           const std::map<std::string, std::string>& formulas) {
    std::string html = exportHtml;
    for (const auto& [name, mathml] : formulas) {
        // The name is looked for in escaped form, so a name a&b matches name="a&amp;b".
        const std::string attribute = "name=\"" + Escaped(name, true) + "\"";
        for (std::size_t at = html.find(attribute); at != std::string::npos;
             at = html.find(attribute, at + 1)) {
            // A match counts only inside an <img tag: the nearest "<" before it must open "<img"
            // with no ">" between that and the match.
            const std::size_t open = html.rfind('<', at);
            const std::size_t close = html.find('>', at);
            if (open == std::string::npos || close == std::string::npos ||
                html.compare(open, 4, "<img") != 0 || html.find('>', open) < at)
                continue;
            // MathML that cleans to "" leaves the picture in place and ends the search for this
            // name.
            const std::string math = CleanMathMl(mathml);
            if (math.empty())
                break;
            // The whole tag from its "<" to the first ">" after the name is replaced; only the
            // first picture of each name is, and later names search the changed text.
            html.replace(open, close + 1 - open, math);
            break;
        }
    }
    return html;
}

} // namespace leafsmith
