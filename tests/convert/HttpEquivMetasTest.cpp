// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/HttpEquivMetas.h"

#include <gtest/gtest.h>

namespace leafsmith {
namespace {

// These are the same inputs as the HtmlMetas cases, but WithoutHttpEquivMetas removes only
// http-equiv metas. A name meta such as the viewport one stays, and so does a Content-Type meta
// naming a charset. Comments, metadata elements, text and unclosed tags are left alone, and the
// empty string comes back empty.
TEST(HttpEquivMetas, OnlyTheCharacterSetMetaStays) {
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<head><meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\"><title>t</title></head>",
         "<head><title>t</title></head>"},
        {"<META HTTP-EQUIV=refresh CONTENT=\"5; url=http://example.org/\">\n<p>a</p>", "\n<p>a</p>"},
        {"<meta content='x>y' http-equiv='foo' /><p>a</p>", "<p>a</p>"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><p>a</p>",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><p>a</p>"},
        {"<meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\"><p>a</p>",
         "<meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\"><p>a</p>"},
        // Not a meta tag: a comment, another element, text.
        {"<!-- <meta http-equiv=\"foo\"> --><metadata http-equiv=\"foo\">meta http-equiv</metadata>",
         "<!-- <meta http-equiv=\"foo\"> --><metadata http-equiv=\"foo\">meta http-equiv</metadata>"},
        {"<p>a<meta\thttp-equiv=\"a\"\n>b<meta http-equiv=\"b\">c</p>", "<p>abc</p>"},
        {"<p>a</p><meta http-equiv=\"unclosed", "<p>a</p><meta http-equiv=\"unclosed"},
        {"", ""},
    };
    // The cases have no names, so c.html goes into the message to show which input failed.
    for (const auto& c : cases)
        EXPECT_EQ(WithoutHttpEquivMetas(c.html), c.expected) << c.html;
}

} // namespace
} // namespace leafsmith
