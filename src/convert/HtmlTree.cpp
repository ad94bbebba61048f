// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/HtmlTree.h"

#include "common/Error.h"

#include <libxml/HTMLtree.h>
#include <libxml/xmlsave.h>
#include <strings.h>

namespace leafsmith::html {
namespace {

// Views a C string as libxml2's unsigned character type without copying, so the pointer lives only
// as long as text.
const xmlChar* X(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Copies libxml2 text into a std::string; a null pointer, as libxml2 gives for absent content,
// yields the empty string.
std::string S(const xmlChar* text) {
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Text, comment and other non-element children are passed over, and a null parent yields nullptr.
xmlNodePtr FindChild(const xmlNode* parent, const char* name) {
    for (xmlNodePtr child = parent ? parent->children : nullptr; child; child = child->next)
        if (IsElement(child, name))
            return child;
    return nullptr;
}

} // namespace

Document::Document(std::string_view bytes) {
    // htmlReadMemory takes its length as an int, so sizes above INT32_MAX are refused before the
    // narrowing cast could wrap.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        throw Error("The exported document is too large to read.");
    // With the recover flag, libxml2 keeps whatever tree it can build from broken markup. The two
    // silencing flags keep it from printing diagnostics, NONET forbids fetching external
    // resources, and HUGE lifts the parser's limits on large or deep input.
    m_doc = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                           HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                               XML_PARSE_HUGE);
    // When parsing gives no document at all, an empty one takes its place, so m_doc is never null
    // for the other members.
    if (m_doc == nullptr)
        m_doc = htmlNewDocNoDtD(nullptr, nullptr);
}

Document::Document() : m_doc(htmlNewDocNoDtD(nullptr, nullptr)) {}

Document::~Document() {
    xmlFreeDoc(m_doc);
}

xmlNodePtr Document::Body() {
    xmlNodePtr root = xmlDocGetRootElement(m_doc);
    // A document parsed from empty input may have no root; one named html is made so that a body
    // can hang from it.
    if (root == nullptr) {
        root = xmlNewDocNode(m_doc, nullptr, X("html"), nullptr);
        xmlDocSetRootElement(m_doc, root);
    }
    // An existing body is reused; otherwise a new empty one becomes the root's last child.
    if (xmlNodePtr body = FindChild(root, "body"))
        return body;
    return xmlNewChild(root, nullptr, X("body"), nullptr);
}

// Unlike Body, this never creates anything: a document without a root or a head gives nullptr.
xmlNodePtr Document::Head() const {
    return FindChild(xmlDocGetRootElement(m_doc), "head");
}

bool IsElement(const xmlNode* node) {
    return node != nullptr && node->type == XML_ELEMENT_NODE;
}

bool IsElement(const xmlNode* node, const char* name) {
    return IsElement(node) && ::strcasecmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string Name(const xmlNode* node) {
    return IsElement(node) ? S(node->name) : std::string();
}

bool HasAttribute(const xmlNode* node, const char* name) {
    return IsElement(node) && xmlHasProp(node, X(name)) != nullptr;
}

std::string Attribute(const xmlNode* node, const char* name) {
    if (!IsElement(node))
        return {};
    // xmlGetProp returns a new copy or null, which is released after S copies it. A missing
    // attribute and an empty one both give "", and only HasAttribute tells them apart.
    xmlChar* value = xmlGetProp(node, X(name));
    std::string result = S(value);
    xmlFree(value);
    return result;
}

void SetAttribute(xmlNodePtr node, const char* name, const std::string& value) {
    xmlSetProp(node, X(name), X(value.c_str()));
}

void RemoveAttribute(xmlNodePtr node, const char* name) {
    if (xmlAttrPtr attribute = xmlHasProp(node, X(name)))
        xmlRemoveProp(attribute);
}

// Only the node's own content; unlike TextContent, the text of descendants is not gathered.
std::string Text(const xmlNode* node) {
    return node && node->type == XML_TEXT_NODE ? S(node->content) : std::string();
}

// xmlNodeGetContent gathers the text of the node and all its descendants in document order into a
// buffer the caller frees.
std::string TextContent(const xmlNode* node) {
    xmlChar* text = xmlNodeGetContent(node);
    std::string result = S(text);
    xmlFree(text);
    return result;
}

// Flag 2 copies the node with its attributes but without children; the copy belongs to doc and is
// unlinked.
xmlNodePtr ShallowCopy(const xmlNode* node, xmlDocPtr doc) {
    return xmlDocCopyNode(const_cast<xmlNodePtr>(node), doc, 2);
}

xmlNodePtr DeepCopy(const xmlNode* node, xmlDocPtr doc) {
    return xmlDocCopyNode(const_cast<xmlNodePtr>(node), doc, 1);
}

void Append(xmlNodePtr parent, xmlNodePtr child) {
    // Detaching first keeps the old parent's child list consistent when child moves within or
    // between trees.
    xmlUnlinkNode(child);
    // xmlAddChild merges adjacent text nodes and frees the child; keep nodes distinct instead.
    child->parent = parent;
    child->prev = parent->last;
    child->next = nullptr;
    if (parent->last)
        parent->last->next = child;
    else
        parent->children = child;
    parent->last = child;
    // A node from another document is moved over with its descendants, so the whole tree shares
    // one owning document.
    if (child->doc != parent->doc)
        xmlSetTreeDoc(child, parent->doc);
}

void Prepend(xmlNodePtr parent, xmlNodePtr child) {
    // An empty parent has no first child to link before, and its last pointer must also be set,
    // which Append does.
    if (parent->children == nullptr) {
        Append(parent, child);
        return;
    }
    xmlUnlinkNode(child);
    child->parent = parent;
    child->prev = nullptr;
    child->next = parent->children;
    parent->children->prev = child;
    parent->children = child;
    if (child->doc != parent->doc)
        xmlSetTreeDoc(child, parent->doc);
}

void InsertBefore(xmlNodePtr parent, xmlNodePtr next, xmlNodePtr node) {
    if (next == nullptr) {
        Append(parent, node);
        return;
    }
    // Nothing is unlinked or moved between documents here; parent->last needs no update because
    // node always lands before an existing child.
    node->parent = parent;
    node->next = next;
    node->prev = next->prev;
    if (next->prev)
        next->prev->next = node;
    else
        parent->children = node;
    next->prev = node;
}

void Remove(xmlNodePtr node) {
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

std::string Serialize(xmlNodePtr node) {
    xmlBufferPtr buffer = xmlBufferCreate();
    // Writing as ASCII makes libxml2 emit every character outside ASCII as a character reference;
    // NO_DECL drops the XML declaration.
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "ASCII", XML_SAVE_AS_HTML | XML_SAVE_NO_DECL);
    std::string result;
    if (save) {
        xmlSaveTree(save, node);
        // Closing flushes pending output into the buffer, so the content is read only afterwards;
        // if no context could be made, the result stays empty.
        xmlSaveClose(save);
        result.assign(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                      static_cast<std::size_t>(xmlBufferLength(buffer)));
    }
    xmlBufferFree(buffer);
    return result;
}

} // namespace leafsmith::html
