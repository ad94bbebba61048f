// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Text.h"
#include "common/Color.h"
#include "common/Error.h"

#include <gtest/gtest.h>

using namespace leafsmith;
using Lines = std::vector<std::string>;

// A tab is not blank, so only the space character, and the empty string, pass.
TEST(IsBlank, OnlyCharacter32CountsAsBlank) {
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("   "));
    EXPECT_FALSE(IsBlank(" a "));
    EXPECT_FALSE(IsBlank("\t"));
}

// CR, LF and CRLF each end one line, so "\n\r\n" gives an empty middle line. A final line end adds
// no empty last line. A NUL ends the text, so "a\nb\0c\nd" gives only a and b.
TEST(SplitLines, EveryLineEndAndNul) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\r\r", {"", ""}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {std::string("\0abc", 4), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << "text: " << c.text;
        // Normalising line ends must give the same text as splitting into lines and joining them
        // again.
        EXPECT_EQ(NormaliseLineEnds(c.text), JoinLines(c.lines)) << "text: " << c.text;
    }
}

TEST(PathParts, FileNameAndExtension) {
    EXPECT_EQ(FileNamePart("/a/b/c.gif"), "c.gif");
    EXPECT_EQ(FileNamePart("c.gif"), "c.gif");
    EXPECT_EQ(FileNamePart("/a/b/"), "");
    EXPECT_EQ(ExtensionOf("/a.b/c"), "");
    EXPECT_EQ(ExtensionOf("/a/c.tar.gz"), ".gz");
    // A dot in a folder name is ignored. A trailing dot gives "." as the extension.
    EXPECT_EQ(ExtensionOf("/a/c."), ".");
}

TEST(ColorToHex, RedGreenBlueTopByteDropped) {
    EXPECT_EQ(ColorToHex(0x00FF0000), "0000FF");
    EXPECT_EQ(ColorToHex(MakeColor(0x12, 0x34, 0x56)), "123456");
    // The top byte is dropped and the low byte is written first: 0x00FF0000 gives "0000FF", and
    // 0xFF00000F gives "0F0000".
    EXPECT_EQ(ColorToHex(0xFF00000F), "0F0000");
    EXPECT_EQ(ColorToHex(0), "000000");
}

// A period is added after "device" but not after ")", "!" or "."; the empty message stays empty.
TEST(MessageForDisplay, PeriodOnlyAfterCharactersSortingAfterIt) {
    EXPECT_EQ(MessageForDisplay("Cannot write file \"a.htm\". No space left on device"),
              "Cannot write file \"a.htm\". No space left on device.");
    EXPECT_EQ(MessageForDisplay("List index out of bounds (3)"), "List index out of bounds (3)");
    EXPECT_EQ(MessageForDisplay("Done."), "Done.");
    EXPECT_EQ(MessageForDisplay("Really!"), "Really!");
    EXPECT_EQ(MessageForDisplay(""), "");
}
