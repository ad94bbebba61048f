// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeTestSupport.h"

#include "common/Files.h"
#include "common/Text.h"
#include "convert/PageMarker.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

const std::string kToken = "c0ffee";

// Printed page (1-based) of every word that the print shows on one page only.
std::map<std::string, int> PageOfWords(const std::string& pdfPath, int pages) {
    std::map<std::string, int> pageOf;
    std::set<std::string> repeated;
    for (int page = 1; page <= pages; ++page)
        for (const std::string& word : PdfPageWords(pdfPath, page)) {
            const auto [at, added] = pageOf.emplace(word, page);
            if (!added && at->second != page)
                repeated.insert(word);
        }
    for (const std::string& word : repeated)
        pageOf.erase(word);
    return pageOf;
}

// The marker's page k, or 0 when the word is not a marker of kToken.
int MarkerPage(const std::string& word) {
    const std::string prefix = PageMarker(kToken, 0).substr(0, PageMarker(kToken, 0).size() - 3);
    if (word.rfind(prefix, 0) != 0 || word.size() < prefix.size() + 3)
        return 0;
    return std::atoi(word.c_str() + prefix.size());
}

// Marks and exports one document in a running office; returns the export's words.
std::vector<std::string> MarkedExport(WordProcessor& office, const std::string& document,
                                      const std::string& linkFolder, const TempFolder& work) {
    office.Open(document, linkFolder, FileNamePart(document));
    office.MarkPageStarts(kToken);
    office.ExportHtml(work.file("export.htm"));
    return HtmlWords(work.file("export.htm"));
}

// The words of one paragraph or table cell share a group: "r2b1w3" and "r2b2w1" are cell r2b.
std::string GroupOf(const std::string& word) {
    std::string group = word.substr(0, std::min(word.size(), word.rfind('w')));
    while (!group.empty() && std::isdigit(static_cast<unsigned char>(group.back())))
        group.pop_back();
    return group;
}

// Wherever reading order first reaches printed page q, and wherever it passes to page q within one table
// cell, a marker of page q - 1 (0-based) stands in between; no marker stands anywhere else. So a row
// split across a page end needs one in every cell that continues.
void ExpectMarkerAtEveryPageRise(const std::vector<std::string>& words,
                                 const std::map<std::string, int>& pageOf) {
    int previousPage = 0;
    int furthestPage = 0;
    std::string previousWord = "(start)";
    std::vector<int> markersSince;
    for (const std::string& word : words) {
        if (const int marker = MarkerPage(word); marker > 0) {
            markersSince.push_back(marker);
            continue;
        }
        const auto found = pageOf.find(word);
        if (found == pageOf.end())
            continue;
        const int page = found->second;
        const bool rise =
            page > previousPage && (page > furthestPage || GroupOf(word) == GroupOf(previousWord));
        if (previousPage > 0 && rise) {
            EXPECT_EQ(markersSince, std::vector<int>{page - 1})
                << "between \"" << previousWord << "\" (page " << previousPage << ") and \"" << word
                << "\" (page " << page << ")";
        } else if (page <= previousPage) {
            EXPECT_TRUE(markersSince.empty())
                << "a marker before \"" << word << "\" which stays on page " << page;
        }
        markersSince.clear();
        previousPage = page;
        furthestPage = std::max(furthestPage, page);
        previousWord = word;
    }
}

// Words a print repeats on every page or shows elsewhere than the export (header, footnotes).
using Ignored = std::function<bool(const std::string& word)>;

std::vector<std::string> Without(std::vector<std::string> words, const Ignored& ignored) {
    if (ignored)
        words.erase(std::remove_if(words.begin(), words.end(), ignored), words.end());
    return words;
}

// Markers 1 .. pages - 1 each once, in order, each followed by the first words of its printed page.
void ExpectOneMarkerPerPageStart(const std::vector<std::string>& exported, const std::string& pdfPath,
                                 int pages, const Ignored& ignored = {}) {
    const std::vector<std::string> words = Without(exported, ignored);
    std::vector<int> found;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int marker = MarkerPage(words[i]);
        if (marker == 0)
            continue;
        found.push_back(marker);
        const std::vector<std::string> printed = Without(PdfPageWords(pdfPath, marker + 1), ignored);
        ASSERT_FALSE(printed.empty()) << "printed page " << marker + 1;
        const std::size_t count = std::min<std::size_t>({4, printed.size(), words.size() - i - 1});
        EXPECT_EQ(std::vector<std::string>(words.begin() + static_cast<long>(i) + 1,
                                           words.begin() + static_cast<long>(i + 1 + count)),
                  std::vector<std::string>(printed.begin(), printed.begin() + static_cast<long>(count)))
            << "words after marker " << marker << " against the start of printed page " << marker + 1;
    }
    std::vector<int> expected;
    for (int page = 1; page < pages; ++page)
        expected.push_back(page);
    EXPECT_EQ(found, expected) << "markers in the export";
}

struct Format {
    std::string extension;
    int pictures; // pictures the format keeps of the three in the source
};

void PrintTo(const Format& format, std::ostream* out) {
    *out << format.extension;
}

// One office for every format, as a build that exports several documents would use it.
class OfficeExport : public testing::TestWithParam<Format> {
protected:
    static void SetUpTestSuite() { s_office = StartLibreOffice(); }
    static void TearDownTestSuite() {
        if (s_office)
            s_office->Quit();
        s_office.reset();
    }
    static std::unique_ptr<WordProcessor> s_office;
};

std::unique_ptr<WordProcessor> OfficeExport::s_office;

TEST_P(OfficeExport, MarksEveryPrintedPageStartOnceAndWritesPicturesBeside) {
    ASSERT_TRUE(s_office);
    const std::string extension = GetParam().extension;
    const std::string print = OfficeFixture("pages-" + extension + ".pdf");
    TempFolder work;
    const std::string workingCopy = work.file("~tmp." + extension);
    ASSERT_TRUE(CopyFileReplacing(OfficeFixture("pages." + extension), workingCopy));
    const std::string digest = FileDigest(workingCopy);

    // An HTML document's pictures lie beside the original, not beside the working copy.
    const std::vector<std::string> words = MarkedExport(*s_office, workingCopy, OfficeFixture(""), work);

    // A web page is paged as its own print (OfficeWebPages); that print of this table has an empty page
    // and a page of one row that the layout has not (LibreOffice 7.4), so here only its export counts.
    if (extension != "html") {
        const int pages = PdfPageCount(print);
        ASSERT_GT(pages, 3);
        EXPECT_EQ(s_office->PageCount(), pages) << "against LibreOffice's own print";
        ExpectOneMarkerPerPageStart(words, print, pages);
        ExpectMarkerAtEveryPageRise(words, PageOfWords(print, pages));
    }
    EXPECT_EQ(FileDigest(workingCopy), digest) << "the document must never be stored";

    std::set<std::string> referenced;
    // Pictures the document holds lie beside the export; an HTML document's linked pictures stay links
    // to its own folder, for the build to check and copy.
    for (const std::string& value : SourceValues(work.file("export.htm"))) {
        const std::string file =
            fs::path(value[0] == '/' ? value : work.file(value)).lexically_normal().string();
        if (extension == "html")
            EXPECT_EQ(file.rfind(OfficeFixture(""), 0), 0u) << value;
        else
            EXPECT_EQ(value.find('/'), std::string::npos) << value << ": pictures lie beside the export";
        EXPECT_TRUE(FileExists(file)) << value;
        referenced.insert(value);
    }
    EXPECT_EQ(static_cast<int>(referenced.size()), GetParam().pictures);
}

INSTANTIATE_TEST_SUITE_P(InputFormats, OfficeExport,
                         testing::Values(Format{"odt", 3}, Format{"docx", 3}, Format{"doc", 3},
                                         Format{"rtf", 3}, Format{"html", 3}, Format{"txt", 0}),
                         [](const testing::TestParamInfo<Format>& info) { return info.param.extension; });

TEST(OfficeTables, EveryCellOfARowSplitAcrossAPageEndIsMarkedWhereItContinues) {
    TempFolder work;
    std::unique_ptr<WordProcessor> office = StartLibreOffice();
    const std::vector<std::string> words = MarkedExport(*office, OfficeFixture("cells.fodt"), "", work);
    const int pages = PdfPageCount(OfficeFixture("cells.pdf"));
    EXPECT_EQ(office->PageCount(), pages);
    office->Quit();
    ExpectMarkerAtEveryPageRise(words, PageOfWords(OfficeFixture("cells.pdf"), pages));
    int cellMarkers = 0;
    for (const std::string& word : words)
        cellMarkers += MarkerPage(word) > 0 ? 1 : 0;
    EXPECT_GT(cellMarkers, pages - 1) << "rows split across page ends continue in more than one cell";
}

TEST(OfficeTables, NotesListsAndHeadingsAreMarkedAtTheirPrintedPageStarts) {
    TempFolder work;
    std::unique_ptr<WordProcessor> office = StartLibreOffice();
    const std::vector<std::string> words = MarkedExport(*office, OfficeFixture("notes.fodt"), "", work);
    const int pages = PdfPageCount(OfficeFixture("notes.pdf"));
    EXPECT_EQ(office->PageCount(), pages);
    office->Quit();
    // The header prints on every page, footnotes at the foot of theirs; the export has them once, at its
    // start and end. The endnote page begins with the endnote's number; list numbers are the <ol>'s.
    ExpectOneMarkerPerPageStart(words, OfficeFixture("notes.pdf"), pages, [](const std::string& word) {
        return word.rfind("fn", 0) == 0 || word.rfind("hd", 0) == 0 || word == "head" || word == "foot" ||
               word == "1" || word == "2" || word == "i" ||
               (word.size() > 1 && word.back() == '.' && std::isdigit(static_cast<unsigned char>(word[0])));
    });
    const std::string html = ReadWholeFile(work.file("export.htm"));
    EXPECT_NE(html.find("<a name=\"target\""), std::string::npos) << "the document's bookmark is exported";
}

// A page that Writer's own layout of the file and the web page's print begin differently (they fail
// here opened Writer's way): sections with headings, a style sheet beside the page, and a meta that the
// office, opening the page hidden, kept as a comment whose window crashed it.
std::string WebPage(int sections, bool styled) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                       "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\n<title>web</title>\n";
    if (styled)
        html += "<link rel=\"stylesheet\" href=\"look.css\">\n";
    html += "</head><body>\n";
    for (int s = 1; s <= sections; ++s) {
        html += "<section><h2>Part s" + std::to_string(s) + "</h2>\n";
        for (int p = 1; p <= 3; ++p) {
            html += "<p>";
            for (int w = 1; w <= 14 + 9 * p; ++w)
                html += "s" + std::to_string(s) + "p" + std::to_string(p) + "w" + std::to_string(w) + " ";
            html += "</p>\n";
        }
        html += "</section>\n";
    }
    return html + "</body></html>\n";
}

TEST(OfficeWebPages, AnHtmlDocumentIsPagedAsLibreOfficePrintsIt) {
    TempFolder folder;
    WriteWholeFile(folder.file("look.css"), "p { font-size: 13pt; line-height: 1.4; margin-bottom: 0.8em }\n"
                                            "h2 { margin-top: 1.5em }\n");
    WriteWholeFile(folder.file("styled.html"), WebPage(24, true));
    WriteWholeFile(folder.file("plain.html"), WebPage(16, false));
    std::unique_ptr<WordProcessor> office = StartLibreOffice();
    for (const char* name : {"styled.html", "plain.html"}) {
        SCOPED_TRACE(name);
        const std::string print = folder.file(std::string(name) + ".pdf");
        ASSERT_TRUE(CommandLinePrint(folder.file(name), print));
        const int pages = PdfPageCount(print);
        ASSERT_GT(pages, 3);
        TempFolder work;
        const std::vector<std::string> words = MarkedExport(*office, folder.file(name), "", work);
        EXPECT_EQ(office->PageCount(), pages) << "against LibreOffice's own print";
        ExpectOneMarkerPerPageStart(words, print, pages);
        for (const std::string& warning : office->Warnings())
            EXPECT_EQ(warning.find("could not be laid out"), std::string::npos) << warning;
    }
    // LibreOffice's own export of a page (its metas once ended the office), then another format: the
    // same office goes on.
    for (const char* name : {"pages.html", "pages.odt"}) {
        SCOPED_TRACE(name);
        TempFolder work;
        (void)MarkedExport(*office, OfficeFixture(name), OfficeFixture(""), work);
        EXPECT_GT(office->PageCount(), 3);
        for (const std::string& warning : office->Warnings())
            EXPECT_EQ(warning.find("could not be laid out"), std::string::npos) << warning;
    }
    office->Quit();
}

// A page the office opens as another kind of document is still built, Writer's way, and says so.
TEST(OfficeWebPages, APageTheOfficeCannotOpenAsAWebPageIsBuiltWritersWay) {
    TempFolder folder;
    WriteWholeFile(folder.file("words.html"), "Only words here, no markup at all.\n");
    std::unique_ptr<WordProcessor> office = StartLibreOffice();
    TempFolder work;
    const std::vector<std::string> words = MarkedExport(*office, folder.file("words.html"), "", work);
    EXPECT_EQ(office->PageCount(), 1);
    EXPECT_NE(std::find(words.begin(), words.end(), "markup"), words.end());
    ASSERT_EQ(office->Warnings().size(), 1u);
    EXPECT_NE(office->Warnings()[0].find("\"words.html\" could not be laid out as LibreOffice prints it"),
              std::string::npos)
        << office->Warnings()[0];
    office->Quit();
}

} // namespace
} // namespace leafsmith::test
