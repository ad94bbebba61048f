// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectFile.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"
#include "project/ColorText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace leafsmith;
using leafsmith::test::TempFolder;

namespace {

const std::string M = "\x90";

// The 19 lines of a project at its start values.
std::vector<std::string> DefaultLines() {
    return {"Leafsmith project version 2.0",
            "255",
            "",
            "",
            "",
            "",
            "",
            "",
            "clWhite",
            "",
            "",
            "",
            "clWhite",
            "clWhite",
            "clBlue",
            "$00424242",
            "clBlack",
            "",
            "page"};
}

std::string ErrorOf(const std::string& path, ProjectSettings& settings) {
    try {
        (void)LoadProject(path, settings);
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace

TEST(ProjectFile, StartValuesAreWrittenAsTheNineteenLines) {
    TempFolder dir;
    SaveProject(ProjectSettings(), dir.file("p.lfp"));
    EXPECT_EQ(ReadWholeFile(dir.file("p.lfp")), JoinLines(DefaultLines()));
}

TEST(ProjectFile, EveryValueRoundTrips) {
    TempFolder dir;
    ProjectSettings s;
    s.TemplateIndex = 2;
    s.Title = "Title \xC3\xA9t\xC3\xA9 \"quoted\"";
    s.MetaKeywords = "alpha\r\nbeta\r\n";
    s.MetaDescription = "line \xC4\x90\r\n\xE4\xB8\x90\r\nend"; // characters holding byte 144
    s.HeaderImagePath = "/h/head.png";
    s.FooterImagePath = "/f/foot.png";
    s.BackgroundImagePath = "/b/back.gif";
    s.PageBackColor = 0x00123456;
    s.DocumentPath = "/d/doc.docx";
    s.AdClientId = "123";
    s.AdChannel = "chan";
    s.AdBorderColor = 0x00010203;
    s.AdBackColor = 0x00FF00FF;
    s.AdLinkColor = 0xFF000005;
    s.AdUrlColor = 0x1FFFFFFF;
    s.AdTextColor = 0x20000000;
    s.OutputFolder = "/out";
    s.MainKeyword = "my page";
    s.AdBorderColorHex = ColorToHex(s.AdBorderColor);
    s.AdBackColorHex = ColorToHex(s.AdBackColor);
    s.AdLinkColorHex = ColorToHex(s.AdLinkColor);
    s.AdUrlColorHex = ColorToHex(s.AdUrlColor);
    s.AdTextColorHex = ColorToHex(s.AdTextColor);
    SaveProject(s, dir.file("p.lfp"));

    ProjectSettings loaded;
    ASSERT_TRUE(LoadProject(dir.file("p.lfp"), loaded));
    EXPECT_EQ(loaded, s);
    const auto lines = SplitLines(ReadWholeFile(dir.file("p.lfp")));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[3], "alpha" + M + M + "beta" + M + M);
    EXPECT_EQ(lines[14], "clWindow");
}

TEST(ProjectFile, LoneLineBreaksInMemosAreKeptAsLineBreaks) {
    TempFolder dir;
    ProjectSettings s;
    s.MetaKeywords = "a\nb\rc";
    SaveProject(s, dir.file("p.lfp"));
    ProjectSettings loaded;
    ASSERT_TRUE(LoadProject(dir.file("p.lfp"), loaded));
    EXPECT_EQ(loaded.MetaKeywords, "a\r\nb\r\nc");
}

TEST(LineBreakMarkers, PairsDoNotOverlap) {
    EXPECT_EQ(EncodeLineBreaks("a\r\nb"), "a" + M + M + "b");
    EXPECT_EQ(EncodeLineBreaks("\r\r\n\n"), "\r" + M + M + "\n");
    EXPECT_EQ(DecodeLineBreaks(M + M + M), "\r\n" + M);
    EXPECT_EQ(DecodeLineBreaks(M + M + M + M), "\r\n\r\n");
    // Byte 144 inside a UTF-8 character is part of the character, not a marker.
    EXPECT_EQ(DecodeLineBreaks("\xC4\x90" + M + M), "\xC4\x90\r\n");
    EXPECT_EQ(DecodeLineBreaks("\xF0\x90\x90\x80"), "\xF0\x90\x90\x80");
}

TEST(ColorText, NamesAndNumbers) {
    const struct {
        std::string text;
        ColorValue value;
    } reads[] = {
        {"clWhite", 0x00FFFFFF},    {"CLWHITE", 0x00FFFFFF},   {"$00FFFFFF", 0x00FFFFFF},
        {"16777215", 0x00FFFFFF},   {"$FFFFFF", 0x00FFFFFF},   {"clMedGray", 0x00A4A0A0},
        {"clHotLight", 0xFF00001A}, {"clMenuBar", 0xFF00001E}, {"clNone", 0x1FFFFFFF},
        {"cldefault", 0x20000000},  {"$FF00000F", 0xFF00000F}, {"-1", 0xFFFFFFFF},
    };
    for (const auto& r : reads)
        EXPECT_EQ(TextToColor(r.text), r.value) << r.text;
    EXPECT_EQ(ColorToText(0x00424242), "$00424242");
    EXPECT_EQ(ColorToText(0x00FF0000), "clBlue");
    EXPECT_EQ(ColorToText(0xFF000019), "$FF000019"); // system colour 25 has no name
}

TEST(ColorText, NumberSyntax) {
    const struct {
        std::string text;
        std::int32_t value;
    } good[] = {
        {"0", 0},
        {"  42", 42},
        {"+7", 7},
        {"-1", -1},
        {"$2", 2},
        {"x1F", 31},
        {"X1f", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$000000001", 1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& g : good)
        EXPECT_EQ(ParseInteger(g.text), g.value) << g.text;
    for (const std::string bad : {"", " ", "1 ", "clWhite ", "$", "0x", "$123456789", "2147483648",
                                  "-2147483649", "12a", "--1", "$G", "1.0"}) {
        try {
            (void)ParseInteger(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), "'" + bad + "' is not a valid integer value");
        }
    }
}

TEST(LoadProject, VersionLineIgnoresCaseOnly) {
    TempFolder dir;
    auto lines = DefaultLines();
    lines[1] = "1";
    for (const std::string first : {"LEAFSMITH PROJECT VERSION 2.0", "leafsmith project version 2.0"}) {
        lines[0] = first;
        WriteWholeFile(dir.file("p.lfp"), JoinLines(lines));
        ProjectSettings s;
        EXPECT_TRUE(LoadProject(dir.file("p.lfp"), s)) << first;
        EXPECT_EQ(s.TemplateIndex, 1);
    }
    for (const std::string first : {"Leafsmith project version 2.0 ", " Leafsmith project version 2.0", ""}) {
        lines[0] = first;
        WriteWholeFile(dir.file("p.lfp"), JoinLines(lines));
        ProjectSettings s;
        EXPECT_FALSE(LoadProject(dir.file("p.lfp"), s)) << "'" << first << "'";
        EXPECT_EQ(s, ProjectSettings());
    }
}

TEST(LoadProject, TemplateLineSelectsOnlyZeroToTwo) {
    TempFolder dir;
    const struct {
        std::string line;
        int expected;
    } cases[] = {{"255", 1}, {"-1", 1}, {"3", 1}, {"$2", 2}, {"0", 0}};
    for (const auto& c : cases) {
        auto lines = DefaultLines();
        lines[1] = c.line;
        WriteWholeFile(dir.file("p.lfp"), JoinLines(lines));
        ProjectSettings s;
        s.TemplateIndex = 1;
        ASSERT_TRUE(LoadProject(dir.file("p.lfp"), s));
        EXPECT_EQ(s.TemplateIndex, c.expected) << c.line;
    }
}

TEST(LoadProject, HexTextsFollowOnlyChangedColours) {
    TempFolder dir;
    auto lines = DefaultLines();
    lines[14] = "clBlue"; // the colour already held: a typed hex text stays
    lines[15] = "clRed";
    WriteWholeFile(dir.file("p.lfp"), JoinLines(lines));
    ProjectSettings s;
    s.AdLinkColorHex = "abc";
    s.AdUrlColorHex = "xyz";
    ASSERT_TRUE(LoadProject(dir.file("p.lfp"), s));
    EXPECT_EQ(s.AdLinkColorHex, "abc");
    EXPECT_EQ(s.AdUrlColorHex, "FF0000");
}

TEST(LoadProject, ErrorsLeaveEverythingUnchanged) {
    TempFolder dir;
    auto shortFile = DefaultLines();
    shortFile.resize(11);
    auto badTemplate = DefaultLines();
    badTemplate[1] = "two";
    auto emptyColour = DefaultLines();
    emptyColour[8] = "";
    auto badAdColour = DefaultLines();
    badAdColour[16] = "clWhite ";
    const struct {
        std::string name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"empty", "", "List index out of bounds (0)"},
        {"nul first", std::string("\0Leafsmith", 10), "List index out of bounds (0)"},
        {"version only", "Leafsmith project version 2.0\r\n", "List index out of bounds (1)"},
        {"eleven lines", JoinLines(shortFile), "List index out of bounds (11)"},
        {"bad template", JoinLines(badTemplate), "'two' is not a valid integer value"},
        {"empty colour", JoinLines(emptyColour), "'' is not a valid integer value"},
        {"bad ad colour", JoinLines(badAdColour), "'clWhite ' is not a valid integer value"},
    };
    ProjectSettings before;
    before.Title = "kept";
    before.TemplateIndex = 1;
    for (const auto& c : cases) {
        WriteWholeFile(dir.file("p.lfp"), c.bytes);
        ProjectSettings s = before;
        EXPECT_EQ(ErrorOf(dir.file("p.lfp"), s), c.message) << c.name;
        EXPECT_EQ(s, before) << c.name;
    }
    ProjectSettings s;
    const std::string missing = dir.file("missing.lfp");
    EXPECT_EQ(ErrorOf(missing, s), "Cannot open file \"" + missing + "\". No such file or directory");
}

TEST(LoadProject, OneLineBreakIsAWrongVersionLine) {
    TempFolder dir;
    WriteWholeFile(dir.file("p.lfp"), "\r\n");
    ProjectSettings s;
    EXPECT_FALSE(LoadProject(dir.file("p.lfp"), s));
}

// The site address is a 20th line, written only when set, so that a project without one keeps the 19
// lines that older readers know; lines after the 20th are ignored.
TEST(ProjectFile, TheSiteAddressIsAnOptionalTwentiethLine) {
    TempFolder dir;
    const std::string address = "https://example.org/herbs/";
    ProjectSettings s;
    s.SiteAddress = address;
    SaveProject(s, dir.file("p.lfp"));
    std::vector<std::string> withAddress = DefaultLines();
    withAddress.push_back(address);
    EXPECT_EQ(ReadWholeFile(dir.file("p.lfp")), JoinLines(withAddress));

    const struct {
        std::string name;
        std::vector<std::string> lines;
        std::string address; // what loading it gives, into settings that held another address
    } cases[] = {
        {"19 lines", DefaultLines(), ""},
        {"20 lines", withAddress, address},
        {"21 lines",
         [&] {
             auto lines = withAddress;
             lines.emplace_back("extra");
             return lines;
         }(),
         address},
    };
    for (const auto& c : cases) {
        WriteWholeFile(dir.file("p.lfp"), JoinLines(c.lines));
        ProjectSettings loaded;
        loaded.SiteAddress = "https://other.example/";
        ASSERT_TRUE(LoadProject(dir.file("p.lfp"), loaded)) << c.name;
        EXPECT_EQ(loaded.SiteAddress, c.address) << c.name;
        EXPECT_EQ(loaded.MainKeyword, "page") << c.name;
    }
    ProjectSettings other = s;
    other.SiteAddress.clear();
    EXPECT_NE(other, s) << "the address is a value of the project";
}

TEST(LoadProject, FileOfTheOlderProgramIsReadAsWindows1252) {
    TempFolder dir;
    auto lines = DefaultLines();
    lines[2] = "Caf\xE9 \x80"; // é and the euro sign in Windows-1252
    lines[3] = "alpha" + M + M +
               "b\xEA"
               "ta"; // markers around a Windows-1252 letter
    WriteWholeFile(dir.file("p.lfp"), JoinLines(lines));
    ProjectSettings s;
    ASSERT_TRUE(LoadProject(dir.file("p.lfp"), s));
    EXPECT_EQ(s.Title, "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(s.MetaKeywords, "alpha\r\nb\xC3\xAAta");
}

TEST(SaveProject, FailedWriteKeepsThePreviousFile) {
    TempFolder dir;
    SaveProject(ProjectSettings(), dir.file("p.lfp"));
    const std::string before = ReadWholeFile(dir.file("p.lfp"));
    // A folder in the temporary file's place makes the write fail (also for root).
    ASSERT_TRUE(CreateFolders(dir.file("p.lfp.~new")));
    ProjectSettings changed;
    changed.Title = "new";
    EXPECT_THROW(SaveProject(changed, dir.file("p.lfp")), Error);
    EXPECT_EQ(ReadWholeFile(dir.file("p.lfp")), before);
}

TEST(SaveProject, UncreatableFileReportsThePath) {
    TempFolder dir;
    const std::string path = dir.file("no/such/folder/p.lfp");
    try {
        SaveProject(ProjectSettings(), path);
        FAIL() << "saved into a missing folder";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" + path + "\". No such file or directory");
    }
}

TEST(ResolveProjectPaths, RelativePathsFollowTheProjectFile) {
    ProjectSettings s;
    s.DocumentPath = "doc.odt";
    s.OutputFolder = "site/";
    s.HeaderImagePath = "../pictures/head.png";
    s.FooterImagePath = "/abs/foot.png";
    s.BackgroundImagePath = "";
    ResolveProjectPaths(s, "/projects/demo/demo.lfp");
    EXPECT_EQ(s.DocumentPath, "/projects/demo/doc.odt");
    EXPECT_EQ(s.OutputFolder, "/projects/demo/site");
    EXPECT_EQ(s.HeaderImagePath, "/projects/pictures/head.png");
    EXPECT_EQ(s.FooterImagePath, "/abs/foot.png");
    EXPECT_EQ(s.BackgroundImagePath, "");
}
