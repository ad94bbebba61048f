// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/PageCutter.h"
#include "convert/PageMarker.h"

#include <gtest/gtest.h>

#include <regex>

using namespace leafsmith;

namespace {

// Every marker PageMarker writes for these fixtures carries this token. Bracketed text like the
// one in the OtherTokens case stays in the page as plain text.
const std::string kToken = "0123abcd";

// "{k}" in a fixture stands for the hidden marker of page k, as the export writes it.
std::string WithMarkers(std::string html) {
    // Only braces around digits match, so CSS such as p { } in a fixture is left alone. The regex
    // is static so that it is built once.
    static const std::regex placeholder("\\{(\\d+)\\}");
    std::string result;
    std::sregex_iterator it(html.begin(), html.end(), placeholder);
    // copied is the end of the last match: each pass appends the text since then plus the hidden
    // span, and the tail is added after the loop. For example, a{1}b becomes a, then the span
    // holding page 1's marker, then b.
    std::size_t copied = 0;
    for (; it != std::sregex_iterator(); ++it) {
        result += html.substr(copied, static_cast<std::size_t>(it->position()) - copied);
        result += "<span style=\"display: none\">" + PageMarker(kToken, std::stoi((*it)[1])) + "</span>";
        copied = static_cast<std::size_t>(it->position() + it->length());
    }
    return result + html.substr(copied);
}

// What CutBody keeps of the fragments: the style sheet of the last page seen, and each page's
// content.
struct Cut {
    std::string style;                // the scoped style sheet
    std::vector<std::string> content; // each page's content, inside its wrapper
};

// Wraps the body, with its markers filled in, into a whole export and cuts it into pages. Page 0
// is named index.htm and page N is named pageN.htm. Each fragment is then split into the style
// sheet before the content wrapper and the content inside it.
Cut CutBody(const std::string& body, int pages, const std::string& head = "",
            const std::function<std::string(const std::string&)>& pictures = {}) {
    const std::string exported =
        "<html><head>" + head + "</head><body>" + WithMarkers(body) + "</body></html>";
    PageCutOptions options;
    options.token = kToken;
    options.pageCount = pages;
    options.pageFileName = [](int n) {
        return n == 0 ? std::string("index.htm") : "page" + std::to_string(n) + ".htm";
    };
    options.rewritePicture = pictures;
    Cut cut;
    CutPages(exported, options, [&](int page, const std::string& fragment) {
        // The callback must run once per page, in order from 0; this is checked against the count
        // of pages already collected.
        EXPECT_EQ(page, static_cast<int>(cut.content.size()));
        const std::string open = "<div class=\"leafsmith-content\">";
        const std::size_t at = fragment.find(open);
        EXPECT_NE(at, std::string::npos) << fragment;
        cut.style = fragment.substr(0, at);
        // The last </div> closes the wrapper, so the content ends just before it even when the
        // content holds divs of its own.
        const std::size_t end = fragment.rfind("</div>");
        cut.content.push_back(fragment.substr(at + open.size(), end - at - open.size()));
    });
    return cut;
}

// One fixture: pages is the pageCount passed in, and expected is each page's content in order.
struct CutCase {
    const char* name;
    int pages;
    std::string body;
    std::vector<std::string> expected;
};

class PageCutterCases : public ::testing::TestWithParam<CutCase> {};

// Content is compared whole, so any stray tag or anchor left on a page fails the case. The list
// numbers beyond the range of int, start 2147483647 and value 99999999999, must still give a start
// of 1000000001 on the next page.
TEST_P(PageCutterCases, CutsAtEveryMarker) {
    const CutCase& c = GetParam();
    EXPECT_EQ(CutBody(c.body, c.pages).content, c.expected);
}

// These heading rows are repeated on every page that a split table spans.
const std::string kHead = "<thead><tr><th>H1</th><th>H2</th></tr></thead>";

// In the expected pages, a list that goes on gets a start naming its first number there, and an
// item split by the page shows no second label. Ids and bookmarks stay only where their element
// starts. A row split by the page is split in every cell, leaving a cell empty where no text goes
// on. Header and footer areas vanish. A marker that comes out of order, or that sits in an empty
// part, starts no page, and that page stays empty.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PageCutterCases,
    ::testing::Values(
        CutCase{"InsideAParagraph",
                2,
                "<p class=\"a\">one {1}two</p>",
                {"<p class=\"a\">one </p>", "<p class=\"a\">two</p>"}},
        CutCase{"AtAParagraphsStartItMovesWholeWithItsId",
                2,
                "<p>a</p><h1 id=\"x\">{1}b</h1>",
                {"<p>a</p>", "<h1 id=\"x\">b</h1>"}},
        CutCase{
            "ABookmarkJustBeforeThePageStartGoesWithWhatItMarks",
            3,
            "<p>a</p><h1><a name=\"bm\"></a>{1}b</h1><p><span id=\"s\"></span> <a name=\"c\"></a>{2}c</p>",
            {"<p>a</p>", "<h1><a name=\"bm\"></a>b</h1>",
             "<p><span id=\"s\"></span><a name=\"c\"></a>c</p>"}},
        CutCase{"ListItemStartsThePage",
                2,
                "<ol><li>a</li><li>b</li><li>{1}c</li></ol>",
                {"<ol><li>a</li><li>b</li></ol>", "<ol start=\"3\"><li>c</li></ol>"}},
        CutCase{"ListItemContinuesKeepingItsNumber",
                2,
                "<ol start=\"4\"><li>a</li><li>b {1}more</li><li>c</li></ol>",
                {"<ol start=\"4\"><li>a</li><li>b </li></ol>",
                 "<ol start=\"5\"><li style=\"list-style-type: none\">more</li><li>c</li></ol>"}},
        CutCase{"ListNumbersOfAnyDocumentCountOnWithoutOverflow",
                2,
                "<ol start=\"2147483647\"><li value=\"99999999999\">a</li><li>{1}b</li></ol>",
                {"<ol start=\"2147483647\"><li value=\"99999999999\">a</li></ol>",
                 "<ol start=\"1000000001\"><li>b</li></ol>"}},
        CutCase{"NestedList",
                2,
                "<ol><li>a<ol><li>x</li><li>{1}y</li></ol></li><li>b</li></ol>",
                {"<ol><li>a<ol><li>x</li></ol></li></ol>",
                 "<ol start=\"1\"><li style=\"list-style-type: none\"><ol "
                 "start=\"2\"><li>y</li></ol></li><li>b</li></ol>"}},
        CutCase{
            "RowSplitInEveryCellWithHeadingRowsRepeated",
            2,
            "<table><col width=\"50\">" + kHead +
                "<tbody><tr><td>a1</td><td>b1</td></tr><tr id=\"r\"><td>a2 {1}a2b</td><td>b2 {1}b2b</td></tr>"
                "<tr><td>a3</td><td>b3</td></tr></tbody></table>",
            {"<table><col width=\"50\">" + kHead +
                 "<tbody><tr><td>a1</td><td>b1</td></tr><tr id=\"r\"><td>a2 </td><td>b2 "
                 "</td></tr></tbody></table>",
             "<table><col width=\"50\">" + kHead +
                 "<tbody><tr><td>a2b</td><td>b2b</td></tr><tr><td>a3</td><td>b3</td></"
                 "tr></tbody></table>"}},
        CutCase{"CellWithoutContinuationStaysEmptyOnTheNextPage",
                2,
                "<table><tr><td>a {1}b</td><td>short</td></tr></table>",
                {"<table><tr><td>a </td><td>short</td></tr></table>",
                 "<table><tr><td>b</td><td></td></tr></table>"}},
        CutCase{"ACellThatEndsAtThePageEndKeepsItsAnchorOnlyWhereItStarts",
                2,
                "<table><tr id=\"r\"><td id=\"a\">a {1}</td><td id=\"b\">b {1}c</td></tr></table>",
                {"<table><tr id=\"r\"><td id=\"a\">a </td><td id=\"b\">b </td></tr></table>",
                 "<table><tr><td></td><td>c</td></tr></table>"}},
        CutCase{"ARowThatStartsThePageTakesItsAnchorsAlong",
                2,
                "<table><tr><td>a1</td></tr><tr id=\"r\"><td id=\"a\">{1}a2</td><td>{1}b2</td></tr></table>",
                {"<table><tr><td>a1</td></tr></table>",
                 "<table><tr id=\"r\"><td id=\"a\">a2</td><td>b2</td></tr></table>"}},
        CutCase{"RowThatStartsThePageMovesWhole",
                2,
                "<table><tr><td>a1</td><td>b1</td></tr><tr><td>{1}a2</td><td>b2</td></tr></table>",
                {"<table><tr><td>a1</td><td>b1</td></tr></table>",
                 "<table><tr><td>a2</td><td>b2</td></tr></table>"}},
        CutCase{"NestedTable",
                2,
                "<table><tr><td><table><tr><td>x</td></tr><tr><td>{1}y</td></tr></table></td></tr></table>",
                {"<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>",
                 "<table><tr><td><table><tr><td>y</td></tr></table></td></tr></table>"}},
        CutCase{"TwoColumnSection",
                2,
                "<div id=\"S1\" style=\"column-count: 2\"><p>x</p><p>{1}y</p></div>",
                {"<div id=\"S1\" style=\"column-count: 2\"><p>x</p></div>",
                 "<div style=\"column-count: 2\"><p>y</p></div>"}},
        CutCase{"AnchorAcrossThePageEndStaysAtItsStart",
                2,
                "<p><a name=\"bm\">start {1}end</a></p>",
                {"<p><a name=\"bm\">start </a></p>", "<p><a>end</a></p>"}},
        CutCase{"HeaderAndFooterAreasAreDropped",
                2,
                "<div title=\"header\"><p>HEAD</p></div><p>a</p><p>{1}b</p><div "
                "title=\"footer\"><p>FOOT</p></div>",
                {"<p>a</p>", "<p>b</p>"}},
        CutCase{"ThreePagesInOneParagraph", 3, "<p>a{1}b{2}c</p>", {"<p>a</p>", "<p>b</p>", "<p>c</p>"}},
        CutCase{
            "EveryCutLeavesTheRestInPlaceForTheNext",
            5,
            "<ol><li>a</li><li>b{1}c</li><li>{2}d<table><thead><tr><th>h</th></tr></thead><tr><td>e{3}f</td>"
            "</tr><tr><td>g</td></tr><tr><td>{4}i</td></tr></table></li></ol><p>j</p>",
            {"<ol><li>a</li><li>b</li></ol>",
             "<ol start=\"2\"><li style=\"list-style-type: none\">c</li></ol>",
             "<ol start=\"3\"><li>d<table><thead><tr><th>h</th></tr></thead><tr><td>e</td></tr></table></li>"
             "</ol>",
             "<ol start=\"3\"><li style=\"list-style-type: none\"><table><thead><tr><th>h</th></tr></thead>"
             "<tr><td>f</td></tr><tr><td>g</td></tr></table></li></ol>",
             "<ol start=\"3\"><li style=\"list-style-type: none\"><table><thead><tr><th>h</th></tr></thead>"
             "<tr><td>i</td></tr></table></li></ol><p>j</p>"}},
        CutCase{"MarkersOutOfOrderLeaveTheLaterPageEmpty",
                3,
                "<p>a{2}b</p><p>{1}c</p>",
                {"<p>ab</p>", "<p>c</p>", ""}},
        CutCase{"AMarkerThatGoesWithAnEmptyPartIsNoPageStart",
                3,
                "<p>x</p><p><span>{2}</span>{1}c</p>",
                {"<p>x</p>", "<p>c</p>", ""}},
        CutCase{
            "ANoteThatStartsAPageKeepsItsLabel",
            2,
            "<p>a</p><div id=\"sdendnote1\"><p><a class=\"sdendnotesym\" href=\"#e\">i</a>{1}note</p></div>",
            {"<p>a</p>",
             "<div id=\"sdendnote1\"><p><a class=\"sdendnotesym\" href=\"#e\">i</a>note</p></div>"}},
        CutCase{"PageWithoutMarkerStaysEmpty", 3, "<p>a</p><p>{2}c</p>", {"<p>a</p>", "", "<p>c</p>"}},
        CutCase{"OtherTokensAndStrayMarkersNeverReachAPage",
                2,
                "<p>[[LeafsmithPage99-1]] a{7}</p><p>{1}b{0}</p>",
                {"<p>[[LeafsmithPage99-1]] a</p>", "<p>b</p>"}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// Marker text inside a style element starts no page: the style element stays in page 0 with the
// marker removed, and only the body's marker starts page 1.
TEST(PageCutter, MarkerTextInsideAStyleElementIsNoPageStart) {
    const Cut cut = CutBody("<p>a</p><style>p { }" + PageMarker(kToken, 1) + "</style><p>{1}b</p>", 2);
    EXPECT_EQ(cut.content, (std::vector<std::string>{"<p>a</p><style>p { }</style>", "<p>b</p>"}));
}

// A footnote's text, the div with id sdfootnoteN, goes to the page holding the anchor that links
// to it. So note two moves to page 1 while note one stays on page 0, although both come after the
// marker.
TEST(PageCutter, FootnotesGoToThePageOfTheirReference) {
    const Cut cut =
        CutBody("<p>a<a class=\"sdfootnoteanc\" href=\"#sdfootnote1sym\"><sup>1</sup></a></p>"
                "<p>{1}b<a class=\"sdfootnoteanc\" href=\"#sdfootnote2sym\"><sup>2</sup></a>"
                "<a class=\"sdendnoteanc\" href=\"#sdendnote1sym\"><sup>i</sup></a></p>"
                "<div id=\"sdfootnote1\"><p>note one</p></div><div id=\"sdfootnote2\"><p>note two</p></div>"
                "<div id=\"sdendnote1\"><p>end note</p></div>",
                2);
    ASSERT_EQ(cut.content.size(), 2u);
    EXPECT_NE(cut.content[0].find("note one"), std::string::npos);
    EXPECT_EQ(cut.content[0].find("note two"), std::string::npos);
    EXPECT_NE(cut.content[1].find("<sup>2</sup>"), std::string::npos);
    EXPECT_NE(cut.content[1].find("<div id=\"sdfootnote2\"><p>note two</p></div>"), std::string::npos);
    EXPECT_NE(cut.content[1].find("end note"), std::string::npos);
}

// A link to an id on another page is prefixed with that page's file name, and a link on the same
// page stays a bare fragment. A link to a missing id or to another file is left as it was.
TEST(PageCutter, LinksNameThePageThatHoldsTheirTarget) {
    const Cut cut = CutBody("<p><a href=\"#x\">to x</a> <a href=\"#here\">here</a><a name=\"here\"></a></p>"
                            "<h1 id=\"x\">{1}X</h1><p><a href=\"#here\">back</a> <a href=\"#missing\">m</a>"
                            " <a href=\"other.htm#x\">o</a></p>",
                            2);
    EXPECT_NE(cut.content[0].find("<a href=\"page1.htm#x\">to x</a>"), std::string::npos);
    EXPECT_NE(cut.content[0].find("<a href=\"#here\">here</a>"), std::string::npos);
    EXPECT_NE(cut.content[1].find("<a href=\"index.htm#here\">back</a>"), std::string::npos);
    EXPECT_NE(cut.content[1].find("<a href=\"#missing\">m</a>"), std::string::npos);
    EXPECT_NE(cut.content[1].find("<a href=\"other.htm#x\">o</a>"), std::string::npos);
}

// A link naming a heading by its text plus |outline, with the bar written %7C, finds that heading;
// the heading gets that id, and the link points to its page. A link to no heading keeps its
// fragment but has its bar written as %7C. Percent escapes are decoded when matching names, so
// #a%20b reaches the anchor named a b.
TEST(PageCutter, LinksToHeadingsByTheirTextFindThem) {
    const Cut cut =
        CutBody("<p><a href=\"#Later%7Coutline\">later</a> <a href=\"#Gone|outline\">gone</a></p>"
                "<h2>{1}Later</h2><p><a href=\"#a%20b\">spaced</a></p><h3><a name=\"a b\"></a>X</h3>",
                2);
    EXPECT_NE(cut.content[0].find("<a href=\"page1.htm#Later%7Coutline\">later</a>"), std::string::npos)
        << cut.content[0];
    EXPECT_NE(cut.content[0].find("<a href=\"#Gone%7Coutline\">gone</a>"), std::string::npos)
        << cut.content[0];
    EXPECT_NE(cut.content[1].find("<h2 id=\"Later|outline\">Later</h2>"), std::string::npos)
        << cut.content[1];
    EXPECT_NE(cut.content[1].find("<a href=\"#a%20b\">spaced</a>"), std::string::npos) << cut.content[1];
}

// The style sheet loses @page and @import, each selector is prefixed with .leafsmith-content, body
// becomes the wrapper itself, and rewritten url() values are quoted. Pictures are rewritten in
// src, background and style url(). The rewriter is asked once per occurrence: the style sheet
// first, then the body in document order.
TEST(PageCutter, StyleSheetIsScopedToTheContentAndPicturesRewrittenOnlyInAttributes) {
    std::vector<std::string> asked;
    const Cut cut = CutBody(
        "<p style=\"background: url(bg.png)\"><img src=\"a.png\"> src=\"a.png\" url(a.png)</p>"
        "<table background=\"t.gif\"><tr><td>{1}<img src=\"a.png\"></td></tr></table>",
        2,
        "<style type=\"text/css\">@page { size: 8in } a:link { color: #ffffff } body, p.x { margin: 0 }"
        " @import url(evil.css); h1 { background: url('h.png') }</style>",
        [&](const std::string& value) {
            asked.push_back(value);
            return "images/" + value;
        });
    EXPECT_EQ(cut.style, "<style type=\"text/css\">\n.leafsmith-content a:link { color: #ffffff }\n"
                         ".leafsmith-content, .leafsmith-content p.x { margin: 0 }\n"
                         ".leafsmith-content h1 { background: url(\"images/h.png\") }\n</style>\n");
    // Text in a paragraph that merely looks like a src or a url() is not rewritten.
    EXPECT_NE(cut.content[0].find("src=\"a.png\" url(a.png)"), std::string::npos) << cut.content[0];
    EXPECT_NE(cut.content[0].find("<img src=\"images/a.png\">"), std::string::npos);
    EXPECT_NE(cut.content[0].find("url(\"images/bg.png\")"), std::string::npos);
    EXPECT_NE(cut.content[1].find("background=\"images/t.gif\""), std::string::npos);
    EXPECT_EQ(asked, (std::vector<std::string>{"h.png", "bg.png", "a.png", "t.gif", "a.png"}));
}

// Each character outside ASCII becomes one decimal character reference of its code point, while
// &amp; and &lt; stay as they are.
TEST(PageCutter, TextOutsideAsciiIsWrittenAsCharacterReferences) {
    const Cut cut = CutBody("<p>Gr\xC3\xB6\xC3\x9F"
                            "e {1}\xE4\xB8\xAD &amp; &lt;</p>",
                            2, "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">");
    EXPECT_EQ(cut.content,
              (std::vector<std::string>{"<p>Gr&#246;&#223;e </p>", "<p>&#20013; &amp; &lt;</p>"}));
}

// rewriteLink runs first, and its result is then resolved to a page: self.htm#x becomes #x and so
// page1.htm#x. An empty href stays empty, and other links get the given-back prefix. The src
// b.txt, which the picture rewriter returns unchanged, ends up as given-back/b.txt.
TEST(PageCutter, LinksAreRewrittenBeforeTheyAreFollowedToTheirPage) {
    PageCutOptions options;
    options.token = kToken;
    options.pageCount = 2;
    options.pageFileName = [](int n) { return "page" + std::to_string(n) + ".htm"; };
    options.rewritePicture = [](const std::string& value) {
        return value == "a.png" ? "images/0.png" : value;
    };
    options.rewriteLink = [](const std::string& value) {
        return value == "self.htm#x" ? "#x" : value == "" ? "" : "given-back/" + value;
    };
    std::vector<std::string> pages;
    CutPages(WithMarkers("<html><body><p><a href=\"self.htm#x\">x</a> <a href=\"\">here</a> "
                         "<a href=\"o.htm\">o</a> <img src=\"a.png\"><img src=\"b.txt\"></p>"
                         "<h1 id=\"x\">{1}X</h1></body></html>"),
             options, [&](int, const std::string& fragment) { pages.push_back(fragment); });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("<a href=\"page1.htm#x\">x</a> <a href=\"\">here</a> "
                            "<a href=\"given-back/o.htm\">o</a> <img src=\"images/0.png\">"
                            "<img src=\"given-back/b.txt\">"),
              std::string::npos)
        << pages[0];
}

} // namespace
