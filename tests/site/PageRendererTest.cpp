// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/PageRenderer.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace leafsmith;
using leafsmith::test::TempFolder;
using leafsmith::test::TinyPng;

namespace {

// Each test gets a fresh temporary folder, fragments in its work folder and pages written under
// its site folder. The footer picture path names a file that is never written, so every render
// warns about it unless a test replaces the path.
class PageRendererTest : public ::testing::Test {
protected:
    PageRendererTest() {
        CreateFolders(work);
        s.OutputFolder = dir.file("site");
        s.MainKeyword = "my page";
        s.Title = "Site";
        // A keyword list with a CRLF inside and a description with quotes reach every page;
        // WholePagesOfEachTemplate checks how they come out through the stored files.
        s.MetaKeywords = "k1\r\nk2";
        s.MetaDescription = "say \"hi\"";
        s.AdClientId = "123";
        s.AdChannel = "ch";
        // BackgroundPictureOrColour expects this colour in the body tag as "#123456".
        s.PageBackColor = MakeColor(0x12, 0x34, 0x56);
        s.HeaderImagePath = dir.file("pictures/header.png");
        s.FooterImagePath = dir.file("pictures/missing.png");
        CreateFolders(dir.file("pictures"));
        WriteWholeFile(s.HeaderImagePath, TinyPng());
    }

    // Writes fragments 0.htm up to count-1.htm in the work folder, each a two-line body naming its
    // number; rendering consumes them.
    void WriteFragments(int count) {
        for (int n = 0; n < count; ++n)
            WriteWholeFile(Work(std::to_string(n) + ".htm"),
                           "<p>page " + std::to_string(n) + "</p>\n<p>end</p>");
    }

    [[nodiscard]] std::string Work(const std::string& name) const { return work + "/" + name; }
    [[nodiscard]] std::string Site(const std::string& name) const { return s.OutputFolder + "/" + name; }
    // Returns the page's whole text, so tests compare or search the exact bytes, CRLF line ends
    // included.
    [[nodiscard]] std::string Page(const std::string& name) const { return ReadWholeFile(Site(name)); }

    TempFolder dir;
    // Members are initialised in declaration order, so dir must stay above work and s for dir.file
    // to be called on a built TempFolder.
    std::string work = dir.file("work");
    ProjectSettings s;
};

// Whole pages of a three-page site against files checked line by line against the page layout.
// LEAFSMITH_UPDATE_EXPECTED=1 rewrites them (review the diff before committing).
TEST_F(PageRendererTest, WholePagesOfEachTemplate) {
    // Only the variable's presence counts; any value, even an empty one, switches to rewriting.
    const bool update = std::getenv("LEAFSMITH_UPDATE_EXPECTED") != nullptr;
    // Templates are cast from 0..2 while expected files are numbered t+1. Fragments are written
    // again on each pass because rendering deletes them.
    for (int t = 0; t < 3; ++t) {
        WriteFragments(3);
        RenderPages(s, static_cast<Template>(t), 3, work);
        // Only pages 1 and 2 are compared; index.htm is not.
        for (const std::string page : {"my-page1.htm", "my-page2.htm"}) {
            const std::string expectedPath =
                std::string(LEAFSMITH_TEST_DATA) + "/pages/template" + std::to_string(t + 1) + "-" + page;
            // In rewrite mode the comparison below compares each page with the file just written
            // from it, so it passes.
            if (update)
                WriteWholeFile(expectedPath, Page(page));
            EXPECT_EQ(Page(page), ReadWholeFile(expectedPath)) << expectedPath;
        }
    }
}

TEST_F(PageRendererTest, NavigationLinksByPageCount) {
    // For each page count and page index, whether a Prev link to my-page(page-1).htm and a Next
    // link to my-page(page+1).htm appear. Case {2, 1} expects no Prev because the searched name is
    // my-page0.htm, while page 0 is written as index.htm.
    const struct {
        int pageCount;
        int page;
        bool prev;
        bool next;
    } cases[] = {
        {1, 0, false, false}, {2, 0, false, true}, {2, 1, false, false},
        {3, 1, false, true},  {3, 2, true, false}, {5, 3, true, true},
    };
    for (const auto& c : cases) {
        // No fragments are written here, so the pages have no content and only their links are
        // checked.
        RenderPages(s, Template::Template1, c.pageCount, work);
        const std::string page = Page(PageFileName(s.MainKeyword, c.page));
        const std::string prev =
            "<a href=\"my-page" + std::to_string(c.page - 1) + ".htm\"><font size=\"4\"> Prev ";
        const std::string next =
            "<a href=\"my-page" + std::to_string(c.page + 1) + ".htm\"><font size=\"4\"> Next ";
        EXPECT_EQ(page.find(prev) != std::string::npos, c.prev) << c.pageCount << "/" << c.page;
        EXPECT_EQ(page.find(next) != std::string::npos, c.next) << c.pageCount << "/" << c.page;
        // Every page, index.htm included, must link Home.
        EXPECT_NE(page.find("<a href=\"index.htm\"><font size=\"4\"> Home </font>"), std::string::npos);
    }
}

TEST_F(PageRendererTest, FragmentsAreConsumedAndMissingOnesLeaveNoContent) {
    // A lone CR and a lone LF both end a line: "a\rb\nc" becomes the lines a, b and c, each ending
    // in CRLF. Fragment 1 is empty and fragment 2 is never written, and both leave nothing between
    // the two markers.
    WriteWholeFile(Work("0.htm"), "a\rb\nc");
    WriteWholeFile(Work("1.htm"), "");
    RenderPages(s, Template::Template3, 3, work);
    EXPECT_NE(Page("index.htm").find("<!-- CONTENT HERE -->\r\na\r\nb\r\nc\r\n\t\t\t<!-- CONTENT HERE -->"),
              std::string::npos);
    for (const std::string page : {"my-page1.htm", "my-page2.htm"})
        EXPECT_NE(Page(page).find("<!-- CONTENT HERE -->\r\n\t\t\t<!-- CONTENT HERE -->"), std::string::npos);
    // The check only asks that no fragment is left; 2.htm never existed.
    for (const std::string fragment : {"0.htm", "1.htm", "2.htm"})
        EXPECT_FALSE(FileExists(Work(fragment))) << fragment;
}

TEST_F(PageRendererTest, BackgroundPictureOrColour) {
    // A folder rather than a picture file gives no background picture, and the page falls back to
    // the page colour.
    s.BackgroundImagePath = dir.file("pictures");
    RenderPages(s, Template::Template1, 1, work);
    EXPECT_NE(Page("index.htm").find("\r\n<body bgcolor=\"#123456\">\r\n"), std::string::npos);

    // An existing file is copied into the site's images folder and named there by its file name.
    s.BackgroundImagePath = dir.file("pictures/back.gif");
    WriteWholeFile(s.BackgroundImagePath, "GIF89a");
    RenderPages(s, Template::Template1, 1, work);
    EXPECT_NE(Page("index.htm").find("\r\n<body background=\"images/back.gif\">\r\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(Site("images/back.gif")), "GIF89a");
}

TEST_F(PageRendererTest, FooterBlockOnlyWithAFooterPicture) {
    RenderPages(s, Template::Template1, 1, work);
    // The fixture's footer picture does not exist, so no footer table is written.
    EXPECT_EQ(Page("index.htm").find("<Table align = \"Center\">"), std::string::npos);
    // Reuses the header picture as the footer picture, which is why the footer's img names
    // header.png.
    s.FooterImagePath = s.HeaderImagePath;
    RenderPages(s, Template::Template1, 1, work);
    EXPECT_NE(Page("index.htm")
                  .find("\t\t\t<Table align = \"Center\">\r\n\t\t\t\t<tr><td>\r\n"
                        "\t\t\t\t\t<img src=\"images/header.png\">\r\n"),
              std::string::npos);
}

// Builds three pages, then edits my-page2.htm. A two-page build no longer makes that page but
// keeps it because it changed. The warnings come in order: the missing footer picture first, then
// the kept page.
TEST_F(PageRendererTest, EarlierLongerSiteKeepsItsLastPageOnlyWhenItWasChangedSince) {
    RenderPages(s, Template::Template1, 3, work);
    WriteWholeFile(Site("my-page2.htm"), "earlier");
    const std::vector<std::string> warnings = RenderPages(s, Template::Template1, 2, work);
    EXPECT_EQ(Page("my-page2.htm"), "earlier");
    EXPECT_EQ(warnings, (std::vector<std::string>{"Skipped the footer picture \"" + s.FooterImagePath +
                                                      "\": there is no such file.",
                                                  "Kept \"" + Site("my-page2.htm") +
                                                      "\": the earlier build wrote it and this one no longer "
                                                      "makes it, but it has changed since."}));
}

TEST_F(PageRendererTest, PageThatCannotBeWrittenKeepsItsFragmentAndTheSite) {
    WriteFragments(2);
    // A folder at the page's path makes creating the file fail.
    CreateFolders(Site("my-page1.htm")); // a folder where the page goes
    try {
        RenderPages(s, Template::Template1, 2, work);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + Site("my-page1.htm") +
                                                 "\". Is a directory. The site in \"" + s.OutputFolder +
                                                 "\" was left as it was.");
    }
    // Fragment 0 was consumed before the failure, while fragment 1 belongs to the page that failed
    // and is kept. index.htm is absent because the whole site is left as it was.
    EXPECT_FALSE(FileExists(Work("0.htm")));
    EXPECT_TRUE(FileExists(Work("1.htm")));
    EXPECT_FALSE(FileExists(Site("index.htm")));
}

TEST_F(PageRendererTest, ProgressCountsEveryPage) {
    std::vector<std::pair<int, int>> seen;
    // The callback runs once per page with the running count and the total.
    RenderPages(s, Template::Template2, 3, work,
                [&](int done, int total) { seen.emplace_back(done, total); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

// Fragment 5 does not exist and adds nothing. The trailing LF of "x\r\ny\n" adds no empty line,
// and the fragment that was read is deleted.
TEST(InsertPageContent, AppendsLinesAndDeletesTheFragment) {
    TempFolder dir;
    WriteWholeFile(dir.file("4.htm"), "x\r\ny\n");
    PageLines lines{"a"};
    InsertPageContent(dir.path(), lines, 4);
    InsertPageContent(dir.path(), lines, 5);
    EXPECT_EQ(lines, (PageLines{"a", "x", "y"}));
    EXPECT_FALSE(FileExists(dir.file("4.htm")));
}

} // namespace
