// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Formulas.h"

#include <gtest/gtest.h>

namespace leafsmith {
namespace {

// The input mimics an office export: an XML declaration, a DOCTYPE, display="block", indentation,
// and a StarMath annotation. The expected output drops the declaration, the DOCTYPE, the
// whitespace and the annotation.
const std::string kMathMl =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
    "\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">\n"
    "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\">\n"
    " <semantics>\n  <mrow>\n   <msup>\n    <mi>x</mi>\n    <mn>2</mn>\n   </msup>\n"
    "   <mo stretchy=\"false\">+</mo>\n   <mn>1</mn>\n  </mrow>\n"
    "  <annotation encoding=\"StarMath 5.0\">x^2 + 1</annotation>\n </semantics>\n</math>\n";

// name also becomes the test's suffix through the lambda at the end of the instantiation.
struct MathCase {
    const char* name;
    std::string mathml;
    std::string expected;
};

class CleanMathMlCases : public ::testing::TestWithParam<MathCase> {};

TEST_P(CleanMathMlCases, KeepsPresentationMarkupOnly) {
    EXPECT_EQ(CleanMathMl(GetParam().mathml), GetParam().expected);
}

// Each cleaned result gets the MathML xmlns and displaystyle="true" on math, even when the input
// had neither. Links, handlers, styles and script are removed, and escaped text stays escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanMathMlCases,
    ::testing::Values(MathCase{"office_file", kMathMl,
                               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
                               "displaystyle=\"true\"><semantics><mrow><msup><mi>x</mi><mn>2</mn>"
                               "</msup><mo stretchy=\"false\">+</mo><mn>1</mn></mrow></semantics></math>"},
                      MathCase{"no_script_link_or_handler",
                               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" displaystyle=\"true\"><mi "
                               "href=\"javascript:x\" onclick=\"y\" "
                               "style=\"z\">a</mi><script>alert(1)</script><mtext>&lt;b&gt;</mtext></math>",
                               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
                               "displaystyle=\"true\"><mi>a</mi><mtext>&lt;b&gt;</mtext></math>"},
                      MathCase{"empty_element_closed", "<math><mspace width=\"1em\"/><mi>b</mi></math>",
                               "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
                               "displaystyle=\"true\"><mspace width=\"1em\"></mspace><mi>b</mi>"
                               "</math>"},
                      MathCase{"not_mathml", "<html><body>x</body></html>", ""},
                      MathCase{"not_xml", "<math><mi>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An img whose name attribute matches a key is replaced by that key's cleaned MathML, wherever
// name appears among its attributes. The anchor with the same name is kept, Object3 has no entry
// and stays an image, and the Object4 entry has no image and adds nothing.
TEST(InlineFormulas, EachFormulasPictureBecomesItsMathMl) {
    const std::string exported = "<p>a <img src=\"f1.gif\" name=\"Object1\" align=\"absmiddle\"> b "
                                 "<a name=\"Object2\"></a><img name=\"Object2\" src=\"f2.gif\"> "
                                 "<img name=\"Object3\" src=\"p.png\"></p>";
    const std::string result = InlineFormulas(
        exported, {{"Object1", kMathMl}, {"Object2", "<math><mi>y</mi></math>"}, {"Object4", kMathMl}});
    EXPECT_EQ(result, "<p>a <math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
                      "displaystyle=\"true\"><semantics><mrow><msup><mi>x</mi>"
                      "<mn>2</mn></msup><mo stretchy=\"false\">+</mo><mn>1</mn></mrow></semantics></math> b "
                      "<a name=\"Object2\"></a><math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
                      "displaystyle=\"true\"><mi>y</mi></math> "
                      "<img name=\"Object3\" src=\"p.png\"></p>");
}

} // namespace
} // namespace leafsmith
