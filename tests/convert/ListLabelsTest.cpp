// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/ListLabels.h"
#include "convert/HtmlTree.h"
#include "convert/PageCutter.h"
#include "convert/PageMarker.h"

#include <gtest/gtest.h>

using namespace leafsmith;

namespace {

// ListStyleType turns a printed label into a CSS list-style-type value: a quoted string ending in
// one space, with quotes and backslashes escaped and a tab turned into a space. The listed
// private-use bullets map to the glyphs the expected values show. A label with no showable text
// gives disc, and an empty label gives none.
TEST(ListLabels, StyleTypeShowsThePrintedLabel) {
    const struct {
        std::string label;
        std::string type;
    } cases[] = {
        {"(2)", "\"(2) \""},
        {"iv.", "\"iv. \""},
        {"\xE2\x80\xA2", "\"\xE2\x80\xA2 \""},       // a bullet
        {"\xEF\x82\xB7", "\"\xE2\x80\xA2 \""},       // Symbol's bullet, kept in the private use area
        {"\xEF\x82\xA7", "\"\xE2\x96\xAA \""},       // Wingdings' small square
        {"\xEF\x80\xA0", "disc"},                    // a symbol a browser has no glyph for
        {"\xFF", "disc"},                            // no text at all
        {"", "none"},                                // the print shows no label
        {"say \"x\" \\", "\"say \\\"x\\\" \\\\ \""}, // quotes and backslashes stay text
        {"a\tb", "\"a b \""},                        // no control characters in the value
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListStyleType(c.label), c.type) << c.label;
}

// The body of an export after ApplyListLabels with the printed text.
std::string Labelled(const std::string& body, const std::string& printed) {
    // The body is parsed, labelled in place, and its children serialized one by one, so the result
    // holds no body tag.
    html::Document document("<html><body>" + body + "</body></html>");
    ApplyListLabels(document.Body(), printed);
    std::string result;
    for (xmlNodePtr child = document.Body()->children; child; child = child->next)
        result += html::Serialize(child);
    return result;
}

// ApplyListLabels looks for each item's first line in the printed text, in order, and takes what
// precedes it on that line as the label. A leading byte-order mark and the indentation are
// ignored, and a line without a label gives none. An unindented line with the same text is
// skipped. An item that is not found is left alone without stopping later matches. An existing
// style is extended after a semicolon. Hidden text is left out, and a no-break space matches a
// space.
TEST(ListLabels, ItemsTakeTheLabelPrintedBeforeTheirText) {
    const struct {
        const char* name;
        std::string body;
        std::string printed;
        std::string expected;
    } cases[] = {
        {"numbers in brackets and letters",
         "<ol><li><p>first one</p></li><li><p>second one</p></li></ol><ol type=\"a\"><li>third</li></ol>",
         "intro\n    (1) first one\n    (2) second one\n    a. third\n",
         "<ol><li style='list-style-type: \"(1) \"'><p>first one</p></li>"
         "<li style='list-style-type: \"(2) \"'><p>second one</p></li></ol>"
         "<ol type=\"a\"><li style='list-style-type: \"a. \"'>third</li></ol>"},
        {"bullets the export numbered", "<ol><li><p>apple</p></li><li><p>pear</p></li></ol>",
         "\xEF\xBB\xBF    \xE2\x80\xA2 apple\n    \xE2\x80\xA2 pear",
         "<ol><li style='list-style-type: \"&#8226; \"'><p>apple</p></li>"
         "<li style='list-style-type: \"&#8226; \"'><p>pear</p></li></ol>"},
        {"a continuation on a level without a label",
         "<ol><li><p>item</p><ol><li><p>goes on here</p></li></ol></li></ol>",
         "    1. item\n         goes on here\n",
         "<ol><li style='list-style-type: \"1. \"'><p>item</p><ol><li style=\"list-style-type: "
         "none\"><p>goes on "
         "here</p></li></ol></li></ol>"},
        {"the same text in order, and a paragraph like it that is no list paragraph",
         "<ol><li>yes</li><li>yes</li></ol>", "yes\n    (1) yes\n    (2) yes\n",
         "<ol><li style='list-style-type: \"(1) \"'>yes</li><li style='list-style-type: \"(2) "
         "\"'>yes</li></ol>"},
        {"an item the text does not hold keeps its marker, and later ones still match",
         "<ul><li>missing</li><li style=\"color: red\">found <b>bold</b></li></ul>",
         "    \xE2\x80\xA2 found bold\n",
         "<ul><li>missing</li><li style='color: red; list-style-type: \"&#8226; \"'>found "
         "<b>bold</b></li></ul>"},
        {"only the first line of an item's paragraph, hidden text left out, white space as printed",
         "<ol><li><p><span style=\"display: none\">secret</span>two&nbsp; words<br>next line</p></li></ol>",
         "    iv.\ttwo words\nnext line\n",
         "<ol><li style='list-style-type: \"iv. \"'><p><span style=\"display: none\">secret</span>two&#160; "
         "words<br>next line</p></li></ol>"},
        {"an empty item and an item whose label would be too long to be one",
         "<ol><li></li><li>far</li></ol>", "    this is a long paragraph that is not a label at all far\n",
         "<ol><li><li>far</li></ol>"},
    };
    // An empty item, or one whose prefix is too long to be a label, is left unstyled, as the last
    // case shows.
    for (const auto& c : cases)
        EXPECT_EQ(Labelled(c.body, c.printed), c.expected) << c.name;
}

// The page marker sits inside the second item, so the cut splits that item across the two pages.
TEST(ListLabels, AnItemContinuedOnTheNextPageShowsItsLabelOnlyWhereItBegins) {
    const std::string token = "77";
    const std::string exported = "<html><body><ol><li><p>first</p></li><li><p>second part <span "
                                 "style=\"display: none\">" +
                                 PageMarker(token, 1) +
                                 "</span>rest</p></li><li><p>third</p></li></ol></body></html>";
    PageCutOptions options;
    options.token = token;
    options.pageCount = 2;
    // The text export holds the page markers too.
    options.printedText =
        "    (1) first\n    (2) second part " + PageMarker(token, 1) + "rest\n    (3) third\n";
    std::vector<std::string> pages;
    // CutPages hands each page's number and fragment to the callback, and the pages are kept in
    // the order given.
    CutPages(exported, options, [&](int, const std::string& fragment) { pages.push_back(fragment); });
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_NE(pages[0].find("<li style='list-style-type: \"(2) \"'><p>second part </p></li>"),
              std::string::npos)
        << pages[0];
    // On the second page, the continued item keeps its label style but gets list-style-type: none
    // after it. Because the later declaration wins in CSS, no label shows there, while start="2"
    // keeps the numbering going.
    EXPECT_NE(
        pages[1].find("<ol start=\"2\"><li style='list-style-type: \"(2) \"; list-style-type: none'><p>rest"),
        std::string::npos)
        << pages[1];
    // The item after the split still carries its own printed label.
    EXPECT_NE(pages[1].find("<li style='list-style-type: \"(3) \"'><p>third"), std::string::npos) << pages[1];
}

} // namespace
