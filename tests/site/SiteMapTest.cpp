// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SiteMap.h"
#include "common/Files.h"
#include "common/Text.h"
#include "site/AdBlocks.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace leafsmith;

// SiteFiles("", "page") names page 0 index.htm and page n pagen.htm. Every link but the last ends
// with a hyphen between nbsp pairs, and the last ends with four nbsp.
TEST(SiteMap, LinksEveryPageLastOneWithoutHyphen) {
    PageLines lines{"before"};
    // Appends after the lines already there rather than replacing them.
    AppendSiteMap(SiteFiles("", "page"), 3, lines);
    const PageLines expected = {
        "before",
        "<Center>",
        "<a href=index.htm><font face=Arial "
        "style=\"font-size:10px\">index.htm</font></a>&nbsp;&nbsp;-&nbsp;&nbsp;",
        "<a href=page1.htm><font face=Arial "
        "style=\"font-size:10px\">page1.htm</font></a>&nbsp;&nbsp;-&nbsp;&nbsp;",
        "<a href=page2.htm><font face=Arial "
        "style=\"font-size:10px\">page2.htm</font></a>&nbsp;&nbsp;&nbsp;&nbsp;",
        "</center>",
    };
    EXPECT_EQ(lines, expected);

    PageLines one;
    // One page gives three lines: the opening tag, the single link and the closing tag.
    AppendSiteMap(SiteFiles("", "my page"), 1, one);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[1], "<a href=index.htm><font face=Arial style=\"font-size:10px\">index.htm</font></a>"
                      "&nbsp;&nbsp;&nbsp;&nbsp;");
    PageLines two;
    AppendSiteMap(SiteFiles("", "my page"), 2, two);
    // The space in "my page" becomes a hyphen in the file name.
    EXPECT_NE(two[2].find("<a href=my-page1.htm>"), std::string::npos);
}

// Values are written as they stand, empty ones included. An empty client id still gives "pub-" and
// the text colour comes out as 000000.
TEST(AdBlocks, ValuesAsTheyStandHttpsScript) {
    ProjectSettings s;
    s.AdClientId = "";
    s.AdChannel = "";
    s.AdBorderColorHex = "";
    s.AdLinkColorHex = "abc";
    PageLines big, wide;
    AppendAd336x280(s, big);
    AppendAd728x90(s, wide);
    ASSERT_EQ(big.size(), 17u);
    ASSERT_EQ(wide.size(), 17u);
    EXPECT_EQ(big[1], "google_ad_client = \"pub-\";");
    EXPECT_EQ(big[2], "google_ad_width = 336;");
    EXPECT_EQ(big[4], "google_ad_format = \"336x280_as\";");
    EXPECT_EQ(wide[3], "google_ad_height = 90;");
    EXPECT_EQ(big[6], "google_ad_channel =\"\";");
    EXPECT_EQ(big[8], "google_color_border = \"\";");
    EXPECT_EQ(big[10], "google_color_link = \"abc\";");
    EXPECT_EQ(big[12], "google_color_text = \"000000\";");
    EXPECT_EQ(big[14], "<script type=\"text/javascript\"");
    EXPECT_EQ(big[15], "  src=\"https://pagead2.googlesyndication.com/pagead/show_ads.js\">");
    for (std::size_t i = 0; i < 17; ++i) {
        if (i < 2 || i > 4) {
            EXPECT_EQ(big[i], wide[i]) << i;
        }
    }
}

// Called twice to show each call returns the same bytes.
TEST(StyleSheet, TwelveLinesAlwaysTheSameBytes) {
    const std::string first = StyleSheetText();
    EXPECT_EQ(first, "A:link {\r\n\tcolor: blue;\r\n\ttext-decoration: underline;\r\n}\r\n"
                     "A:visited {\r\n\tcolor: blue;\r\n\ttext-decoration: underline;\r\n}\r\n"
                     "A:hover {\r\n\tcolor: red;\r\n\ttext-decoration: underline;\r\n}\r\n");
    EXPECT_EQ(StyleSheetText(), first);
}
