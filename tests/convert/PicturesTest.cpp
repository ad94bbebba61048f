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
    for (const auto& c : cases)
        EXPECT_EQ(PictureExtension(c.bytes), c.extension) << c.bytes;
}

class PictureRelocatorTest : public ::testing::Test {
protected:
    PictureRelocatorTest() {
        CreateFolders(dir.file("export"));
        CreateFolders(dir.file("doc/pics"));
        WriteWholeFile(dir.file("export/exp_html_1.png"), TinyPng());
        WriteWholeFile(dir.file("doc/pics/linked.gif"), "GIF89a linked");
        WriteWholeFile(dir.file("doc/secret.txt"), "password=1");
    }
    TempFolder dir;
    PictureRelocator pictures{dir.file("export"), dir.file("doc"), dir.file("images")};
};

TEST_F(PictureRelocatorTest, NumbersEachPictureOnceInOrderOfFirstUse) {
    EXPECT_EQ(pictures.Relocate("exp_html_1.png"), "images/0.png");
    EXPECT_EQ(pictures.Relocate("pics/linked.gif"), "images/1.gif");
    EXPECT_EQ(pictures.Relocate("exp_html_1.png"), "images/0.png");
    EXPECT_EQ(pictures.Relocate("pics/linked%2Egif"), "images/1.gif");
    EXPECT_EQ(pictures.Relocate("file://" + dir.file("doc/pics/linked.gif")), "images/1.gif");
    EXPECT_EQ(pictures.Relocate("../doc/pics/linked.gif"), "images/1.gif") << "as the office links it";
    EXPECT_EQ(ReadWholeFile(dir.file("images/0.png")), TinyPng());
    EXPECT_FALSE(FileExists(dir.file("export/exp_html_1.png"))) << "the export's own picture is moved";
    EXPECT_TRUE(FileExists(dir.file("doc/pics/linked.gif"))) << "the user's picture is only copied";
    EXPECT_EQ(pictures.Count(), 2);
    EXPECT_TRUE(pictures.Warnings().empty());
}

TEST_F(PictureRelocatorTest, NothingButRealPicturesIsRead) {
    const std::string hostile[] = {"secret.txt",        "/etc/passwd", "file:///etc/hostname", "missing.png",
                                   "../doc/secret.txt", "/dev/zero",   "/proc/self/environ"};
    for (const std::string& value : hostile)
        EXPECT_EQ(pictures.Relocate(value), value);
    EXPECT_EQ(pictures.Count(), 0);
    EXPECT_FALSE(FolderExists(dir.file("images")));
    ASSERT_EQ(pictures.Warnings().size(), std::size(hostile));
    EXPECT_EQ(pictures.Warnings()[0], "Skipped the picture \"secret.txt\": it is not a picture file.");
    EXPECT_EQ(pictures.Warnings()[3], "Skipped the picture \"missing.png\": there is no such file.");
}

TEST_F(PictureRelocatorTest, WebAndInlineReferencesStayWithoutAWord) {
    for (const std::string value :
         {"http://example.org/a.png", "https://x/y.gif", "data:image/png;base64,AAAA", "#anchor", ""})
        EXPECT_EQ(pictures.Relocate(value), value);
    EXPECT_TRUE(pictures.Warnings().empty());
}

TEST_F(PictureRelocatorTest, AFifoNamedByADocumentDoesNotHangTheBuild) {
    ASSERT_EQ(::mkfifo(dir.file("doc/pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(pictures.Relocate("pipe.png"), "pipe.png");
    EXPECT_EQ(pictures.Warnings().size(), 1u);
}

} // namespace
