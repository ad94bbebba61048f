// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/HtmlMetas.h"

#include <gtest/gtest.h>

namespace leafsmith {
namespace {

// Each case pairs an input with what WithoutInertMetas must return. http-equiv metas go unless
// they are a Content-Type naming a charset, and the charset meta stays. Name metas go except
// sdfootnote. Tag and attribute names match in any case, a quoted '>' does not end the tag, and
// tabs and newlines count as spaces inside it. A comment, a metadata element, plain text or an
// unclosed tag stay as they were, and empty input comes back empty.
TEST(HtmlMetas, OnlyTheCharacterSetAndFootnoteMetasStay) {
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
         "<meta charset=\"utf-8\"><p>a</p>"},
        // LibreOffice's own export: a date it cannot read would become a comment too.
        {"<meta name=\"created\" content=\"00:00:00\"/>\n<meta name=\"sdfootnote\" "
         "content=\"numbering=arabic\">",
         "\n<meta name=\"sdfootnote\" content=\"numbering=arabic\">"},
        // Not a meta tag: a comment, another element, text.
        {"<!-- <meta http-equiv=\"foo\"> --><metadata http-equiv=\"foo\">meta http-equiv</metadata>",
         "<!-- <meta http-equiv=\"foo\"> --><metadata http-equiv=\"foo\">meta http-equiv</metadata>"},
        {"<p>a<meta\thttp-equiv=\"a\"\n>b<meta http-equiv=\"b\">c</p>", "<p>abc</p>"},
        {"<p>a</p><meta http-equiv=\"unclosed", "<p>a</p><meta http-equiv=\"unclosed"},
        {"", ""},
    };
    // The input is streamed into each failure message so that a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(WithoutInertMetas(c.html), c.expected) << c.html;
}

} // namespace
} // namespace leafsmith
