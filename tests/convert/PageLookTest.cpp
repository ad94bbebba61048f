// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/PageLook.h"

#include <gtest/gtest.h>

namespace leafsmith {
namespace {

// Judging by the expectations below, each entry is a document font, a font the prints use in its
// place, and the generic class that replaces the export's. A matched name gains the second field
// as a fallback, except that an empty second field, as for Liberation Serif, adds none.
const std::vector<FontFace> kFonts = {{"Calibri", "Carlito", "sans-serif"},
                                      {"Aptos", "DejaVu Sans", "sans-serif"},
                                      {"Consolas", "DejaVu Sans Mono", "monospace"},
                                      {"Liberation Serif", "", "serif"},
                                      {"Unknown Mono", "DejaVu Sans", "sans-serif"}};

// One parameter of the font list test: exported is a font-family value as the export writes it,
// and expected is what PageFontList must return for it against kFonts.
struct FontListCase {
    const char* name;
    std::string exported;
    std::string expected;
};

class PageFontLists : public ::testing::TestWithParam<FontListCase> {};

// Each case runs PageFontList alone, so it shows how a single value is rewritten, with no style
// sheet or document around it.
TEST_P(PageFontLists, NameTheDocumentsFontThenThePrintsThenItsClass) {
    EXPECT_EQ(PageFontList(GetParam().exported, kFonts), GetParam().expected);
}

// The lambda gives each instance its case name, so a failure reads ".../wrong_class". In the
// traced cases, matching ignores case but keeps the document's spelling, and turns single quotes
// or no quotes into double quotes. A listed name's class replaces the export's, unless the export
// said monospace. Unlisted names stay as written. A leading blank before a lone generic is
// trimmed, and an escaped quote inside a name survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageFontLists,
    ::testing::Values(
        FontListCase{"substituted", "\"Calibri\", serif", "\"Calibri\", \"Carlito\", sans-serif"},
        FontListCase{"wrong_class", "\"Aptos\", serif", "\"Aptos\", \"DejaVu Sans\", sans-serif"},
        FontListCase{"unquoted", "Consolas, serif", "\"Consolas\", \"DejaVu Sans Mono\", monospace"},
        FontListCase{"installed", "\"Liberation Serif\"", "\"Liberation Serif\", serif"},
        FontListCase{"any_case", "'calibri'", "\"calibri\", \"Carlito\", sans-serif"},
        // The export says monospace only for a font it knows to have a fixed pitch.
        FontListCase{"fixed_pitch", "\"Unknown Mono\", monospace",
                     "\"Unknown Mono\", \"DejaVu Sans\", monospace"},
        FontListCase{"not_described", "\"Other\", serif", "\"Other\", serif"},
        FontListCase{"generic_only", " serif", "serif"},
        FontListCase{"quote_in_name", "\"A\\\"B\", serif", "\"A\\\"B\", serif"}),
    [](const auto& info) { return std::string(info.param.name); });

// One document case: body is the body's markup before PreparePageLook, and expectedBody is the
// body's children serialized after it.
struct LookCase {
    const char* name;
    std::string head; // the export's style sheet
    std::string body;
    std::string expectedHead; // the style sheet after, "" when unchanged in what is checked
    std::string expectedBody;
};

// Wraps the sheet in a style element of the head, runs PreparePageLook with kFonts, and hands back
// the head's text through sheet. It returns the body's children serialized one by one, so the
// body's own tags take no part in the comparison.
std::string Prepared(const std::string& head, const std::string& body, std::string* sheet) {
    html::Document document("<html><head><style>" + head + "</style></head><body>" + body + "</body></html>");
    // The braces build the options from the single font table, so every case uses the same faces
    // as the font list test.
    PreparePageLook(document, {kFonts});
    *sheet = html::TextContent(document.Head());
    std::string result;
    for (xmlNodePtr child = document.Body()->children; child; child = child->next)
        result += html::Serialize(child);
    return result;
}

class PreparedLook : public ::testing::TestWithParam<LookCase> {};

// An empty expectedHead leaves the sheet unchecked, so body-only cases need not spell out the
// rewritten style sheet.
TEST_P(PreparedLook, KeepsWhatThePrintShows) {
    const LookCase& c = GetParam();
    std::string sheet;
    EXPECT_EQ(Prepared(c.head, c.body, &sheet), c.expectedBody);
    if (!c.expectedHead.empty()) {
        EXPECT_EQ(sheet, c.expectedHead);
    }
}

// In the traced cases, align on p and td becomes a text-align declaration placed before any
// existing style, while img keeps its align untouched and an unknown value such as "middle" is
// left alone. The sheet is rewritten one rule per line. Leading blanks move inside the innermost
// font element: four spaces become three no-break spaces and one plain space. Runs of blanks
// inside text keep their last space plain, and pre is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreparedLook,
    ::testing::Values(
        // The sheet's "p { text-align: left }" no longer beats the paragraph's own alignment.
        LookCase{
            "alignment", "p { text-align: left }",
            "<p align=\"center\">t</p><td align=\"right\" style=\"border: none\">c</td><img align=\"left\">",
            "",
            "<p align=\"center\" style=\"text-align: center\">t</p>"
            "<td align=\"right\" style=\"text-align: right; border: none\">c</td><img align=\"left\">"},
        LookCase{"unknown_alignment", "", "<p align=\"middle\">t</p>", "", "<p align=\"middle\">t</p>"},
        // "Chapter" derived from "Heading 1": what the export wrote for Heading 1 holds for it too.
        LookCase{"derived_style",
                 "h1 { margin: 0 } h1.western { font-family: \"Liberation Sans\"; font-size: 18pt }",
                 "<h1 class=\"chapter\">c</h1>",
                 "h1 { margin: 0 }\nh1.western { font-family: \"Liberation Sans\"; font-size: 18pt }\n"
                 "h1:where(:not(.cjk):not(.ctl)) { font-family: \"Liberation Sans\"; font-size: 18pt }\n",
                 "<h1 class=\"chapter\">c</h1>"},
        LookCase{"fonts_in_the_sheet", "p.x { font-family: \"Aptos\", serif; color: red }", "",
                 "p.x { font-family: \"Aptos\", \"DejaVu Sans\", sans-serif; color: red }\n", ""},
        LookCase{"fonts_in_attributes", "",
                 "<font face=\"Consolas, serif\">a</font><span style=\"font-family: Calibri\">b</span>", "",
                 "<font face='\"Consolas\", \"DejaVu Sans Mono\", monospace'>a</font>"
                 "<span style='font-family: \"Calibri\", \"Carlito\", sans-serif'>b</span>"},
        // A code line's indentation keeps its width, in the font of the line it indents.
        LookCase{"indentation", "", "<p>    <font face=\"Consolas\"><font size=\"2\">code</font></font></p>",
                 "",
                 "<p><font face='\"Consolas\", \"DejaVu Sans Mono\", monospace'><font size=\"2\">"
                 "&#160;&#160;&#160; code</font></font></p>"},
        LookCase{"inner_blanks", "", "<p>a  b   c</p><pre>x  y</pre>", "",
                 "<p>a&#160; b&#160;&#160; c</p><pre>x  y</pre>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Families come from the sheet, from face attributes and from font-family inside style attributes,
// with quotes removed and generic classes left out. "aptos" repeats "Aptos" in another case, so
// only the first spelling is listed, in order of first appearance.
TEST(ExportFontFamilies, ListsEachFamilyOnceFromSheetsAndAttributes) {
    EXPECT_EQ(
        ExportFontFamilies("<html><head><style>p { font-family: \"Aptos\", serif } h1 { font-family: aptos }"
                           "</style></head><body><font face=\"Consolas, Courier New\">a</font>"
                           "<span style=\"font-size: 2pt; font-family: 'Calibri'\">b</span></body></html>"),
        (std::vector<std::string>{"Aptos", "Consolas", "Courier New", "Calibri"}));
}

} // namespace
} // namespace leafsmith
