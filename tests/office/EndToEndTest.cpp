// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeTestSupport.h"

#include "app/CommandLine.h"
#include "common/Files.h"
#include "convert/libreoffice/ConvertDocuments.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "site/BuildSite.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

using testing::HasSubstr;

// The content of a finished page: what the template holds between its two content markers.
std::string Content(const std::string& pagePath) {
    // Returns an empty string when either marker is missing; for example, "x<!-- CONTENT HERE
    // -->abc<!-- CONTENT HERE -->y" yields "abc".
    const std::string page = ReadWholeFile(pagePath);
    const std::string marker = "<!-- CONTENT HERE -->";
    const std::size_t begin = page.find(marker);
    // The second marker is searched only after the end of the first, so the two matches are never
    // the same text.
    const std::size_t end = page.find(marker, begin + marker.size());
    return begin == std::string::npos || end == std::string::npos
               ? std::string()
               : page.substr(begin + marker.size(), end - begin - marker.size());
}

// The generated words ("s3w12", "r2b1w4", "fnaw3", ...) of a page's content or of a printed page.
std::set<std::string> GeneratedWords(const std::vector<std::string>& words) {
    // regex_match must cover the whole word: a lowercase letter, then lowercase letters or digits,
    // ending in "w" and digits. So "r2b1w4" matches, while "item11" and "s3w12." (trailing dot) do
    // not.
    static const std::regex generated("[a-z][a-z0-9]*w[0-9]+");
    std::set<std::string> result;
    for (const std::string& word : words)
        if (std::regex_match(word, generated))
            result.insert(word);
    return result;
}

std::vector<std::string> ContentWords(const std::string& pagePath) {
    // "[^]" matches any character, newline included, and the lazy "*?" ends each match at the
    // nearest </style>, so CSS text never turns into words.
    std::string text = std::regex_replace(Content(pagePath), std::regex("<style[^]*?</style>"), " ");
    // Inline elements do not part words (a footnote's number follows its word, as in the print).
    text = std::regex_replace(text, std::regex("</?(a|span|sup|sub|b|i|u|em|strong|font)\\b[^>]*>"), "");
    // Every other tag becomes a blank, so words in neighbouring paragraphs or cells stay apart.
    text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
    std::istringstream words(text);
    // istream_iterator splits on any whitespace, giving the words in page order.
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// The anchors (id and name values) of an HTML text.
std::set<std::string> AnchorsOf(const std::string& html) {
    // The leading \s keeps the match to attributes rather than text. Only double-quoted values are
    // captured.
    static const std::regex anchor("\\s(?:id|name)=\"([^\"]*)\"");
    std::set<std::string> result;
    for (std::sregex_iterator it(html.begin(), html.end(), anchor); it != std::sregex_iterator(); ++it)
        result.insert((*it)[1]);
    return result;
}

// The href values of the links of an HTML text.
std::vector<std::string> LinksOf(const std::string& html) {
    // Results are kept in document order, duplicates included, because tests compare the whole
    // sequence.
    static const std::regex link("<a\\s[^>]*href=\"([^\"]*)\"");
    std::vector<std::string> result;
    for (std::sregex_iterator it(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
        result.push_back((*it)[1]);
    return result;
}

// The temporary folder lives as long as the Site, so the built pages stay readable for the whole
// test.
struct Site {
    TempFolder folder;
    BuildResult result;
    // Page 0 is index.htm and page n is pageN.htm; for example, Page(2) is "site/page2.htm".
    [[nodiscard]] std::string Page(int n) const {
        return folder.file("site/" +
                           (n == 0 ? std::string("index.htm") : "page" + std::to_string(n) + ".htm"));
    }
};

// The failures are recorded with EXPECT rather than ASSERT, so a bad setting still runs the build
// and reports what it produces.
std::unique_ptr<Site> Build(const std::string& document) {
    auto site = std::make_unique<Site>();
    EXPECT_TRUE(CreateFolders(site->folder.file("site")));
    ProjectSettings settings;
    settings.TemplateIndex = 1;
    settings.DocumentPath = document;
    settings.OutputFolder = site->folder.file("site");
    // CheckBuild returns an empty string when it accepts the settings.
    EXPECT_EQ(CheckBuild(settings), "");
    site->result = BuildSite(settings, SharedOfficeFactory(SharedOffice()));
    return site;
}

// Every page of the site holds the words that LibreOffice's own print shows on that page.
void ExpectPagesLikeThePrint(const Site& site, const std::string& pdf) {
    // The ASSERT leaves this function at once when the counts differ, because the per-page
    // comparison below would be meaningless.
    const int pages = PdfPageCount(pdf);
    ASSERT_EQ(site.result.pages, pages) << "as many pages as the print";
    // Body words are unique in the generated documents: a word printed on several pages belongs to a
    // header or footer, which the site leaves out.
    std::set<std::string> seen;
    std::set<std::string> repeated;
    // insert's second member is false for a word already seen; for example, a word on print pages
    // 1 and 3 lands in repeated and is ignored on every page.
    for (int n = 1; n <= pages; ++n)
        for (const std::string& word : GeneratedWords(PdfPageWords(pdf, n)))
            if (!seen.insert(word).second)
                repeated.insert(word);
    // Site pages count from 0 and print pages from 1, so site page n is compared with print page n
    // + 1.
    for (int n = 0; n < pages; ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        const std::set<std::string> shown = GeneratedWords(ContentWords(site.Page(n)));
        std::set<std::string> printed = GeneratedWords(PdfPageWords(pdf, n + 1));
        for (const std::string& word : repeated)
            printed.erase(word);
        std::vector<std::string> missing;
        std::vector<std::string> extra;
        // set_difference needs sorted ranges, which std::set provides.
        std::set_difference(printed.begin(), printed.end(), shown.begin(), shown.end(),
                            std::back_inserter(missing));
        std::set_difference(shown.begin(), shown.end(), printed.begin(), printed.end(),
                            std::back_inserter(extra));
        EXPECT_TRUE(missing.empty() && extra.empty())
            << "missing: " << testing::PrintToString(missing)
            << "\nnot printed here: " << testing::PrintToString(extra);
    }
    // With 3 pages the site holds index.htm, page1.htm and page2.htm, so page3.htm must not exist.
    EXPECT_FALSE(FileExists(site.Page(pages)));
}

class EndToEndFormats : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEndFormats, EveryPageHoldsWhatThePrintShows) {
    const std::string extension = GetParam();
    const auto site = Build(OfficeFixture("pages." + extension));
    ExpectPagesLikeThePrint(*site, OfficeFixture("pages-" + extension + ".pdf"));
    for (int n = 0; n < site->result.pages; ++n) {
        for (const std::string& value : SourceValues(site->Page(n))) {
            // rfind from position 0 tests whether the value starts with "images/"; only such
            // copied pictures are checked on disk.
            if (value.rfind("images/", 0) == 0) {
                EXPECT_TRUE(FileExists(site->folder.file("site/" + value))) << value;
            }
        }
    }
}

// Each format needs two fixtures: pages.<ext> and its print, pages-<ext>.pdf.
INSTANTIATE_TEST_SUITE_P(InputFormats, EndToEndFormats,
                         ::testing::Values("odt", "docx", "doc", "rtf", "txt"));

TEST(EndToEnd, ListsFootnotesAndLinksContinueAcrossPages) {
    const auto site = Build(OfficeFixture("notes.fodt"));
    ExpectPagesLikeThePrint(*site, OfficeFixture("notes.pdf"));
    // The numbered list goes on where the print goes on, and each note stands on its reference's page.
    int listPage = -1;
    int targetPage = -1;
    for (int n = 0; n < site->result.pages; ++n) {
        const std::string content = Content(site->Page(n));
        // The word counts whether a tag or a line end follows it. listPage ends as the last page
        // holding it.
        if (content.find(">item11") != std::string::npos || content.find("item11\n") != std::string::npos)
            listPage = n;
        if (content.find("name=\"target\"") != std::string::npos)
            targetPage = n;
        // For each footnote, the link to it and the note itself are either both on this page or
        // both absent.
        for (const std::string note : {"1", "2"})
            EXPECT_EQ(content.find("href=\"#sdfootnote" + note + "sym\"") != std::string::npos,
                      content.find("id=\"sdfootnote" + note + "\"") != std::string::npos)
                << "footnote " << note << " on page " << n;
    }
    // A value above 0 means the item is not on the first page.
    ASSERT_GT(listPage, 0) << "the list continues on a later page";
    // start="11" shows that the numbering resumes rather than restarting at 1.
    EXPECT_THAT(Content(site->Page(listPage)), HasSubstr("<ol start=\"11\">"));
    ASSERT_GT(targetPage, 0);
    EXPECT_THAT(Content(site->Page(0)),
                HasSubstr("href=\"page" + std::to_string(targetPage) + ".htm#target\""));
    // The heading "Later" stands on the target's page; the link names it by its text.
    EXPECT_THAT(Content(site->Page(0)),
                HasSubstr("href=\"page" + std::to_string(targetPage) + ".htm#Later%7Coutline\""));
}

TEST(EndToEnd, TablesAcrossPageEndsRepeatTheirHeadingRow) {
    const auto site = Build(OfficeFixture("cells.fodt"));
    ExpectPagesLikeThePrint(*site, OfficeFixture("cells.pdf"));
    // The first page is skipped. Any later page that holds a table but not the text "r1aw" must
    // carry a <thead>.
    for (int n = 1; n < site->result.pages; ++n) {
        const std::string content = Content(site->Page(n));
        if (content.find("<table") != std::string::npos && content.find("r1aw") == std::string::npos) {
            EXPECT_THAT(content, HasSubstr("<thead>")) << "page " << n;
        }
    }
}

// Text that looks like a reference is text: nothing it names is read, and it reaches the page unchanged.
TEST(EndToEnd, ADocumentsTextReadsNothingOutsideIt) {
    TempFolder folder;
    const std::string text = "see url(/etc/passwd) and src=/etc/hostname and <img src=\"/etc/hostname\">";
    for (const char* extension : {"txt", "docx"}) {
        SCOPED_TRACE(extension);
        const std::string document = folder.file(std::string("doc.") + extension);
        // doc.txt is rewritten on each round, and for "txt" it is the document itself.
        WriteWholeFile(folder.file("doc.txt"), text + "\n");
        if (std::string(extension) != "txt")
            ConvertDocuments({{folder.file("doc.txt"), document, "MS Word 2007 XML", ""}});
        const auto site = Build(document);
        ASSERT_EQ(site->result.pages, 1);
        EXPECT_THAT(
            Content(site->Page(0)),
            HasSubstr("see url(/etc/passwd) and src=/etc/hostname and &lt;img src=\"/etc/hostname\"&gt;"));
        EXPECT_TRUE(site->result.warnings.empty());
        // Only style.css may sit in images/, which shows that no file named in the text was
        // copied.
        for (const fs::directory_entry& entry : fs::directory_iterator(site->folder.file("site/images")))
            EXPECT_EQ(entry.path().filename(), "style.css");
    }
}

// The sample project, built with the real office the way the README's first command builds it.
TEST(EndToEnd, TheSampleProjectBuildsASiteWithEveryPageAndPicture) {
    TempFolder project;
    for (const char* name : {"sample.lfp", "sample.odt"})
        ASSERT_TRUE(CopyFileReplacing(std::string(LEAFSMITH_EXAMPLES) + "/" + name, project.file(name)));
    ASSERT_TRUE(CreateFolders(project.file("site")));
    // The digest taken before the build is compared at the end, to show the source document is
    // left unchanged.
    const std::string digest = FileDigest(project.file("sample.odt"));

    std::ostringstream out;
    std::ostringstream err;
    // A return of 0 means the build succeeded; otherwise the captured error text is printed with
    // the failure.
    ASSERT_EQ(RunCommandLine({"build", project.file("sample.lfp")}, &StartLibreOffice, out, err), 0)
        << err.str();

    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(project.file("site")))
        written.insert(entry.path().filename().string());
    const int pages =
        static_cast<int>(std::count_if(written.begin(), written.end(), [](const std::string& name) {
            return fs::path(name).extension() == ".htm";
        }));
    // For example, 5 pages give 7 entries: the five .htm files, images/ and .leafsmith-site.
    EXPECT_EQ(written.size(), static_cast<std::size_t>(pages) + 2)
        << "the pages, images/ and the build's record";
    EXPECT_TRUE(written.count("images"));
    EXPECT_TRUE(written.count(".leafsmith-site"));
    // The message is searched in both streams together, so this holds whichever stream carries it.
    EXPECT_THAT(out.str() + err.str(),
                HasSubstr("Built " + std::to_string(pages) + " pages in " + project.file("site")));
    // page1.htm through page(pages-1).htm must all exist; together with the .htm count this leaves
    // index.htm as the remaining page.
    for (int page = 1; page < pages; ++page)
        EXPECT_TRUE(written.count("page" + std::to_string(page) + ".htm")) << page;
    int pictures = 0;
    for (const std::string& name : written) {
        if (name == "images" || name == ".leafsmith-site")
            continue;
        // Every page's picture references are checked on disk and counted across the whole site.
        for (const std::string& value : SourceValues(project.file("site/" + name)))
            if (value.rfind("images/", 0) == 0) {
                EXPECT_TRUE(FileExists(project.file("site/" + value))) << value << " in " << name;
                ++pictures;
            }
    }
    EXPECT_GE(pictures, 4) << "the sample's pictures appear on its pages";
    EXPECT_EQ(FileDigest(project.file("sample.odt")), digest);
    // LockFiles must find nothing left in the project folder after the build.
    EXPECT_TRUE(LockFiles(project.path()).empty());
}

// A rebuild of the same document through the real office changes no byte of the site, so no page is
// rewritten, and the sitemap dates each page by its last change.
TEST(EndToEnd, ARebuildLeavesUnchangedPagesAndTheSitemapDatesTheirLastChange) {
    TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder.file("site")));
    ProjectSettings settings;
    settings.TemplateIndex = 2;
    settings.DocumentPath = std::string(LEAFSMITH_EXAMPLES) + "/sample.odt";
    settings.HeaderImagePath = std::string(LEAFSMITH_EXAMPLES) + "/header.png";
    settings.OutputFolder = folder.file("site");
    settings.SiteAddress = "https://example.org/herbs/";
    ASSERT_EQ(CheckBuild(settings), "");
    const BuildResult first = BuildSite(settings, SharedOfficeFactory(SharedOffice()));
    // More than one page is needed so the sitemap check covers pageN.htm entries as well as
    // index.htm.
    ASSERT_GT(first.pages, 1);

    // Every file of the site dated 3 February 2001, 04:05:06 UTC.
    const std::time_t earlier = 981173106;
    // The first entry sets the access time and the second the modification time; both get the same
    // stamp.
    const struct timespec times[2] = {{earlier, 0}, {earlier, 0}};
    std::vector<std::string> files;
    // The file list is taken before the rebuild, so only files from the first build are examined.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.file("site")))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    for (const std::string& file : files)
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;

    const BuildResult second = BuildSite(settings, SharedOfficeFactory(SharedOffice()));
    ASSERT_EQ(second.pages, first.pages);
    std::set<std::string> rewritten;
    for (const std::string& file : files) {
        struct stat info {};
        // A file counts as rewritten if it can no longer be stat'ed or its modification time
        // differs from the stamp.
        if (::stat(file.c_str(), &info) != 0 || info.st_mtime != earlier)
            rewritten.insert(file);
    }
    const std::string sitemap = folder.file("site/sitemap.xml");
    EXPECT_EQ(rewritten, (std::set<std::string>{sitemap, folder.file("site/.leafsmith-site")}))
        << "only the sitemap, whose dates changed, and the record of its bytes";
    const std::string text = ReadWholeFile(sitemap);
    for (int n = 0; n < second.pages; ++n) {
        const std::string name = n == 0 ? std::string("index.htm") : "page" + std::to_string(n) + ".htm";
        // Each entry's lastmod must be exactly the stamped time in UTC, in a CRLF-separated,
        // four-space-indented layout.
        EXPECT_THAT(text, HasSubstr("<loc>https://example.org/herbs/" + name +
                                    "</loc>\r\n    <lastmod>2001-02-03T04:05:06Z</lastmod>"));
    }
}

// An HTML document's relative picture links resolve against its own folder, wherever the site goes.
TEST(EndToEnd, AnHtmlDocumentBuiltIntoAnotherFolderKeepsItsPictures) {
    std::string picture;
    // Any .png fixture will do; the last one the directory listing yields is used.
    for (const fs::directory_entry& entry : fs::directory_iterator(OfficeFixture("")))
        if (entry.path().extension() == ".png")
            picture = entry.path().string();
    ASSERT_FALSE(picture.empty()) << "the fixtures hold an HTML document's pictures";
    const struct {
        std::string name;
        std::string src; // as written in the document
    } cases[] = {
        {"beside the document", "beside.png"},
        {"in a subfolder", "pictures/inner.png"},
        {"with a space in its name", "pictures/two%20words.png"},
    };
    TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder.file("doc/pictures")));
    std::string body;
    for (const auto& c : cases) {
        std::string file = c.src;
        // Only the first "%20" becomes a blank. This sets the name on disk, while the document
        // keeps the encoded src.
        if (const std::size_t space = file.find("%20"); space != std::string::npos)
            file.replace(space, 3, " ");
        ASSERT_TRUE(CopyFileReplacing(picture, folder.file("doc/" + file)));
        // body.size() numbers the paragraphs with distinct words, starting at "word0".
        body += "<p>word" + std::to_string(body.size()) + "</p><p><img src=\"" + c.src +
                "\" width=\"48\" height=\"32\"></p>\n";
    }
    // An absolute path outside the document's folder must not be copied; it is expected as the
    // single warning below.
    body += "<p><img src=\"/etc/passwd\" width=\"48\" height=\"32\"></p>\n";
    WriteWholeFile(folder.file("doc/page.html"), "<html><body>\n" + body + "</body></html>\n");

    const auto site = Build(folder.file("doc/page.html"));
    ASSERT_EQ(site->result.pages, 1);
    std::vector<std::string> pictures;
    for (const std::string& value : SourceValues(site->Page(0))) {
        for (const auto& c : cases)
            EXPECT_EQ(value.find(c.src.substr(c.src.rfind('/') + 1)), std::string::npos)
                << c.name << ": " << value << " still names the original";
        if (value.rfind("images/", 0) == 0) {
            EXPECT_TRUE(FileExists(site->folder.file("site/" + value))) << value;
            pictures.push_back(value);
        }
    }
    // Exactly the three relative pictures reach images/; the absolute one is not among them.
    EXPECT_EQ(pictures.size(), std::size(cases)) << "every picture is in images/ and on the page";
    EXPECT_THAT(site->result.warnings, testing::ElementsAre(HasSubstr("/etc/passwd")));
    EXPECT_TRUE(LockFiles(folder.file("doc")).empty());
}

// A heading or bookmark that begins a printed page keeps its anchor: every link within the document
// that works in LibreOffice's own export of it works in the site.
TEST(EndToEnd, LinksToWhatBeginsAPageFindIt) {
    TempFolder folder;
    // Three page breaks place the three targets at the start of printed pages 2 to 4, reached by a
    // named anchor in a heading, a named anchor in a paragraph and an id on a heading.
    std::string html = "<html><body><p>Links <a href=\"#bmhead\">h</a> <a href=\"#bmpara\">p</a> "
                       "<a href=\"#hid\">i</a> aw1 aw2 aw3</p>\n";
    html += "<h1 style=\"page-break-before: always\"><a name=\"bmhead\"></a>Chapter two</h1><p>bw1 bw2</p>\n";
    html += "<p style=\"page-break-before: always\"><a name=\"bmpara\"></a>cw1 cw2</p>\n";
    html +=
        "<h2 style=\"page-break-before: always\" id=\"hid\">Third dw1</h2><p>dw2 <a href=\"#bmhead\">back</a>"
        "</p></body></html>\n";
    WriteWholeFile(folder.file("anchors.html"), html);
    ConvertDocuments({{folder.file("anchors.html"), folder.file("anchors.odt"), "writer8", ""},
                      {folder.file("anchors.html"), folder.file("anchors.docx"), "MS Word 2007 XML", ""}});
    for (const char* extension : {"html", "odt", "docx"}) {
        SCOPED_TRACE(extension);
        const std::string document = folder.file(std::string("anchors.") + extension);
        const std::string own = folder.file(std::string("own-") + extension + ".htm");
        // The office's own HTML export is the reference for which links work.
        ConvertDocuments({{document, own, "HTML (StarWriter)", ""}});
        const std::string ownHtml = ReadWholeFile(own);
        std::set<std::string> working; // targets that work in the office's own export
        for (const std::string& link : LinksOf(ownHtml))
            if (link.size() > 1 && link[0] == '#' && AnchorsOf(ownHtml).count(link.substr(1)))
                working.insert(link.substr(1));
        EXPECT_GE(working.size(), 3u);

        const auto site = Build(document);
        // The three page breaks should give at least four pages.
        ASSERT_GE(site->result.pages, 4);
        std::set<std::string> found;
        for (int n = 0; n < site->result.pages; ++n)
            for (const std::string& link : LinksOf(Content(site->Page(n)))) {
                const std::size_t hash = link.find('#');
                if (hash == std::string::npos)
                    continue;
                const std::string file = link.substr(0, hash);
                const std::string target = link.substr(hash + 1);
                // An empty file part means the link's own page; otherwise the file is looked up in
                // the site folder.
                const std::string page = file.empty() ? site->Page(n) : site->folder.file("site/" + file);
                // Every link with a fragment must land on an anchor in its target page's content,
                // not only the links the export had working.
                if (AnchorsOf(Content(page)).count(target))
                    found.insert(target);
                else
                    ADD_FAILURE() << link << " on page " << n << " goes nowhere";
            }
        // Each target that works in the office's export must be reached by at least one link in
        // the site.
        for (const std::string& target : working)
            EXPECT_TRUE(found.count(target)) << "a link to " << target << " works in the office's own export";
    }
}

// The document's relative links mean its own folder; none names the build's private work folder.
TEST(EndToEnd, RelativeLinksStayRelativeToTheDocumentsFolder) {
    TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder.file("doc")));
    WriteWholeFile(
        folder.file("doc/links.html"),
        "<html><body><p id=\"top\">Links <a href=\"\">here</a> <a href=\"other.html\">beside</a> "
        "<a href=\"../up.html\">up</a> <a href=\"sub/x.html#a\">below</a> <a href=\"#top\">top</a> "
        "<a href=\"https://example.org/\">web</a></p></body></html>\n");
    ConvertDocuments(
        {{folder.file("doc/links.html"), folder.file("doc/links.docx"), "MS Word 2007 XML", ""}});
    const struct {
        const char* document;
        std::vector<std::string> links;
    } cases[] = {
        {"links.html", {"", "other.html", "../up.html", "sub/x.html#a", "#top", "https://example.org/"}},
        // Stored as .docx, the empty link became a link to the document's folder.
        {"links.docx", {"./", "other.html", "../up.html", "sub/x.html#a", "#top", "https://example.org/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const auto site = Build(folder.file(std::string("doc/") + c.document));
        ASSERT_EQ(site->result.pages, 1);
        const std::string content = Content(site->Page(0));
        // The links must match in content and in order.
        EXPECT_EQ(LinksOf(content), c.links);
        // The build's work folder must not appear in any link text.
        EXPECT_EQ(content.find("leafsmith-build"), std::string::npos) << content;
        // The whole page, template included, must hold no absolute path into the test folder.
        EXPECT_EQ(ReadWholeFile(site->Page(0)).find(folder.path()), std::string::npos);
    }
}

} // namespace
} // namespace leafsmith::test
