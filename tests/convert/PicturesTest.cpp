// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Pictures.h"

#include "common/Files.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

// The extension follows the bytes, never a name. Text, XML whose root is not svg, empty input and
// a bare four-byte start all yield "". The svg case shows that leading blanks before the XML
// declaration are accepted.
TEST(PictureExtension, ToldByContent) {
    const struct {
        std::string bytes;
        const char* extension;
    } cases[] = {
        {TinyPng(), ".png"},
        {"\xFF\xD8\xFF\xE0rest", ".jpg"},
        {"GIF89a....", ".gif"},
        {"BM" + std::string(40, '\0'), ".bmp"},
        {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), ".webp"},
        {std::string("II*\0", 4) + "xxxx", ".tif"},
        {"  <?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>", ".svg"},
        {"root:x:0:0:root:/root:/bin/bash\n", ""},
        {"<?xml version=\"1.0\"?><html/>", ""},
        {"", ""},
        {"\x89PNG", ""},
    };
    // Streaming the bytes names the failing case in the message, since the cases carry no names of
    // their own.
    for (const auto& c : cases)
        EXPECT_EQ(PictureExtension(c.bytes), c.extension) << c.bytes;
}

// A minimal drawing with the SVG namespace, so doc/drawing.svg counts as a picture and is
// relocated as .svg.
const char* const kDrawing = "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle r=\"1\"/></svg>";

// The layout of a build: the word processor opened a copy in the work folder and exported beside it;
// the user's document lies in doc/, and outside/ is somewhere else of the user's.
class PictureRelocatorTest : public ::testing::Test {
protected:
    // Lays out one picture the export wrote, a linked gif and an svg under doc, a non-picture file
    // in doc, and a png under outside/, which lies beyond the document's folder.
    PictureRelocatorTest() {
        CreateFolders(dir.file("work/export"));
        CreateFolders(dir.file("doc/pics"));
        CreateFolders(dir.file("outside"));
        WriteWholeFile(dir.file("work/export/exp_html_1.png"), TinyPng());
        WriteWholeFile(dir.file("doc/pics/linked.gif"), "GIF89a linked");
        WriteWholeFile(dir.file("doc/secret.txt"), "password=1");
        WriteWholeFile(dir.file("doc/drawing.svg"), kDrawing);
        WriteWholeFile(dir.file("outside/private.png"), TinyPng());
    }
    TempFolder dir;
    // The four folders follow the layout described above: the export's folder, the folder of the
    // opened copy, the user's document folder, and the images folder the pictures are published
    // to.
    PictureRelocator pictures{
        {dir.file("work/export"), dir.file("work"), dir.file("doc"), dir.file("images")}};
};

// Numbers are given in order of first use and reused for every spelling of the same file. Eight
// calls name only three files, so the count is 3.
TEST_F(PictureRelocatorTest, NumbersEachPictureOnceInOrderOfFirstUse) {
    EXPECT_EQ(pictures.Relocate("exp_html_1.png"), "images/0.png");
    // As the office writes a link of the document, relative to the export.
    EXPECT_EQ(pictures.Relocate("../../doc/pics/linked.gif"), "images/1.gif");
    EXPECT_EQ(pictures.Relocate("exp_html_1.png"), "images/0.png");
    // %2E is the percent-encoded dot, so this decodes to the same linked.gif and keeps number 1.
    EXPECT_EQ(pictures.Relocate("../../doc/pics/linked%2Egif"), "images/1.gif");
    // A file URL and a plain absolute path to the same file also resolve to number 1, so the key
    // is the resolved file and not the text of the reference.
    EXPECT_EQ(pictures.Relocate("file://" + dir.file("doc/pics/linked.gif")), "images/1.gif");
    EXPECT_EQ(pictures.Relocate(dir.file("doc/pics/linked.gif")), "images/1.gif");
    // A link the document wrote relative to itself, which the office resolved beside the opened copy.
    EXPECT_EQ(pictures.Relocate("../pics/linked.gif"), "images/1.gif");
    EXPECT_EQ(pictures.Relocate("../../doc/drawing.svg"), "images/2.svg");
    // The export's picture is moved under its new number, while a picture of the user's is copied,
    // so the user's folder is left as it was.
    EXPECT_EQ(ReadWholeFile(dir.file("images/0.png")), TinyPng());
    EXPECT_FALSE(FileExists(dir.file("work/export/exp_html_1.png"))) << "the export's own picture is moved";
    EXPECT_TRUE(FileExists(dir.file("doc/pics/linked.gif"))) << "the user's picture is only copied";
    EXPECT_EQ(pictures.Count(), 3);
    EXPECT_TRUE(pictures.Warnings().empty());
}

// Nothing outside the document's folder is read, links resolved; inside it, only real pictures. A
// warning names the picture as the document wrote it, or by its absolute path.
TEST_F(PictureRelocatorTest, NothingButRealPicturesOfTheDocumentsFolderIsRead) {
    // Both links lie inside doc, but one points to a file and one to a folder outside it. Links
    // are resolved before the folder test, so both count as outside.
    ASSERT_EQ(::symlink(dir.file("outside/private.png").c_str(), dir.file("doc/escape.png").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("outside").c_str(), dir.file("doc/folder-link").c_str()), 0);
    // A FIFO with a picture's name is not a regular file, so it is refused as not a picture.
    ASSERT_EQ(::mkfifo(dir.file("doc/pipe.png").c_str(), 0600), 0);
    // The SafeSvg tests refuse an svg root without the SVG namespace, so this file is refused
    // although its name ends in .svg.
    WriteWholeFile(dir.file("doc/hunter2.svg"), "<!-- my password is hunter2 --><svg/>");
    const std::string outside = "it is outside the document's folder.";
    const struct {
        std::string value; // as the export writes it
        std::string shown;
        std::string why;
    } cases[] = {
        {"../../doc/secret.txt", "secret.txt", "it is not a picture file."},
        {"../../doc/hunter2.svg", "hunter2.svg", "it is not a picture file."},
        {"../../doc/pipe.png", "pipe.png", "it is not a picture file."},
        {"../../doc/missing.png", "missing.png", "there is no such file."},
        {"../missing.png", "missing.png", "there is no such file."}, // the same file, reported once
        {"../../outside/private.png", dir.file("outside/private.png"), outside},
        {"../../doc/../outside/private.png", dir.file("outside/private.png"), outside},
        {"../../doc/escape.png", "escape.png", outside},
        {"../../doc/folder-link/private.png", "folder-link/private.png", outside},
        {"/etc/passwd", "/etc/passwd", outside},
        {"file:///etc/hostname", "/etc/hostname", outside},
        {"/dev/zero", "/dev/zero", outside},
        {"/proc/self/environ", "/proc/self/environ", outside},
    };
    // A warning is expected once per file, so references that resolve to the same missing file add
    // only one line.
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Every skipped reference comes back unchanged, so the page keeps the link as written.
        EXPECT_EQ(pictures.Relocate(c.value), c.value);
        const std::string warning = "Skipped the picture \"" + c.shown + "\": " + c.why;
        if (std::find(expected.begin(), expected.end(), warning) == expected.end())
            expected.push_back(warning);
    }
    EXPECT_EQ(pictures.Count(), 0);
    // Nothing was relocated, so the images folder is never created.
    EXPECT_FALSE(FolderExists(dir.file("images")));
    EXPECT_EQ(pictures.Warnings(), expected);
}

// Web URLs, data URIs, fragment links and the empty value are neither resolved nor warned about.
TEST_F(PictureRelocatorTest, WebAndInlineReferencesStayWithoutAWord) {
    for (const std::string value :
         {"http://example.org/a.png", "https://x/y.gif", "data:image/png;base64,AAAA", "#anchor", ""})
        EXPECT_EQ(pictures.Relocate(value), value);
    EXPECT_TRUE(pictures.Warnings().empty());
}

// Opening a FIFO for reading blocks until a writer appears, so this test finishes only if the
// relocator refuses the FIFO without opening it that way.
TEST_F(PictureRelocatorTest, AFifoNamedByADocumentDoesNotHangTheBuild) {
    ASSERT_EQ(::mkfifo(dir.file("doc/pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(pictures.Relocate("../../doc/pipe.png"), "../../doc/pipe.png");
    EXPECT_EQ(pictures.Warnings().size(), 1u);
}

// A web server reads the published pictures: they get the user's normal mode, not their source's.
TEST_F(PictureRelocatorTest, PublishedPicturesGetTheUsersNormalMode) {
    // The sources are made private, mode 0600. With umask 022, a new file's mode is 0666 & ~022 =
    // 0644, which is what both published copies must show.
    ASSERT_EQ(::chmod(dir.file("work/export/exp_html_1.png").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(dir.file("doc/pics/linked.gif").c_str(), 0600), 0);
    const mode_t mask = ::umask(022);
    EXPECT_EQ(pictures.Relocate("exp_html_1.png"), "images/0.png");
    EXPECT_EQ(pictures.Relocate("../../doc/pics/linked.gif"), "images/1.gif");
    ::umask(mask);
    for (const char* name : {"images/0.png", "images/1.gif"}) {
        // Only the permission bits are compared, so the file-type bits that stat reports do not
        // matter.
        struct stat info {};
        ASSERT_EQ(::stat(dir.file(name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644u) << name;
    }
}

} // namespace
