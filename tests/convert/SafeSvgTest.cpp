// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/SafeSvg.h"

#include <gtest/gtest.h>

using namespace leafsmith;

namespace {

// Wraps content in an svg root that declares the SVG namespace and the xlink prefix. Callers pass
// extra root attributes with a leading space.
std::string Svg(const std::string& content, const std::string& attributes = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"" +
           attributes + ">" + content + "</svg>";
}

// A refused input yields the empty string rather than a reduced drawing, so callers can tell
// refusal by emptiness.
TEST(CleanSvg, OnlyAnSvgDrawingIsAPicture) {
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"text", "my password is hunter2"},
        {"an svg element of no namespace", "<!-- my password is hunter2 --><svg/>"},
        {"another root", "<html xmlns=\"http://www.w3.org/1999/xhtml\"/>"},
        {"not well-formed", Svg("<circle>")},
        {"an entity read from a file",
         "<!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + Svg("<text>&x;</text>")},
        {"a parameter entity read from a file",
         "<!DOCTYPE svg [<!ENTITY % x SYSTEM \"file:///etc/passwd\"> %x;]>" + Svg("")},
    };
    // Refused are plain text, an svg root without the SVG namespace, another root, malformed XML,
    // and general or parameter entities that name a file.
    for (const auto& c : refused)
        EXPECT_EQ(CleanSvg(c.bytes), "") << c.name;
}

// Whatever a browser would run or fetch when the picture is opened by itself is dropped; the drawing
// stays.
TEST(CleanSvg, DropsScriptsEventsAndOutsideReferences) {
    // Each case lists parts that must survive in the output and parts that must be gone from it,
    // checked as substrings of the cleaned text.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> kept;
        std::vector<std::string> dropped;
    } cases[] = {
        {"script",
         Svg("<script>alert(1)</script><circle r=\"1\"/>"),
         {"<circle r=\"1\"/>"},
         {"script", "alert"}},
        {"event attributes",
         Svg("<circle r=\"1\" onclick=\"a()\" ONMOUSEOVER=\"b()\"/>", " onload=\"c()\""),
         {"<circle r=\"1\"/>"},
         {"a()", "b()", "c()"}},
        {"foreign content and animation",
         Svg("<foreignObject><iframe src=\"http://x/\"/></foreignObject><set attributeName=\"href\" "
             "to=\"javascript:a()\"/><animate/><g/>"),
         {"<g/>"},
         {"iframe", "http://x/", "javascript", "set", "animate"}},
        {"comments, instructions and the document type",
         "<?xml version=\"1.0\"?><?xml-stylesheet href=\"http://x/s.css\"?><!DOCTYPE svg PUBLIC "
         "\"-//W3C//DTD "
         "SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><!-- hunter2 -->" +
             Svg("<!-- hunter2 --><g/>"),
         {"<g/>"},
         {"hunter2", "xml-stylesheet", "DOCTYPE", "dtd"}},
        {"references",
         Svg("<image href=\"http://x/a.png\"/><image xlink:href=\"file:///etc/a.png\"/><use "
             "href=\"o.svg#a\"/>"
             "<a href=\"javascript:a()\"><use xlink:href=\"#c\"/></a><image "
             "href=\"data:image/png;base64,AA\"/>"
             "<image href=\"data:image/svg+xml;base64,AA\"/><image href=\" da\tta:image/png;base64,AA\"/>"),
         {"xlink:href=\"#c\"", "href=\"data:image/png;base64,AA\""},
         {"http://x/", "file:", "o.svg", "javascript", "svg+xml", "&#9;ta", " da"}},
        {"style",
         Svg("<style>@import url(http://x/a.css);</style><style>circle { fill: red }</style>"
             "<rect style=\"fill: url(http://x/p)\" fill=\"url(#g)\"/><rect fill=\"url( 'https://x/q' )\"/>"
             "<rect style=\"background: \\75 rl(x)\"/>"),
         {"circle { fill: red }", "fill=\"url(#g)\""},
         {"@import", "http://x", "https://x", "\\75"}},
        {"attributes of other vocabularies",
         Svg("<g xml:base=\"http://x/\" xml:space=\"preserve\"/>"),
         {"xml:space=\"preserve\""},
         {"xml:base"}},
        {"entities of the file itself",
         "<!DOCTYPE svg [<!ENTITY ns \"http://www.w3.org/2000/svg\"><!ENTITY word \"kept\">]>"
         "<svg xmlns=\"&ns;\"><text>&word;</text></svg>",
         {"<text>kept</text>"},
         {"ENTITY", "&"}},
    };
    // As the cases show, event attributes are dropped in any letter case and on the root too. A
    // fragment-only href and a PNG data URI survive, but an SVG data URI and a value with a
    // leading blank or a tab do not. External url() and CSS escapes are removed from style, while
    // url(#g) stays. xml:base is dropped but xml:space kept, and the file's own entities are
    // expanded before the document type goes.
    for (const auto& c : cases) {
        const std::string clean = CleanSvg(c.bytes);
        // Every case must still produce a drawing, so dropping the whole file would not pass this
        // check.
        EXPECT_NE(clean.find("<svg"), std::string::npos) << c.name << "\n" << clean;
        for (const std::string& part : c.kept)
            EXPECT_NE(clean.find(part), std::string::npos) << c.name << ": lost " << part << "\n" << clean;
        for (const std::string& part : c.dropped)
            EXPECT_EQ(clean.find(part), std::string::npos) << c.name << ": kept " << part << "\n" << clean;
    }
}

} // namespace
