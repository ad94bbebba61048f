// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SplitDocument.h"

#include "common/Error.h"
#include "common/Files.h"
#include "site/BuildPaths.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

class SplitDocumentTest : public ::testing::Test {
protected:
    SplitDocumentTest() { CreateFolders(dir.file("work")); }

    // Joins the pages with form feeds into work/~tmp.txt, which the fake word processor splits
    // again. Page 0 is named index.htm and page n pn.htm, and each progress report is kept as its
    // PhaseText in seen.
    SplitResult Split(const std::vector<std::string>& pages, FakeFaults faults = {},
                      StopToken* stop = nullptr) {
        WriteWholeFile(dir.file("work/~tmp.txt"), FakeDocumentText(pages));
        SplitRequest request;
        request.documentPath = dir.file("work/~tmp.txt");
        request.linkFolder = dir.file("doc");
        request.displayName = "/home/me/doc.txt";
        request.workFolder = dir.file("work");
        request.pageFileName = [](int n) {
            return n == 0 ? std::string("index.htm") : "p" + std::to_string(n) + ".htm";
        };
        return SplitDocument(
            MakeFakeFactory(log, std::move(faults)), request,
            [&](BuildPhase phase, int done, int total) { seen.push_back(PhaseText(phase, done, total)); },
            stop);
    }
    // Reads fragment n from the work folder at the path BuildPaths gives.
    std::string Fragment(int n) { return ReadWholeFile(BuildPaths{dir.file("work")}.Fragment(n)); }

    TempFolder dir;
    std::shared_ptr<FakeLog> log = std::make_shared<FakeLog>();
    std::vector<std::string> seen;
};

// Pictures are numbered by first appearance across the document. a.png on pages 0 and 1 is image
// 0, linked.gif is image 1 wherever it recurs, and b.png is image 2.
TEST_F(SplitDocumentTest, OneFragmentPerPageWithEveryPicturePlacedOnce) {
    CreateFolders(dir.file("doc"));
    WriteWholeFile(dir.file("doc/linked.gif"), "GIF89a");
    const SplitResult result = Split({"one\npicture:a.png", "two\npicture:a.png\nlink:linked.gif",
                                      "three\npicture:b.png\nlink:linked.gif\nlink:/etc/passwd"});
    EXPECT_EQ(result.pageCount, 3);
    EXPECT_NE(Fragment(0).find("<img src=\"images/0.png\">"), std::string::npos);
    EXPECT_NE(Fragment(1).find("<img src=\"images/0.png\">"), std::string::npos);
    EXPECT_NE(Fragment(1).find("<img src=\"images/1.gif\">"), std::string::npos);
    EXPECT_NE(Fragment(2).find("<img src=\"images/2.png\">"), std::string::npos);
    EXPECT_NE(Fragment(2).find("<img src=\"images/1.gif\">"), std::string::npos);
    // An absolute link that is not a picture file stays in the src as written and gives a warning.
    EXPECT_NE(Fragment(2).find("<img src=\"/etc/passwd\">"), std::string::npos);
    for (const char* picture : {"work/images/0.png", "work/images/1.gif", "work/images/2.png"})
        EXPECT_TRUE(FileExists(dir.file(picture))) << picture;
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{"Skipped the picture \"/etc/passwd\": it is not a picture file."}));
    EXPECT_EQ(seen, (std::vector<std::string>{"Starting LibreOffice...", "Laying out the document...",
                                              "Exporting the document...", "Converting page 1 of 3",
                                              "Converting page 2 of 3", "Converting page 3 of 3"}));
    // Quit follows the export, and no Interrupt is logged because the fake's Interrupt only
    // counts.
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"Start", "Open", "MarkPageStarts", "ExportHtml", "Quit"}));
    EXPECT_EQ(log->displayName, "/home/me/doc.txt");
}

// The list opened on page 0 goes on on page 1 with start="3". The link to #t, whose heading lands
// on page 1, is rewritten to p1.htm#t. The footnote goes with the page holding its anchor, and the
// string LeafsmithPage must not appear in fragment 1.
TEST_F(SplitDocumentTest, ListsFootnotesAndLinksContinueAcrossPages) {
    Split({"html:<ol><li>First</li><li>Second <a href=\"#t\">see</a></li>",
           "html:<li>{marker}Third<a class=\"sdfootnoteanc\" "
           "href=\"#sdfootnote1sym\"><sup>1</sup></a></li></ol>\n"
           "html:<h1 id=\"t\">Target</h1>\n"
           "html:<div id=\"sdfootnote1\"><p>The note.</p></div>"});
    EXPECT_NE(Fragment(0).find("<a href=\"p1.htm#t\">see</a>"), std::string::npos) << Fragment(0);
    EXPECT_NE(Fragment(1).find("<ol start=\"3\"><li>Third"), std::string::npos) << Fragment(1);
    EXPECT_NE(Fragment(1).find("The note."), std::string::npos);
    EXPECT_EQ(Fragment(0).find("The note."), std::string::npos);
    EXPECT_EQ(Fragment(1).find("LeafsmithPage"), std::string::npos);
}

// The fake reports one page more than kMaxPages, so the splitter refuses before MarkPageStarts is
// called; only Start, Open and Quit are logged.
TEST_F(SplitDocumentTest, TooManyPagesAreRefusedBeforeAnythingIsCut) {
    FakeFaults faults;
    faults.pageCount = kMaxPages + 1;
    try {
        Split({"a"}, faults);
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "The document has 10001 pages. Leafsmith makes sites of at most 10000 pages: "
                     "split the document into smaller ones.");
    }
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Start", "Open", "Quit"}));
}

// The stop is requested from inside ExportHtml. The splitter must interrupt the office once, quit
// it once and throw Stopped, with no fragment written.
TEST_F(SplitDocumentTest, AStopWhileTheOfficeWorksInterruptsIt) {
    StopToken stop;
    FakeFaults faults;
    faults.duringExport = [&stop] { stop.RequestStop(); };
    EXPECT_THROW(Split({"a", "b"}, faults, &stop), Stopped);
    EXPECT_EQ(log->interrupts, 1);
    EXPECT_EQ(log->quits, 1);
    EXPECT_FALSE(FileExists(dir.file("work/0.htm")));
}

// The office's own warnings come before the warning for the missing linked picture.
TEST_F(SplitDocumentTest, TheWordProcessorsWarningsReachTheResultBeforeThoseOfThePictures) {
    FakeFaults faults;
    faults.warnings = {"LibreOffice ran without its jail (bubblewrap (bwrap) is not installed): ..."};
    const SplitResult result = Split({"a", "link:missing.png"}, faults);
    ASSERT_EQ(result.warnings.size(), 2u) << testing::PrintToString(result.warnings);
    EXPECT_EQ(result.warnings[0], faults.warnings[0]);
    EXPECT_NE(result.warnings[1].find("missing.png"), std::string::npos) << result.warnings[1];
}

TEST_F(SplitDocumentTest, FailuresQuitTheWordProcessor) {
    // Braced FakeFaults sets failOn to the operation. The log is shared across the loop, so starts
    // and quits build up and the check compares their totals.
    for (const char* operation : {"Open", "MarkPageStarts", "ExportHtml"}) {
        SCOPED_TRACE(operation);
        EXPECT_THROW(Split({"a", "b"}, {operation}), Error);
        EXPECT_EQ(log->quits, log->starts);
    }
    // A failure in Start happens before any processor exists, so only the throw is checked.
    EXPECT_THROW(Split({"a"}, {"Start"}), Error);
}

} // namespace
