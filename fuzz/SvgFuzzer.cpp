// SPDX-License-Identifier: GPL-3.0-or-later
// CleanSvg on any bytes: what it keeps cleans to itself and, read again, holds no script, foreign
// content, event attribute or reference that leaves the picture.
#include "convert/SafeSvg.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Walks a sibling list and, recursively, each element's children. It returns true at the first
// comment, processing instruction, entity reference, script or foreignObject element, attribute
// starting with "on", or href that leads outside the picture.
bool Unsafe(const xmlNode* node) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE || node->type == XML_ENTITY_REF_NODE)
            return true;
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const char* name = reinterpret_cast<const char*>(node->name);
        if (std::strcmp(name, "script") == 0 || std::strcmp(name, "foreignObject") == 0)
            return true;
        for (const xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
            const char* attributeName = reinterpret_cast<const char*>(attribute->name);
            // The value is lowercased before the checks, so "DATA:IMAGE/" counts the same as
            // "data:image/".
            xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
            std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
            xmlFree(value);
            for (char& c : text)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            // Any attribute whose name starts with "on" in either case counts as an event
            // attribute, for example onload or ONCLICK.
            if ((attributeName[0] == 'o' || attributeName[0] == 'O') &&
                (attributeName[1] == 'n' || attributeName[1] == 'N'))
                return true;
            // An href passes when it is empty or only whitespace, when its first non-blank
            // character is '#', or when it contains "data:image/" anywhere.
            if (std::strcmp(attributeName, "href") == 0 &&
                text.find_first_not_of(" \t\r\n") != std::string::npos &&
                text[text.find_first_not_of(" \t\r\n")] != '#' &&
                text.find("data:image/") == std::string::npos)
                return true;
        }
        if (Unsafe(node->children))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string clean = leafsmith::CleanSvg(std::string(reinterpret_cast<const char*>(data), size));
    if (clean.empty())
        return 0;
    // Cleaning the output again must give the same bytes.
    if (leafsmith::CleanSvg(clean) != clean)
        __builtin_trap(); // what is kept stays kept
    // XML_PARSE_NONET stops the parser from fetching anything over the network; the two other
    // flags keep parse messages quiet.
    xmlDoc* const doc = xmlReadMemory(clean.data(), static_cast<int>(clean.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr)
        __builtin_trap(); // what is published is well-formed
    // A document type with an internal subset also counts as unsafe, even when no node does.
    const bool unsafe = Unsafe(doc->children) || doc->intSubset != nullptr;
    xmlFreeDoc(doc);
    if (unsafe)
        __builtin_trap();
    return 0;
}
