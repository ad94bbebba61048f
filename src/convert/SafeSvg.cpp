// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/SafeSvg.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <set>

namespace leafsmith {
namespace {

// Elements and href attributes are recognised by these namespace URIs, not by prefix, so any
// prefix the file chooses works.
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kXlinkNamespace = "http://www.w3.org/1999/xlink";

// Frees the parsed tree when a Document goes out of scope, on every return path of CleanSvg.
struct DocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// The elements of a static drawing; everything else (script, foreignObject, animate, set, iframe,
// elements of other vocabularies) goes with its content.
const std::set<std::string>& DrawingElements() {
    // Built once on first use. Lookups are case-sensitive, matching SVG's mixed-case names such as
    // "clipPath". Elements such as a, image, feImage and use stay, but KeepAttribute strips any
    // href of theirs that leaves the picture.
    static const std::set<std::string> names = {"a",
                                                "circle",
                                                "clipPath",
                                                "defs",
                                                "desc",
                                                "ellipse",
                                                "feBlend",
                                                "feColorMatrix",
                                                "feComponentTransfer",
                                                "feComposite",
                                                "feConvolveMatrix",
                                                "feDiffuseLighting",
                                                "feDisplacementMap",
                                                "feDistantLight",
                                                "feDropShadow",
                                                "feFlood",
                                                "feFuncA",
                                                "feFuncB",
                                                "feFuncG",
                                                "feFuncR",
                                                "feGaussianBlur",
                                                "feImage",
                                                "feMerge",
                                                "feMergeNode",
                                                "feMorphology",
                                                "feOffset",
                                                "fePointLight",
                                                "feSpecularLighting",
                                                "feSpotLight",
                                                "feTile",
                                                "feTurbulence",
                                                "filter",
                                                "g",
                                                "image",
                                                "line",
                                                "linearGradient",
                                                "marker",
                                                "mask",
                                                "path",
                                                "pattern",
                                                "polygon",
                                                "polyline",
                                                "radialGradient",
                                                "rect",
                                                "stop",
                                                "style",
                                                "svg",
                                                "switch",
                                                "symbol",
                                                "text",
                                                "textPath",
                                                "title",
                                                "tspan",
                                                "use",
                                                "view"};
    return names;
}

// Folds ASCII letters only, which is enough for the ASCII keywords compared below.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsSvgElement(const xmlNode* node) {
    // An element with no namespace, or with any other namespace, is not SVG, even when it is named
    // svg.
    return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(node->ns->href), kSvgNamespace) == 0;
}

// A reference that stays inside the picture: a fragment, or a raster picture given inline. Blanks
// around it do not count; inside a scheme they make it a relative reference.
bool IsLocalReference(const std::string& value) {
    // Only leading blanks are skipped, so " #a" is local. An inline picture counts only as PNG,
    // JPEG, GIF or WebP followed by ';'; other types such as data:image/svg+xml, or
    // "data:image/png," without the ';', are not local.
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    const std::string text = first == std::string::npos ? std::string() : value.substr(first);
    if (!text.empty() && text[0] == '#')
        return true;
    const std::string lower = Lower(text);
    for (const char* type : {"data:image/png;", "data:image/jpeg;", "data:image/gif;", "data:image/webp;"})
        if (lower.rfind(type, 0) == 0)
            return true;
    return false;
}

// CSS or an attribute value that reaches outside the picture: url() to anything but a fragment,
// @import, expression(); escapes could hide either, so text with a backslash counts too.
bool ReachesOutside(const std::string& value) {
    // The tests run on the lower-cased text, so "URL(" and "@IMPORT" are caught too.
    const std::string lower = Lower(value);
    if (lower.find("@import") != std::string::npos || lower.find("expression(") != std::string::npos ||
        lower.find('\\') != std::string::npos || lower.find("javascript:") != std::string::npos)
        return true;
    for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 4)) {
        // Blanks and quotes after "url(" are skipped: "url( '#g')" reaches '#' and stays inside,
        // while "url(a.png)", or an "url(" at the very end, counts as outside.
        std::size_t i = at + 4;
        while (i < lower.size() &&
               (std::isspace(static_cast<unsigned char>(lower[i])) || lower[i] == '"' || lower[i] == '\''))
            ++i;
        if (i >= lower.size() || lower[i] != '#')
            return true;
    }
    return false;
}

std::string Text(const xmlChar* text) {
    // libxml2 gives null for absent text; it becomes "", so callers compare without null checks.
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

std::string Content(const xmlNode* node) {
    // xmlNodeGetContent returns a copy that the caller owns, freed here. For an attribute this is
    // its value; for an element it is all descendant text, so a style element's CSS is tested
    // whole.
    xmlChar* text = xmlNodeGetContent(node);
    std::string result = Text(text);
    xmlFree(text);
    return result;
}

bool KeepAttribute(const xmlAttr* attribute) {
    const std::string name = Text(attribute->name);
    const std::string space = attribute->ns != nullptr ? Text(attribute->ns->href) : "";
    const std::string value = Content(reinterpret_cast<const xmlNode*>(attribute));
    // Event handlers go first, in any letter case and whatever their namespace.
    if (Lower(name).rfind("on", 0) == 0)
        return false;
    // href, plain or xlink, is decided before the namespace rule below, which would otherwise drop
    // xlink:href for its namespace alone; it may only point at a fragment or an inline raster
    // picture.
    if (name == "href" && (space.empty() || space == kXlinkNamespace))
        return IsLocalReference(value);
    // Any other namespaced attribute goes, except xml:space and xml:lang. The rest must not reach
    // outside by value: fill="url(#g)" stays, fill="url(a.svg#g)" goes.
    if (!space.empty() &&
        !(space == reinterpret_cast<const char*>(XML_XML_NAMESPACE) && (name == "space" || name == "lang")))
        return false;
    return !ReachesOutside(value);
}

void CleanAttributes(xmlNode* element) {
    for (xmlAttr* attribute = element->properties; attribute != nullptr;) {
        // next is saved first because xmlRemoveProp frees the attribute.
        xmlAttr* const next = attribute->next;
        if (!KeepAttribute(attribute))
            xmlRemoveProp(attribute);
        attribute = next;
    }
}

// Removes what is not kept from the children of parent, depth first.
void Clean(xmlNode* parent) {
    for (xmlNode* node = parent->children; node != nullptr;) {
        xmlNode* const next = node->next;
        // Text and CDATA stay. Comments, processing instructions, entity references and unlisted
        // elements go, together with their whole subtree.
        bool keep = node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
        if (node->type == XML_ELEMENT_NODE && IsSvgElement(node) &&
            DrawingElements().count(Text(node->name)) > 0)
            keep = !(Text(node->name) == "style" && ReachesOutside(Content(node)));
        if (!keep) {
            // The node is unlinked before it is freed, so the sibling chain stays intact; next was
            // read beforehand.
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        } else if (node->type == XML_ELEMENT_NODE) {
            CleanAttributes(node);
            // Only kept elements are descended into, so the recursion depth follows the drawing's
            // nesting.
            Clean(node);
        }
        node = next;
    }
}

Document Parse(const std::string& bytes, int options) {
    // xmlReadMemory takes an int size, so larger input is refused rather than truncated.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    return Document(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                  options | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// True when the document declares an entity that would be read from elsewhere.
bool DeclaresOutsideEntities(const xmlDoc* doc) {
    // Only the internal subset is examined; without one, the document has no declared entities to
    // refuse.
    if (doc->intSubset == nullptr)
        return false;
    for (const xmlNode* node = doc->intSubset->children; node != nullptr; node = node->next) {
        if (node->type != XML_ENTITY_DECL)
            continue;
        const auto type = reinterpret_cast<const xmlEntity*>(node)->etype;
        // Any entity that is not internal, such as an external general or parameter entity or an
        // unparsed one, makes the whole file refused.
        if (type != XML_INTERNAL_GENERAL_ENTITY && type != XML_INTERNAL_PARAMETER_ENTITY &&
            type != XML_INTERNAL_PREDEFINED_ENTITY)
            return true;
    }
    return false;
}

} // namespace

std::string CleanSvg(const std::string& bytes) {
    // First without substituting entities, to refuse those read from outside; then with, so that
    // the internal entities some drawing programs declare (xmlns="&ns_svg;") take their values.
    {
        // The first parse lives only in this block, so it is freed before the second parse begins.
        const Document plain = Parse(bytes, 0);
        if (!plain || DeclaresOutsideEntities(plain.get()))
            return {};
    }
    const Document doc = Parse(bytes, XML_PARSE_NOENT);
    xmlNode* const root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // The root must be an element named svg in the SVG namespace. Anything else, including a
    // failed parse, gives "", which ReadPicture reports as not a picture.
    if (root == nullptr || !IsSvgElement(root) || Text(root->name) != "svg")
        return {};
    // Everything but the root goes: comments, processing instructions, the document type.
    for (xmlNode* node = doc->children; node != nullptr;) {
        xmlNode* const next = node->next;
        // At document level, only the root stays.
        if (node != root) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        }
        node = next;
    }
    // The document type node was among the children freed above, so the document must not keep
    // pointing at it when dumped.
    doc->intSubset = nullptr;
    // Clean visits only children, so the root's own attributes are cleaned here.
    CleanAttributes(root);
    Clean(root);
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &out, &size, "UTF-8");
    // A negative size from the dump is taken as zero bytes.
    std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(std::max(size, 0)));
    xmlFree(out);
    return result;
}

} // namespace leafsmith
