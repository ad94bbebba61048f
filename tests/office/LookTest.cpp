// SPDX-License-Identifier: GPL-3.0-or-later
// Built pages laid out by a browser, next to LibreOffice's print of the same document: the content fills
// the template's column, and every marked paragraph shows in the print's font and alignment.
#include "OfficeTestSupport.h"

#include "browser/BrowserMeasure.h"
#include "browser/PrintMeasure.h"
#include "common/Files.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "site/BuildSite.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace leafsmith::test {
namespace {

constexpr double kColumn = 705; // the templates' content column

// The families the browser tells apart: those the test documents print with.
const std::vector<std::string> kFamilies = {"Liberation Serif", "Liberation Sans",  "Carlito",
                                            "DejaVu Sans",      "DejaVu Sans Mono", "DejaVu Serif",
                                            "Liberation Mono",  "Caladea"};

struct Site {
    TempFolder folder;
    BuildResult result;
    [[nodiscard]] std::vector<std::string> Pages() const {
        std::vector<std::string> pages;
        for (int n = 0; n < result.pages; ++n)
            pages.push_back(folder.file(n == 0 ? std::string("site/index.htm")
                                               : "site/page" + std::to_string(n) + ".htm"));
        return pages;
    }
};

std::unique_ptr<Site> Build(const std::string& document, int templateIndex) {
    auto site = std::make_unique<Site>();
    EXPECT_TRUE(CreateFolders(site->folder.file("site")));
    ProjectSettings settings;
    settings.TemplateIndex = static_cast<std::int8_t>(templateIndex);
    settings.DocumentPath = document;
    settings.OutputFolder = site->folder.file("site");
    EXPECT_EQ(CheckBuild(settings), "");
    site->result = BuildSite(settings, SharedOfficeFactory(SharedOffice()));
    return site;
}

// Every page of a site in every template, measured in one browser run.
struct Measured {
    std::vector<std::unique_ptr<Site>> sites;
    std::vector<std::vector<PageMeasurements>> pages; // by template
};

Measured BuildInEveryTemplate(const std::string& document, const std::vector<std::string>& probes) {
    Measured measured;
    MeasureRequest request;
    request.probes = probes;
    request.fonts = kFamilies;
    for (int templateIndex = 0; templateIndex < 3; ++templateIndex) {
        measured.sites.push_back(Build(document, templateIndex));
        for (const std::string& page : measured.sites.back()->Pages())
            request.pages.push_back(page);
    }
    const std::vector<PageMeasurements> all = MeasurePages(request);
    std::size_t next = 0;
    for (const auto& site : measured.sites) {
        measured.pages.emplace_back(all.begin() + static_cast<long>(next),
                                    all.begin() + static_cast<long>(next + site->Pages().size()));
        next += site->Pages().size();
    }
    return measured;
}

// The content fills the column on every page, its left edge stays put, and tables keep their width.
struct WidthCase {
    std::string document;
    std::string print;
    // Words in tables and the width the document gives each table, in cm; 0 for the whole text area
    // (a relative width of 100%).
    std::vector<std::pair<std::string, double>> tables;
};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << c.document;
}

class LookWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LookWidth, ContentFillsTheColumnOnEveryPageOfEveryTemplate) {
    const WidthCase& c = GetParam();
    std::vector<std::string> probes;
    for (const auto& [word, width] : c.tables)
        probes.push_back(word);
    const Measured measured = BuildInEveryTemplate(OfficeFixture(c.document), probes);
    for (std::size_t t = 0; t < measured.pages.size(); ++t) {
        SCOPED_TRACE("Template " + std::to_string(t + 1));
        const auto& pages = measured.pages[t];
        ASSERT_FALSE(pages.empty());
        ASSERT_EQ(static_cast<int>(pages.size()), PdfPageCount(OfficeFixture(c.print)));
        for (std::size_t n = 0; n < pages.size(); ++n) {
            SCOPED_TRACE("page " + std::to_string(n + 1));
            EXPECT_GE(pages[n].Number("content.width"), 0.9 * kColumn);
            EXPECT_NEAR(pages[n].Number("content.left"), pages[0].Number("content.left"), 1.0)
                << "the left edge stays put from page to page";
            for (const auto& [word, width] : c.tables) {
                if (!pages[n].Has(word + ".tag"))
                    continue;
                const double expected = width == 0 ? pages[n].Number("content.width") : width / 2.54 * 96;
                EXPECT_NEAR(pages[n].Number(word + ".tableWidth"), expected, 0.03 * expected) << word;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, LookWidth,
    ::testing::Values(
        // Short lines on one page and long ones on the next; tables of the
        // whole text area's width (17 cm; relative in .docx) and of 8 cm.
        WidthCase{"look-width.rtf", "look-width.rtf.pdf", {{"fullcell1", 17}, {"narrowcell1", 8}}},
        WidthCase{"look-width.docx", "look-width.docx.pdf", {{"fullcell1", 0}, {"narrowcell1", 8}}},
        WidthCase{"pages.docx", "pages-docx.pdf", {}}),
    [](const auto& info) {
        std::string name = info.param.document;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Builds the document in Template 1 and measures its first page.
PageMeasurements BuildAndMeasure(const std::string& document, const std::vector<std::string>& probes,
                                 std::unique_ptr<Site>& site) {
    site = Build(OfficeFixture(document), 0);
    MeasureRequest request;
    request.pages = site->Pages();
    request.probes = probes;
    request.fonts = kFamilies;
    const std::vector<PageMeasurements> pages = MeasurePages(request);
    return pages.empty() ? PageMeasurements{} : pages[0];
}

// Every marked text shows in the family the print used: the document's font, or the one the office
// put in its place, and the generic family of the font's class after them.
TEST(LookFonts, EveryTextShowsInTheFamilyThePrintUsed) {
    const struct {
        std::string word;
        std::string family;  // the family the print shows it in
        std::string generic; // last in the page's font list
    } cases[] = {
        {"chapterhead", "Liberation Sans", "sans-serif"}, // a style derived from Heading 1
        {"calibriword", "Carlito", "sans-serif"},         // a metric-compatible substitute
        {"aptosword", "DejaVu Sans", "sans-serif"},       // unknown here: the export says serif
        {"timesword", "Liberation Serif", "serif"},
        {"code1", "DejaVu Sans Mono", "monospace"}, // Consolas, which the export calls serif
    };
    std::vector<std::string> probes;
    for (const auto& c : cases)
        probes.push_back(c.word);
    probes.push_back("code2");
    std::unique_ptr<Site> site;
    const PageMeasurements page = BuildAndMeasure("look-fonts.docx", probes, site);
    const std::set<std::string> printed = PrintedFamilies(OfficeFixture("look-fonts.docx.pdf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word + " in " + page.Text(c.word + ".font"));
        EXPECT_TRUE(printed.count(c.family)) << "the print uses " << c.family;
        EXPECT_EQ(page.Text(c.word + ".rendersAs"), c.family);
        const std::string list = page.Text(c.word + ".font");
        EXPECT_EQ(list.substr(list.rfind(',') == std::string::npos ? 0 : list.rfind(',') + 2), c.generic);
    }
    // The code block's indentation: four blanks before "code2", as wide as in the print.
    const PrintedWord first = FindPrintedWord(OfficeFixture("look-fonts.docx.pdf"), 1, "code1");
    const PrintedWord second = FindPrintedWord(OfficeFixture("look-fonts.docx.pdf"), 1, "code2");
    ASSERT_TRUE(first.found && second.found);
    const double printedIndent = (second.left - first.left) * 96 / 72;
    EXPECT_NEAR(page.Number("code2.left") - page.Number("code1.left"), printedIndent, 0.15 * printedIndent);
}

// Every paragraph and cell keeps its alignment, and stands across the column where the print has it.
TEST(LookAlign, EveryParagraphAndCellKeepsItsAlignment) {
    const struct {
        std::string word;
        std::string align;
    } cases[] = {
        {"centretitle", "center"}, {"centredstyle", "center"}, {"rightword", "right"},
        {"justword", "justify"},   {"leftcell1", "left"},      {"rightcell1", "right"},
    };
    std::vector<std::string> probes;
    for (const auto& c : cases)
        probes.push_back(c.word);
    std::unique_ptr<Site> site;
    const PageMeasurements page = BuildAndMeasure("look-align.docx", probes, site);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(page.Text(c.word + ".align"), c.align);
        const PrintedWord printed = FindPrintedWord(OfficeFixture("look-align.docx.pdf"), 1, c.word);
        ASSERT_TRUE(printed.found);
        const double across = ((page.Number(c.word + ".left") + page.Number(c.word + ".right")) / 2) /
                              page.Number("content.width");
        EXPECT_NEAR(across, printed.Across(), 0.06) << "where the word stands across the column";
    }
}

// Formulas show on their page, as text a browser lays out or as a picture that loads.
TEST(LookFormulas, FormulasShowOnTheirPage) {
    std::unique_ptr<Site> site;
    const PageMeasurements page = BuildAndMeasure("look-formula.odt", {"formulaone"}, site);
    int shown = 0;
    for (int n = 0; page.Has("math." + std::to_string(n) + ".width"); ++n) {
        EXPECT_GT(page.Number("math." + std::to_string(n) + ".width"), 5) << "formula " << n;
        ++shown;
    }
    for (int n = 0; page.Has("image." + std::to_string(n) + ".width"); ++n) {
        EXPECT_EQ(page.Text("image." + std::to_string(n) + ".shown"), "yes") << "picture " << n;
        ++shown;
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(page.Text("math.0.text"), "x2+1");
    EXPECT_EQ(page.Text("math.1.text"), "ab");
}

// Every list item shows the label printed before it, in the form the print gives it; an item that the
// print continues without a label, or continues across a page end, shows none.
TEST(LookLists, EveryItemShowsTheLabelPrintedBeforeIt) {
    const std::string print = OfficeFixture("look-lists.rtf.pdf");
    const struct {
        std::string word;    // the item's first word, or a word of its part on a later page
        std::string printed; // the word before it in the print ("" where that is no label)
        std::string shown;   // the label a browser shows for the print's glyph
    } cases[] = {
        {"bulletone", "\xE2\x80\xA2", "\xE2\x80\xA2"}, // bullets that the office's own export numbers 1., 2.
        {"bullettwo", "\xE2\x80\xA2", "\xE2\x80\xA2"},
        {"symbolone", "\xC2\xB7", "\xE2\x80\xA2"}, // the Symbol font's bullet
        {"parenone", "(1)", "(1)"},
        {"parentwo", "(2)", "(2)"},
        {"letterone", "a.", "a."},
        {"lettertwo", "b.", "b."},
        {"romanone", "iv.", "iv."},
        {"oldone", "\xE2\x80\xA2", "\xE2\x80\xA2"}, // an old-style list of bullets
        {"contitem", "1.", "1."},
        {"contpara", "", ""}, // continues the item above on a level without a label
        {"contnext", "2.", "2."},
        {"longitem1", "(1)", "(1)"},
        {"l4xw25", "", ""}, // item (4) goes on on page 2
        {"longitem5", "(5)", "(5)"},
        {"longitem14", "(14)", "(14)"},
    };
    std::vector<std::string> probes;
    for (const auto& c : cases)
        probes.push_back(c.word);
    const auto site = Build(OfficeFixture("look-lists.rtf"), 0);
    ASSERT_EQ(site->result.pages, PdfPageCount(print));
    MeasureRequest request;
    request.pages = site->Pages();
    request.probes = probes;
    request.fonts = kFamilies;
    const std::vector<PageMeasurements> pages = MeasurePages(request);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        int page = 0;
        while (page < static_cast<int>(pages.size()) &&
               !pages[static_cast<std::size_t>(page)].Has(c.word + ".tag"))
            ++page;
        ASSERT_LT(page, static_cast<int>(pages.size())) << "no page shows the word";
        const std::vector<std::string> printed = PdfPageWords(print, page + 1);
        const auto at = std::find(printed.begin(), printed.end(), c.word);
        ASSERT_NE(at, printed.end()) << "the word is printed on the same page";
        if (!c.printed.empty()) {
            ASSERT_NE(at, printed.begin());
            EXPECT_EQ(*(at - 1), c.printed) << "the print's label";
        }
        const PageMeasurements& measured = pages[static_cast<std::size_t>(page)];
        EXPECT_EQ(measured.Text(c.word + ".listStyle"), c.shown.empty() ? "none" : "\"" + c.shown + " \"");
    }
}

} // namespace
} // namespace leafsmith::test
