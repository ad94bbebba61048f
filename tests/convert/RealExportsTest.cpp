// SPDX-License-Identifier: GPL-3.0-or-later
// The page cutter and the HTML layer under it on real marked exports of LibreOffice (tests/data/exports,
// token "7f3a"; see its README).
#include "common/Files.h"
#include "convert/HtmlTree.h"
#include "convert/PageCutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace leafsmith;

namespace {

std::string Export(const std::string& name) {
    return ReadWholeFile(std::string(LEAFSMITH_TEST_DATA) + "/exports/" + name + "/export.htm");
}

// The words of a node's text, in order.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// How many elements of each name a tree holds.
std::map<std::string, int> Elements(xmlNodePtr root) {
    std::map<std::string, int> count;
    html::ForEachNode(root, [&](xmlNodePtr n) {
        if (html::IsElement(n))
            ++count[html::Name(n)];
    });
    return count;
}

class RealExports : public ::testing::TestWithParam<std::string> {};

TEST_P(RealExports, WritingKeepsTextAndStructure) {
    html::Document parsed(Export(GetParam()));
    const std::string written = html::Serialize(parsed.Body());
    html::Document again(written);
    EXPECT_EQ(Words(html::TextContent(again.Body())), Words(html::TextContent(parsed.Body())));
    EXPECT_EQ(Elements(again.Body()), Elements(parsed.Body()));
    EXPECT_GT(Elements(parsed.Body())["p"], 10);
}

// Every word of the document's body reaches exactly one page: nothing is lost or doubled. (Rows split
// across a page end change the order; footnotes move to their references and are counted apart, as are
// heading rows repeated on a table's continuation.)
TEST_P(RealExports, PagesTogetherHoldTheWholeDocumentOnce) {
    const std::map<std::string, int> printedPages = {{"cells", 7}, {"notes", 4}, {"pages", 6}};
    html::Document parsed(Export(GetParam()));
    std::vector<std::string> expected;
    static const std::regex marker("\\[\\[LeafsmithPage7f3a-[0-9]+\\]\\]");
    for (xmlNodePtr child = parsed.Body()->children; child; child = child->next) {
        const std::string title = html::Attribute(child, "title");
        if (title == "header" || title == "footer")
            continue;
        html::ForEachNode(child, [&](xmlNodePtr n) {
            if (n->type == XML_TEXT_NODE)
                for (const std::string& word : Words(std::regex_replace(html::Text(n), marker, " ")))
                    expected.push_back(word);
        });
    }
    PageCutOptions options;
    options.token = "7f3a";
    options.pageCount = printedPages.at(GetParam());
    std::vector<std::string> shown;
    std::set<std::string> headings;
    int pages = 0;
    CutPages(Export(GetParam()), options, [&](int, const std::string& fragment) {
        ++pages;
        html::Document page(fragment);
        std::set<const xmlNode*> repeated;
        html::ForEachNode(page.Body(), [&](xmlNodePtr n) {
            if (html::IsElement(n, "thead") && !headings.insert(html::TextContent(n)).second)
                repeated.insert(n);
        });
        html::ForEachNode(page.Body(), [&](xmlNodePtr n) {
            if (n->type != XML_TEXT_NODE)
                return;
            for (xmlNodePtr up = n->parent; up; up = up->parent)
                if (html::IsElement(up, "style") || repeated.count(up))
                    return;
            for (const std::string& word : Words(html::Text(n)))
                shown.push_back(word);
        });
    });
    EXPECT_EQ(pages, options.pageCount);
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> lost;
    std::vector<std::string> doubled;
    std::set_difference(expected.begin(), expected.end(), shown.begin(), shown.end(),
                        std::back_inserter(lost));
    std::set_difference(shown.begin(), shown.end(), expected.begin(), expected.end(),
                        std::back_inserter(doubled));
    EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);
    EXPECT_TRUE(doubled.empty()) << ::testing::PrintToString(doubled);
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, RealExports, ::testing::Values("cells", "notes", "pages"));

} // namespace
