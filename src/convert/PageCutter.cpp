// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/PageCutter.h"

#include "common/Text.h"
#include "convert/HtmlTree.h"
#include "convert/ListLabels.h"
#include "convert/PageMarker.h"
#include "convert/StyleScope.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace leafsmith {
namespace {

using namespace html;
using NodeSet = std::unordered_set<const xmlNode*>;

bool IsCell(const xmlNode* node) {
    return IsElement(node, "td") || IsElement(node, "th");
}

bool IsList(const xmlNode* node) {
    return IsElement(node, "ol") || IsElement(node, "ul");
}

// The number a note's body starts with is the note's label, not text: where the office marks a page
// start inside a note, it marks it after the label.
bool IsNoteLabel(const xmlNode* node) {
    const std::string kind = Attribute(node, "class");
    return IsElement(node, "a") && (kind == "sdfootnotesym" || kind == "sdendnotesym");
}

// A note's label, or a link target: what must not stay behind on the earlier page when the part before a
// page start shows nothing (a bookmark written just before the page's marker, say).
bool HoldsLabelOrAnchor(xmlNodePtr node) {
    return AnyNode(node, [](xmlNodePtr n) {
        return IsNoteLabel(n) || HasAttribute(n, "id") || (IsElement(n, "a") && HasAttribute(n, "name"));
    });
}

bool InsideNoteLabel(const xmlNode* node, const xmlNode* root) {
    for (const xmlNode* up = node->parent; up && up != root->parent; up = up->parent)
        if (IsNoteLabel(up))
            return true;
    return false;
}

// Whether a node shows anything: text other than white space, or an element that is content by itself.
bool HasContent(xmlNodePtr node) {
    return AnyNode(node, [node](xmlNodePtr n) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            for (const xmlChar* c = n->content; c && *c; ++c)
                if (!std::isspace(*c))
                    return !InsideNoteLabel(n, node);
            return false;
        }
        if (IsElement(n))
            for (const char* name : {"img", "hr", "iframe", "object", "embed", "video", "audio", "svg",
                                     "canvas", "input", "textarea", "select", "button", "math"})
                if (IsElement(n, name))
                    return true;
        return false;
    });
}

void RemoveIdentity(xmlNodePtr node) {
    RemoveAttribute(node, "id");
    RemoveAttribute(node, "name");
}

// A copy of an element without children that does not claim its anchors: an element split at a page end
// keeps its id and name on the page where it starts.
xmlNodePtr Continuation(const xmlNode* node, xmlDocPtr doc) {
    xmlNodePtr copy = ShallowCopy(node, doc);
    RemoveIdentity(copy);
    return copy;
}

// A list number; any document's value is kept within a range where counting on cannot overflow.
int NumberAttribute(const xmlNode* node, const char* name, int fallback) {
    constexpr long long kLimit = 1000000000;
    const std::string text = Attribute(node, name);
    try {
        return text.empty() ? fallback : static_cast<int>(std::clamp(std::stoll(text), -kLimit, kLimit));
    } catch (...) {
        return fallback;
    }
}

// Takes one page off the front of the tree at a time. Each cut moves only what comes before its markers
// (and the elements that lead down to them), so cutting the whole export costs time in proportion to its
// size: what remains stays where it is.
class Cutter {
public:
    // live: every marker not yet cut at; markers that go with removed nodes leave it.
    Cutter(xmlDocPtr doc, NodeSet onPath, NodeSet markers, NodeSet& live)
        : m_doc(doc), m_onPath(std::move(onPath)), m_markers(std::move(markers)), m_live(live) {}

    // Moves what comes before this cut's markers out of `node` into a new element and returns it; `node`
    // keeps what comes after them, possibly nothing. Elements whose part before the cut shows nothing go
    // to the later page whole.
    xmlNodePtr Split(xmlNodePtr node) {
        if (IsElement(node, "tr"))
            return SplitRow(node);
        xmlNodePtr left = ShallowCopy(node, m_doc);
        xmlNodePtr child = node->children;
        while (child && !m_markers.count(child) && !m_onPath.count(child)) {
            xmlNodePtr next = child->next;
            Append(left, child);
            child = next;
        }
        if (child == nullptr)
            return Finish(node, left, nullptr);
        xmlNodePtr splitPart = nullptr;
        bool continued = false;
        if (m_markers.count(child)) {
            Discard(child);
        } else {
            xmlNodePtr before = Split(child);
            continued = HasContent(before);
            if (continued)
                Append(left, before);
            else
                Discard(before);
            // A row always goes on, to keep its table's columns; other elements only with what they hold.
            if (child->children || IsElement(child, "tr"))
                splitPart = child;
            else
                Remove(child);
        }
        return Finish(node, left, splitPart, continued);
    }

private:
    xmlNodePtr Finish(xmlNodePtr node, xmlNodePtr left, xmlNodePtr splitPart, bool continued = false) {
        const bool leftShows = HasContent(left);
        if (leftShows) {
            RemoveIdentity(node);
        } else {
            // A note's label goes with the note to its page, a link target with what it marks.
            std::vector<xmlNodePtr> labels;
            for (xmlNodePtr child = left->children; child; child = child->next)
                if (HoldsLabelOrAnchor(child))
                    labels.push_back(child);
            for (auto it = labels.rbegin(); it != labels.rend(); ++it)
                Prepend(node, *it);
        }
        if (IsList(node) && leftShows)
            ContinueList(left, node, splitPart, continued);
        if (IsElement(node, "table") && leftShows)
            RepeatHeadings(left, node);
        return left;
    }

    // The reopened list starts where the first one stopped; an item continued across the page end keeps
    // its number and shows no second bullet or number.
    void ContinueList(xmlNodePtr list, xmlNodePtr rest, xmlNodePtr splitPart, bool continued) {
        int number = NumberAttribute(list, "start", 1);
        for (xmlNodePtr item = list->children; item; item = item->next)
            if (IsElement(item, "li"))
                number = NumberAttribute(item, "value", number) + 1;
        if (continued && splitPart && IsElement(splitPart, "li")) {
            --number;
            // An item continued over several page ends is marked once.
            const std::string style = Attribute(splitPart, "style");
            if (style.find("list-style-type: none") == std::string::npos)
                SetAttribute(splitPart, "style",
                             style.empty() ? "list-style-type: none" : style + "; list-style-type: none");
            RemoveAttribute(splitPart, "value");
        }
        if (IsElement(list, "ol"))
            SetAttribute(rest, "start", std::to_string(number));
    }

    // Column widths and heading rows stand again at the top of the table's continuation.
    void RepeatHeadings(xmlNodePtr table, xmlNodePtr rest) {
        std::vector<xmlNodePtr> copies;
        for (xmlNodePtr child = table->children; child; child = child->next)
            if (IsElement(child, "col") || IsElement(child, "colgroup") || IsElement(child, "thead"))
                copies.push_back(DeepCopy(child, m_doc));
        for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
            RemoveIds(*it);
            Prepend(rest, *it);
        }
    }

    static void RemoveIds(xmlNodePtr node) {
        ForEachNode(node, [](xmlNodePtr n) {
            if (IsElement(n))
                RemoveIdentity(n);
        });
    }

    // A row that crosses the page end: each cell continues in the row on the later page. A row that the
    // page end only precedes (nothing of its marked cells before their markers) goes there whole.
    xmlNodePtr SplitRow(xmlNodePtr row) {
        std::unordered_map<const xmlNode*, xmlNodePtr> before; // marked cell -> its part before the cut
        bool anyBefore = false;
        for (xmlNodePtr child = row->children; child; child = child->next)
            if (IsCell(child) && m_onPath.count(child)) {
                xmlNodePtr part = Split(child);
                anyBefore = anyBefore || HasContent(part);
                before.emplace(child, part);
            }
        xmlNodePtr left = ShallowCopy(row, m_doc);
        if (!anyBefore) {
            for (const auto& [cell, part] : before)
                Discard(part);
        } else {
            RemoveIdentity(row);
            for (const auto& [cell, part] : before)
                if (cell->children == nullptr)
                    RemoveIdentity(const_cast<xmlNodePtr>(cell)); // an empty continuation claims no anchor
        }
        for (xmlNodePtr child = row->children; child;) {
            xmlNodePtr next = child->next;
            if (!IsCell(child)) {
                Append(left, child); // what is no cell stays with the row's start
            } else if (anyBefore) {
                const auto part = before.find(child);
                if (part != before.end()) {
                    Append(left, part->second);
                } else {
                    InsertBefore(row, child, Continuation(child, m_doc));
                    Append(left, child);
                }
            }
            child = next;
        }
        return left;
    }

    void Discard(xmlNodePtr node) {
        ForEachNode(node, [this](xmlNodePtr n) { m_live.erase(n); });
        Remove(node);
    }

    xmlDocPtr m_doc;
    NodeSet m_onPath;
    NodeSet m_markers;
    NodeSet& m_live;
};

// Raw text without anything that looks like a marker, also where taking one out joins the text around it
// into another. One pass: the end of what is kept is compared with the marker's prefix.
std::string WithoutMarkers(const std::string& text, const std::string& prefix) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        kept += text[at++];
        if (kept.size() < prefix.size() || kept.back() != prefix.back() ||
            kept.compare(kept.size() - prefix.size(), prefix.size(), prefix) != 0)
            continue;
        kept.resize(kept.size() - prefix.size());
        std::size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (text.compare(end, 2, "]]") == 0)
            at = end + 2;
    }
    return kept;
}

// What every page marker of a build begins with.
std::string MarkerPrefix(const std::string& token) {
    return PageMarker(token, 0).substr(0, PageMarker(token, 0).size() - 3);
}

// Splits text nodes so that every marker of this build is a text node of its own; returns them by page.
std::vector<std::vector<xmlNodePtr>> FindMarkers(xmlNodePtr root, const std::string& token, int pageCount,
                                                 xmlDocPtr doc) {
    const std::string prefix = MarkerPrefix(token);
    std::vector<xmlNodePtr> texts;
    std::vector<xmlNodePtr> raw; // the text of <style> or <script>: never a page start
    ForEachNode(root, [&](xmlNodePtr n) {
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content &&
            std::strstr(reinterpret_cast<const char*>(n->content), prefix.c_str()))
            (n->type == XML_TEXT_NODE ? texts : raw).push_back(n);
    });
    for (xmlNodePtr node : raw) {
        const std::string text = WithoutMarkers(reinterpret_cast<const char*>(node->content), prefix);
        xmlNodeSetContent(node, reinterpret_cast<const xmlChar*>(text.c_str()));
    }
    std::vector<std::vector<xmlNodePtr>> markers(static_cast<std::size_t>(std::max(pageCount, 1)));
    for (xmlNodePtr text : texts) {
        std::string rest = Text(text);
        xmlNodePtr parent = text->parent;
        xmlNodePtr next = text->next;
        xmlUnlinkNode(text);
        xmlFreeNode(text);
        std::string plain;
        auto flush = [&] {
            if (!plain.empty())
                InsertBefore(parent, next,
                             xmlNewDocText(doc, reinterpret_cast<const xmlChar*>(plain.c_str())));
            plain.clear();
        };
        for (std::size_t at = 0; at < rest.size();) {
            const std::size_t found = rest.find(prefix, at);
            if (found == std::string::npos) {
                plain += rest.substr(at);
                break;
            }
            plain += rest.substr(at, found - at);
            std::size_t digits = found + prefix.size();
            std::size_t end = digits;
            while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end])) &&
                   end - digits < 9)
                ++end;
            if (end == digits || rest.compare(end, 2, "]]") != 0) {
                at = end; // not a whole marker: drop the prefix, keep the text after it
                continue;
            }
            const int page = std::stoi(rest.substr(digits, end - digits));
            at = end + 2;
            if (page < 1 || page >= pageCount)
                continue;
            flush();
            xmlNodePtr marker = xmlNewDocText(doc, reinterpret_cast<const xmlChar*>(""));
            InsertBefore(parent, next, marker);
            markers[static_cast<std::size_t>(page)].push_back(marker);
        }
        flush();
        // The hidden element that held a dropped marker shows nothing now.
        if (parent->children == nullptr && IsElement(parent, "span") && parent->parent)
            Remove(parent);
    }
    return markers;
}

void RemoveMarkers(xmlNodePtr root, const std::string& token, xmlDocPtr doc) {
    (void)FindMarkers(root, token, 1, doc); // no page is valid: every marker is dropped
}

// Footnotes are printed on the page of their reference; endnotes stay where the print has them.
bool IsFootnoteId(const std::string& id) {
    for (const char* kind : {"sdfootnote"}) {
        const std::size_t length = std::strlen(kind);
        if (id.size() > length && id.compare(0, length, kind) == 0 &&
            id.find_first_not_of("0123456789", length) == std::string::npos)
            return true;
    }
    return false;
}

// Nodes allocated outside the document tree, freed with it.
struct FreeNode {
    void operator()(xmlNodePtr node) const { xmlFreeNode(node); }
};
using NodeHolder = std::unique_ptr<xmlNode, FreeNode>;

void ForEachElement(xmlNodePtr root, const std::function<void(xmlNodePtr)>& visit) {
    ForEachNode(root, [&](xmlNodePtr n) {
        if (IsElement(n))
            visit(n);
    });
}

// The text of the export's style sheets.
std::string StyleOf(xmlNodePtr head) {
    std::string css;
    if (head == nullptr)
        return css;
    ForEachElement(head, [&](xmlNodePtr n) {
        if (IsElement(n, "style"))
            css += TextContent(n) + "\n";
    });
    return css;
}

// The colours of the export's <body> attributes, as rules of the scope.
std::string BodyColours(xmlNodePtr body, const std::string& scope) {
    std::string css;
    const auto rule = [&](const char* attribute, const std::string& selector, const char* property) {
        const std::string value = Attribute(body, attribute);
        if (!value.empty() && value.find_first_of("{};<>\"'\\") == std::string::npos)
            css += selector + " { " + property + ": " + value + " }\n";
    };
    rule("text", scope, "color");
    rule("link", scope + " a:link", "color");
    rule("vlink", scope + " a:visited", "color");
    return css;
}

// The text of an element with runs of white space made one blank, trimmed.
std::string PlainText(xmlNodePtr node) {
    std::string text;
    for (const char c : TextContent(node)) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (space && (text.empty() || text.back() == ' '))
            continue;
        text += space ? ' ' : c;
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Links to a heading name it by its text ("#Later|outline"), and the export gives headings no anchor:
// each heading so named gets the link's target as its id.
void NameOutlineTargets(const std::vector<xmlNodePtr>& pages) {
    const std::string suffix = "|outline";
    std::map<std::string, std::string> wanted; // heading text -> target
    for (xmlNodePtr page : pages)
        ForEachElement(page, [&](xmlNodePtr n) {
            const std::string href = Attribute(n, "href");
            if (!IsElement(n, "a") || href.size() < 2 || href[0] != '#')
                return;
            const std::string target = PercentDecoded(href.substr(1));
            if (target.size() > suffix.size() &&
                target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0)
                wanted.emplace(target.substr(0, target.size() - suffix.size()), target);
        });
    if (wanted.empty())
        return;
    for (xmlNodePtr page : pages)
        ForEachElement(page, [&](xmlNodePtr n) {
            const std::string name = Name(n);
            if (name.size() != 2 || (name[0] != 'h' && name[0] != 'H') || name[1] < '1' || name[1] > '6' ||
                HasAttribute(n, "id"))
                return;
            const auto target = wanted.find(PlainText(n));
            if (target != wanted.end()) {
                SetAttribute(n, "id", target->second);
                wanted.erase(target);
            }
        });
}

} // namespace

void CutPages(const std::string& exportHtml, const PageCutOptions& options,
              const std::function<void(int page, const std::string& fragment)>& writePage) {
    Document document(exportHtml);
    PreparePageLook(document, options.look);
    xmlDocPtr doc = document.get();
    xmlNodePtr body = document.Body();
    const int pageCount = std::max(options.pageCount, 1);
    const std::string scope = "." + options.scopeClass;
    const auto rewrite = [&](const std::string& value) {
        return options.rewritePicture ? options.rewritePicture(value) : value;
    };

    // Header and footer areas belong to the printed page, and the notes go to their references' pages.
    std::map<std::string, NodeHolder> notes;
    for (xmlNodePtr child = body->children; child;) {
        xmlNodePtr next = child->next;
        const std::string title = Attribute(child, "title");
        if (IsElement(child, "div") && (title == "header" || title == "footer")) {
            Remove(child);
        } else if (IsElement(child, "div") && IsFootnoteId(Attribute(child, "id"))) {
            xmlUnlinkNode(child);
            RemoveMarkers(child, options.token, doc);
            notes.emplace(Attribute(child, "id"), NodeHolder(child));
        }
        child = next;
    }

    // Cut page after page off the front of what is left; the body keeps what is left.
    const std::vector<std::vector<xmlNodePtr>> markers = FindMarkers(body, options.token, pageCount, doc);
    if (!options.printedText.empty())
        ApplyListLabels(body, WithoutMarkers(options.printedText, MarkerPrefix(options.token)));
    NodeSet live;
    for (const auto& starts : markers)
        live.insert(starts.begin(), starts.end());
    std::vector<xmlNodePtr> pages(static_cast<std::size_t>(pageCount), nullptr);
    std::vector<NodeHolder> owned;
    int restPage = 0; // the page whose content begins what the body holds
    for (int page = 1; page < pageCount; ++page) {
        const std::vector<xmlNodePtr>& starts = markers[static_cast<std::size_t>(page)];
        if (starts.empty())
            continue; // the page left no mark: it stays empty, its content is on the page before
        NodeSet onPath;
        NodeSet inside;
        for (xmlNodePtr marker : starts) {
            if (!live.count(marker))
                continue; // went with a part that showed nothing
            std::vector<xmlNodePtr> path;
            xmlNodePtr up = marker->parent;
            for (; up && up != body; up = up->parent)
                path.push_back(up);
            if (up != body)
                continue; // out of order: on a page already cut off
            onPath.insert(path.begin(), path.end());
            onPath.insert(body);
            inside.insert(marker);
        }
        if (inside.empty())
            continue;
        for (const xmlNode* marker : inside)
            live.erase(marker);
        Cutter cutter(doc, std::move(onPath), std::move(inside), live);
        xmlNodePtr before = cutter.Split(body);
        owned.emplace_back(before);
        pages[static_cast<std::size_t>(restPage)] = before;
        restPage = page;
    }
    pages[static_cast<std::size_t>(restPage)] = body;
    for (const xmlNode* marker : live) { // markers out of order: no page starts there
        xmlNodePtr node = const_cast<xmlNodePtr>(marker);
        xmlNodePtr parent = node->parent;
        Remove(node);
        if (parent && parent->children == nullptr && IsElement(parent, "span"))
            Remove(parent);
    }
    for (xmlNodePtr& page : pages)
        if (page == nullptr) {
            page = Continuation(body, doc);
            owned.emplace_back(page);
        }

    // Each note follows the page that refers to it; a note nobody refers to stays at the end.
    for (xmlNodePtr page : pages) {
        std::vector<std::string> referenced;
        ForEachElement(page, [&](xmlNodePtr n) {
            const std::string href = Attribute(n, "href");
            if (IsElement(n, "a") && href.size() > 4 && href[0] == '#' &&
                href.compare(href.size() - 3, 3, "sym") == 0)
                referenced.push_back(href.substr(1, href.size() - 4));
        });
        for (const std::string& id : referenced)
            if (auto note = notes.find(id); note != notes.end() && note->second)
                Append(page, note->second.release());
    }
    for (auto& [id, note] : notes)
        if (note)
            Append(pages.back(), note.release());

    NameOutlineTargets(pages);

    // Anchors by page, then every link to an anchor on another page names that page's file.
    std::map<std::string, int> anchorPage;
    for (int page = 0; page < pageCount; ++page)
        ForEachElement(pages[static_cast<std::size_t>(page)], [&](xmlNodePtr n) {
            for (const char* attribute : {"id", "name"}) {
                const std::string anchor = Attribute(n, attribute);
                if (!anchor.empty() && (attribute[0] == 'i' || IsElement(n, "a")))
                    anchorPage.emplace(anchor, page);
            }
        });

    const std::string css =
        ScopeStyleSheet(StyleOf(document.Head()), scope, rewrite) + BodyColours(body, scope);
    const std::string styleElement =
        css.empty() ? std::string() : "<style type=\"text/css\">\n" + css + "</style>\n";
    const std::string lang = Attribute(body, "lang");
    const std::string dir = Attribute(body, "dir");

    for (int page = 0; page < pageCount; ++page) {
        xmlNodePtr content = pages[static_cast<std::size_t>(page)];
        ForEachElement(content, [&](xmlNodePtr n) {
            if (options.rewriteLink)
                for (const char* attribute : {"href", "action", "data", "cite", "longdesc", "poster"})
                    if (HasAttribute(n, attribute))
                        SetAttribute(n, attribute, options.rewriteLink(Attribute(n, attribute)));
            const std::string href = Attribute(n, "href");
            if (IsElement(n, "a") && href.size() > 1 && href[0] == '#') {
                auto target = anchorPage.find(href.substr(1));
                if (target == anchorPage.end())
                    target = anchorPage.find(PercentDecoded(href.substr(1)));
                if (target != anchorPage.end() && target->second != page && options.pageFileName)
                    SetAttribute(n, "href", options.pageFileName(target->second) + href);
            }
            for (const char* attribute : {"src", "background"})
                if (HasAttribute(n, attribute)) {
                    const std::string value = Attribute(n, attribute);
                    std::string placed = rewrite(value);
                    if (placed == value && options.rewriteLink)
                        placed = options.rewriteLink(value);
                    SetAttribute(n, attribute, placed);
                }
            if (HasAttribute(n, "style"))
                SetAttribute(n, "style", RewriteStyleUrls(Attribute(n, "style"), rewrite));
        });
        xmlNodePtr wrapper = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("div"), nullptr);
        NodeHolder holdWrapper(wrapper);
        SetAttribute(wrapper, "class", options.scopeClass);
        if (!lang.empty())
            SetAttribute(wrapper, "lang", lang);
        if (!dir.empty())
            SetAttribute(wrapper, "dir", dir);
        while (content->children)
            Append(wrapper, content->children);
        writePage(page, styleElement + Serialize(wrapper) + "\n" + ContentFrameStyle(options.scopeClass));
    }
}

} // namespace leafsmith
