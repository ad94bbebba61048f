/*
 * These tests cover RelocateSupportFiles, which finds a fragment's supporting folder (N.files in
 * preference to N_files), moves each entry into images/ under the next running number plus the
 * entry's extension, rewrites the fragment's references, and deletes the folder. The counter is
 * passed by reference and grows once per entry, so numbers run on across fragments. Older files of
 * the same number in images/ are overwritten. Every rewritten line ends in CRLF, while a fragment
 * without a folder keeps its bytes. RewriteSourceReferences rewrites a single entry's references.
 */
#include "convert/Relocation.h"
#include "common/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace leafsmith;
using leafsmith::test::TempFolder;

namespace {

class RelocationTest : public ::testing::Test {
protected:
    // Writes the fragment as N.htm in the temporary folder, the name RelocateSupportFiles derives
    // the supporting folder from.
    void Fragment(int n, const std::string& html) { WriteWholeFile(Path(n), html); }
    // Each entry holds its own relative path as content, so a moved file shows where it came from.
    void Entry(const std::string& folder, const std::string& name) {
        CreateFolders(dir.file(folder));
        WriteWholeFile(dir.file(folder + "/" + name), folder + "/" + name);
    }
    [[nodiscard]] std::string Path(int n) const { return dir.file(std::to_string(n) + ".htm"); }
    [[nodiscard]] std::string Read(const std::string& name) const { return ReadWholeFile(dir.file(name)); }

    TempFolder dir;
    // Shared across calls within a test, so a second fragment continues from the first one's
    // numbers.
    int counter = 0;
};

// The order in which a folder's entries are read is not fixed, so both ways of numbering a.png and
// b.gif are accepted. The third entry gets 2 in either case.
TEST_F(RelocationTest, NumbersRunOnAcrossFragments) {
    Fragment(0, "<img src=\"0_files/a.png\">\n<img src=\"0_files/b.gif\">");
    Entry("0_files", "a.png");
    Entry("0_files", "b.gif");
    Fragment(1, "<img src=\"1_files/c.jpg\">");
    Entry("1_files", "c.jpg");
    RelocateSupportFiles(counter, Path(0), dir.path());
    EXPECT_EQ(counter, 2);
    RelocateSupportFiles(counter, Path(1), dir.path());
    EXPECT_EQ(counter, 3);

    const std::string first = Read("0.htm");
    const bool aFirst = first.find("images/0.png") != std::string::npos;
    EXPECT_EQ(first, aFirst ? "<img src=\"images/0.png\">\r\n<img src=\"images/1.gif\">\r\n"
                            : "<img src=\"images/1.png\">\r\n<img src=\"images/0.gif\">\r\n");
    EXPECT_EQ(Read(aFirst ? "images/0.png" : "images/1.png"), "0_files/a.png");
    EXPECT_EQ(Read("1.htm"), "<img src=\"images/2.jpg\">\r\n");
    EXPECT_EQ(Read("images/2.jpg"), "1_files/c.jpg");
    EXPECT_FALSE(FolderExists(dir.file("0_files")));
    EXPECT_FALSE(FolderExists(dir.file("1_files")));
}

// With no folder, the fragment keeps its lone LF and CR untouched, so the CRLF rewriting happens
// only when something is relocated.
TEST_F(RelocationTest, NoSupportingFolderLeavesTheFragmentAsItWas) {
    Fragment(0, "a\nb\r");
    RelocateSupportFiles(counter, Path(0), dir.path());
    EXPECT_EQ(Read("0.htm"), "a\nb\r");
    EXPECT_EQ(counter, 0);
}

// Only 0.files is used, taking number 0, while 0_files and its y.png are left where they are.
TEST_F(RelocationTest, DotFilesFolderWinsOverUnderscoreFiles) {
    Fragment(0, "<img src=\"0.files/x.png\">");
    Entry("0.files", "x.png");
    Entry("0_files", "y.png");
    RelocateSupportFiles(counter, Path(0), dir.path());
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(FolderExists(dir.file("0.files")));
    EXPECT_TRUE(FileExists(dir.file("0_files/y.png")));
}

TEST_F(RelocationTest, OnlyValuesNamingTheEntryAreRewritten) {
    Fragment(4, "<img src=\"4_files/1.gif\"><img src=\"4_files/11.gif\"><img SRC=\"4_files/1.gif\">\n"
                "<a href=\"4_files/1.gif\">x</a><img src='4_files/1.gif'> src=\"1.gif\"");
    Entry("4_files", "1.gif");
    // Starting at 7 gives the sole entry number 7. As the expectation shows, only src="..." in
    // lower case and double quotes is rewritten, whether its value is the full path or the bare
    // entry name. The 11.gif value, SRC, href and single quotes stay.
    counter = 7;
    RelocateSupportFiles(counter, Path(4), dir.path());
    EXPECT_EQ(Read("4.htm"),
              "<img src=\"images/7.gif\"><img src=\"4_files/11.gif\"><img SRC=\"4_files/1.gif\">\r\n"
              "<a href=\"4_files/1.gif\">x</a><img src='4_files/1.gif'> src=\"images/7.gif\"\r\n");
}

// An entry without an extension gets the bare number. images/0 and images/1 and their .jpg twins
// from an earlier build are overwritten, while images/9.png, whose number is not reached, keeps
// its content.
TEST_F(RelocationTest, EntriesWithoutExtensionAndOlderPicturesOfTheSameNumber) {
    Fragment(0, "<img src=\"0_files/image001.jpg\"><object src=\"0_files/filelist\">");
    Entry("0_files", "image001.jpg");
    Entry("0_files", "filelist");
    CreateFolders(dir.file("images"));
    WriteWholeFile(dir.file("images/0.jpg"), "earlier build");
    WriteWholeFile(dir.file("images/1.jpg"), "earlier build");
    WriteWholeFile(dir.file("images/0"), "earlier build");
    WriteWholeFile(dir.file("images/1"), "earlier build");
    WriteWholeFile(dir.file("images/9.png"), "untouched");
    RelocateSupportFiles(counter, Path(0), dir.path());
    const std::string html = Read("0.htm");
    const bool jpgFirst = html.find("images/0.jpg") != std::string::npos;
    EXPECT_EQ(Read(jpgFirst ? "images/0.jpg" : "images/1.jpg"), "0_files/image001.jpg");
    EXPECT_EQ(Read(jpgFirst ? "images/1" : "images/0"), "0_files/filelist");
    EXPECT_EQ(Read("images/9.png"), "untouched");
}

// The entry is matched by its file name part alone, and the absolute target is written relative to
// the fragment's folder as images/4.jpg. The value "x" does not match and stays.
TEST_F(RelocationTest, SingleEntryRewriteMatchesTheFileNamePart) {
    Fragment(0, "<img src=\"0_files/image001.jpg\"><img src=\"x\">");
    RewriteSourceReferences(Path(0), "image001.jpg", dir.file("images/4.jpg"));
    EXPECT_EQ(Read("0.htm"), "<img src=\"images/4.jpg\"><img src=\"x\">\r\n");
}

} // namespace
