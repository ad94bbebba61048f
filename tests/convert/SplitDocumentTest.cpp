/*
 * These tests drive SplitDocument through a fake word processor whose shared log records each call
 * and each quit, and whose faults make a chosen call fail. A document of N pages yields fragments
 * 0.htm to N-1.htm, with their pictures moved to images/ and progress reported once per page as
 * (done, total). The word processor is quit exactly once after any start that succeeds, and
 * failures surface as Error. Documents over kMaxPages are refused with no fragments left behind,
 * whether or not a page count is reported.
 */
#include "convert/SplitDocument.h"
#include "common/Error.h"
#include "common/Files.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

class SplitDocumentTest : public ::testing::Test {
protected:
    // Writes the fake document from its page texts as ~tmp.txt in the test folder and returns its
    // path.
    std::string Document(const std::vector<std::string>& pages) {
        WriteWholeFile(dir.file("~tmp.txt"), FakeDocumentText(pages));
        return dir.file("~tmp.txt");
    }
    // Collects every progress report so tests can compare the whole sequence, and returns the
    // number of fragments written.
    int Split(const std::string& document, FakeFaults faults = {}) {
        return SplitDocument(MakeFakeFactory(log, std::move(faults)), document, dir.path(), dir.path(),
                             [&](int done, int total) { progress.emplace_back(done, total); });
    }

    TempFolder dir;
    // Shared so that the factory and the test see one log. Resetting it in place keeps the
    // factory's pointer valid.
    std::shared_ptr<FakeLog> log = std::make_shared<FakeLog>();
    std::vector<std::pair<int, int>> progress;
};

TEST_F(SplitDocumentTest, OneFragmentPerPageWithPicturesRelocated) {
    const std::string document = Document({"one\npicture:a.png", "two", "three\npicture:b.gif"});
    const std::string before = ReadWholeFile(document);
    // The "picture:" line of a page ends up as an img pointing into images/, numbered across
    // pages, so the third page's gif gets 1.
    EXPECT_EQ(Split(document), 3);
    EXPECT_EQ(ReadWholeFile(dir.file("0.htm")),
              "<html>\r\n<body>\r\n<p>one</p>\r\n<img src=\"images/0.png\">\r\n</body>\r\n</html>\r\n");
    EXPECT_NE(ReadWholeFile(dir.file("1.htm")).find("<p>two</p>"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir.file("2.htm")).find("<img src=\"images/1.gif\">"), std::string::npos);
    EXPECT_TRUE(FileExists(dir.file("images/1.gif")));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(log->quits, 1);
    // The source document must come out byte for byte unchanged, so the splitting works on a copy
    // in the word processor.
    EXPECT_EQ(ReadWholeFile(document), before);
}

TEST_F(SplitDocumentTest, OnePageDocumentIsCopiedWhole) {
    EXPECT_EQ(Split(Document({"only"})), 1);
    // Even a single page goes through the full sequence of moving to the next page, cutting to the
    // start, selecting and copying the whole story, and pasting into a new document before saving
    // it.
    const std::vector<std::string> expected = {"Start",        "Open",
                                               "GoToNextPage", "ExtendSelectionToStart",
                                               "Cut",          "SelectWholeStory",
                                               "Copy",         "AddDocument",
                                               "Paste",        "SaveAsHtml",
                                               "CloseWindow",  "Quit"};
    EXPECT_EQ(log->calls, expected);
}

TEST_F(SplitDocumentTest, FragmentNamesHaveNoLeadingZeros) {
    EXPECT_EQ(Split(Document(std::vector<std::string>(11, "p"))), 11);
    EXPECT_TRUE(FileExists(dir.file("10.htm")));
    EXPECT_TRUE(FileExists(dir.file("9.htm")));
}

TEST_F(SplitDocumentTest, EveryFailureQuitsAndPassesOn) {
    const std::string document = Document({"a", "b", "c"});
    // As the later-page test shows, the number chooses which call of that operation fails, so each
    // operation here fails on its first call.
    for (const std::string operation :
         {"Open", "GoToNextPage", "ExtendSelectionToStart", "Cut", "SelectWholeStory", "Copy", "AddDocument",
          "Paste", "SaveAsHtml", "CloseWindow"}) {
        *log = FakeLog();
        EXPECT_THROW(Split(document, {operation, 1}), Error) << operation;
        EXPECT_EQ(log->quits, 1) << operation;
        EXPECT_EQ(log->calls.back(), "Quit") << operation;
    }
}

TEST_F(SplitDocumentTest, FailureOnALaterPageKeepsEarlierFragments) {
    EXPECT_THROW(Split(Document({"a", "b", "c"}), {"SaveAsHtml", 2}), Error);
    EXPECT_TRUE(FileExists(dir.file("0.htm")));
    EXPECT_FALSE(FileExists(dir.file("1.htm")));
    EXPECT_EQ(log->quits, 1);
}

TEST_F(SplitDocumentTest, StartFailureWritesNothing) {
    // A failed start leaves nothing to close, so no quit is logged.
    EXPECT_THROW(Split(Document({"a"}), {"Start", 1}), Error);
    EXPECT_EQ(log->quits, 0);
    EXPECT_FALSE(FileExists(dir.file("0.htm")));
}

TEST_F(SplitDocumentTest, TooManyPagesIsRefusedBeforeAnythingIsWritten) {
    try {
        // The refusal comes before any page is saved, yet the word processor is still quit once.
        Split(Document(std::vector<std::string>(kMaxPages + 1, "")));
        FAIL() << "accepted";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("at most 10000 pages"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(FileExists(dir.file("0.htm")));
    EXPECT_EQ(log->quits, 1);
}

// Without a reported page count, the cap is enforced while the split runs: exactly kMaxPages pages
// succeed and end at 9999.htm. One more is refused, and no fragment is left in the folder
// afterwards, not even those the previous call wrote.
TEST_F(SplitDocumentTest, CapHoldsWhenThePageCountIsUnknown) {
    FakeFaults faults;
    faults.reportPageCount = false;
    EXPECT_EQ(Split(Document(std::vector<std::string>(kMaxPages, "")), faults), kMaxPages);
    EXPECT_TRUE(FileExists(dir.file("9999.htm")));

    EXPECT_THROW(Split(Document(std::vector<std::string>(kMaxPages + 1, "")), faults), Error);
    EXPECT_FALSE(FileExists(dir.file("0.htm")));
    EXPECT_FALSE(FileExists(dir.file("9999.htm")));
}

} // namespace
