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

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace leafsmith::test {
namespace {

constexpr double kColumn = 705; // the templates' content column

// The families the browser tells apart: those the test documents print with.
const std::vector<std::string> kFamilies = {"Liberation Serif", "Liberation Sans",  "Carlito",
                                            "DejaVu Sans",      "DejaVu Sans Mono", "DejaVu Serif",
                                            "Liberation Mono",  "Caladea"};

std::shared_ptr<WordProcessor> SharedOffice() {
    static std::shared_ptr<WordProcessor> office(StartLibreOffice().release());
    return office;
}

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

INSTANTIATE_TEST_SUITE_P(Documents, LookWidth,
                         ::testing::Values(WidthCase{"pages.docx", "pages-docx.pdf", {}}),
                         [](const auto& info) {
                             std::string name = info.param.document;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace leafsmith::test
