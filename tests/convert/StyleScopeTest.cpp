// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/StyleScope.h"

#include <gtest/gtest.h>

using namespace leafsmith;

namespace {

// Each case pairs a stylesheet with the exact text ScopeStyleSheet returns when scoped under ".c":
// one rule per line, each line ending in a newline.
struct ScopeCase {
    const char* css;
    const char* expected;
};

class StyleScopeCases : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(StyleScopeCases, StylesOnlyTheContent) {
    EXPECT_EQ(ScopeStyleSheet(GetParam().css, ".c", {}), GetParam().expected);
}

// The cases trace each path: body and html body are replaced by the scope itself, so "body.x > p"
// becomes ".c > p", while "bodyx" is kept as a plain selector; CSS and HTML comment markers are
// dropped; @page, @import and @charset rules vanish while @media keeps its block; a comma inside
// an attribute value splits no selector; "</" inside a value becomes "<\/"; and an unterminated
// block still yields a closed rule.
INSTANTIATE_TEST_SUITE_P(
    Sheets, StyleScopeCases,
    ::testing::Values(ScopeCase{"p { margin: 0 }", ".c p { margin: 0 }\n"},
                      ScopeCase{"A:link, a:visited{color:red}", ".c A:link, .c a:visited {color:red}\n"},
                      ScopeCase{"body { color: red } html body p { x: y } body.x > p { z: w }",
                                ".c { color: red }\n.c p { x: y }\n.c > p { z: w }\n"},
                      ScopeCase{"bodyx p { a: b }", ".c bodyx p { a: b }\n"},
                      ScopeCase{"/* a { } */ <!-- h1 { a: b } -->", ".c h1 { a: b }\n"},
                      ScopeCase{"@page { size: 8in } @import url(x.css); @charset \"utf-8\"; p { a: b }",
                                ".c p { a: b }\n"},
                      ScopeCase{"@media print { p { a: b } }", "@media print {\n.c p { a: b }\n}\n"},
                      ScopeCase{"a[title=\"x,y\"], b { c: d }", ".c a[title=\"x,y\"], .c b { c: d }\n"},
                      ScopeCase{"p { content: \"</style><script>\" }",
                                ".c p { content: \"<\\/style><script>\" }\n"},
                      ScopeCase{"p { a: b", ".c p { a: }\n"}));

TEST(StyleScope, UrlsPassThroughTheRewriterQuoted) {
    const auto rewrite = [](const std::string& url) { return "images/" + url; };
    // The function name keeps its case ("URL"), blanks and single quotes around the address are
    // dropped, and the rewritten address is always double-quoted, with an embedded double quote
    // escaped by a backslash.
    EXPECT_EQ(RewriteStyleUrls("background: URL( 'a.png' ) no-repeat; x: url(b\"c.gif)", rewrite),
              "background: URL(\"images/a.png\") no-repeat; x: url(\"images/b\\\"c.gif\")");
    // Text with no url( reaches the output unchanged.
    EXPECT_EQ(RewriteStyleUrls("color: red", rewrite), "color: red");
}

} // namespace
