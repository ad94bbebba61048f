// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace leafsmith::html {

// A parsed HTML document (libxml2's HTML parser); owns the tree.
class Document {
public:
    // Parses bytes as the browser would (recovering from errors, honouring a meta charset, no network).
    // Throws leafsmith::Error when nothing can be parsed.
    explicit Document(std::string_view bytes);
    // An empty document, to hold nodes made by hand.
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    [[nodiscard]] htmlDocPtr get() const { return m_doc; }
    // The <body> element, made when the document has none.
    [[nodiscard]] xmlNodePtr Body();
    // The <head> element, or nullptr.
    [[nodiscard]] xmlNodePtr Head() const;

private:
    htmlDocPtr m_doc;
};

// Element helpers. Names compare without regard to ASCII case.
[[nodiscard]] bool IsElement(const xmlNode* node);
[[nodiscard]] bool IsElement(const xmlNode* node, const char* name);
[[nodiscard]] std::string Name(const xmlNode* node);
[[nodiscard]] bool HasAttribute(const xmlNode* node, const char* name);
[[nodiscard]] std::string Attribute(const xmlNode* node, const char* name);
void SetAttribute(xmlNodePtr node, const char* name, const std::string& value);
void RemoveAttribute(xmlNodePtr node, const char* name);
// The text of a text node, or "" for other nodes.
[[nodiscard]] std::string Text(const xmlNode* node);
[[nodiscard]] std::string TextContent(const xmlNode* node);

// A copy of an element without its children.
[[nodiscard]] xmlNodePtr ShallowCopy(const xmlNode* node, xmlDocPtr doc);
[[nodiscard]] xmlNodePtr DeepCopy(const xmlNode* node, xmlDocPtr doc);
void Append(xmlNodePtr parent, xmlNodePtr child);  // unlinks child first
void Prepend(xmlNodePtr parent, xmlNodePtr child); // unlinks child first
// Links an unlinked node in before next (at the end of parent when next is null), merging no text nodes.
void InsertBefore(xmlNodePtr parent, xmlNodePtr next, xmlNodePtr node);
void Remove(xmlNodePtr node); // unlinks and frees

// The node and its descendants as HTML. Characters outside ASCII are written as character references, so
// the text reads the same whatever encoding a browser assumes for the page around it.
[[nodiscard]] std::string Serialize(xmlNodePtr node);

// Whether visit(n) holds for node or any descendant, in document order; stops at the first that does.
// visit may not remove nodes.
template <typename Visit> bool AnyNode(xmlNodePtr node, const Visit& visit) {
    for (xmlNodePtr n = node; n != nullptr;) {
        if (visit(n))
            return true;
        if (n->children) {
            n = n->children;
            continue;
        }
        while (n != node && n->next == nullptr)
            n = n->parent;
        if (n == node)
            break;
        n = n->next;
    }
    return false;
}

// Calls visit(node) for node and every descendant in document order. visit may not remove nodes.
template <typename Visit> void ForEachNode(xmlNodePtr node, const Visit& visit) {
    AnyNode(node, [&visit](xmlNodePtr n) {
        visit(n);
        return false;
    });
}

} // namespace leafsmith::html
