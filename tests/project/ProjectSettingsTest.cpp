// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectSettings.h"
#include "common/Files.h"
#include "common/Text.h"
#include "project/ProjectFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace leafsmith;
using leafsmith::test::TempFolder;

TEST(PageNames, StemAndFileName) {
    const struct {
        std::string keyword;
        int page;
        std::string name;
    } cases[] = {
        {"page", 0, "index.htm"},
        {"my page", 0, "index.htm"},
        {"page", 12, "page12.htm"},
        {"my page", 1, "my-page1.htm"},
        {" page ", 2, "-page-2.htm"},
        {"  ", 3, "--3.htm"},
        {"", 1, "1.htm"},
        {"Page\tX", 4, "Page\tX4.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageFileName(c.keyword, c.page), c.name) << "keyword '" << c.keyword << "' page " << c.page;
    EXPECT_EQ(PageStem(""), "");
}

TEST(SetTemplateIndex, OnlyZeroToTwoSelect) {
    ProjectSettings s;
    EXPECT_EQ(s.TemplateIndex, -1);
    EXPECT_TRUE(SetTemplateIndex(s, 1));
    EXPECT_EQ(s.TemplateIndex, 1);
    for (int n : {255, 3, -1, 1}) {
        EXPECT_FALSE(SetTemplateIndex(s, n)) << n;
        EXPECT_EQ(s.TemplateIndex, 1) << n;
    }
    EXPECT_TRUE(SetTemplateIndex(s, 2));
    EXPECT_EQ(s.TemplateIndex, 2);
}

TEST(SetAdColor, HexFollowsOnlyARealChange) {
    ProjectSettings s;
    s.AdLinkColorHex = "abc"; // typed by hand
    SetAdColor(s.AdLinkColor, s.AdLinkColorHex, MakeColor(0, 0, 255));
    EXPECT_EQ(s.AdLinkColorHex, "abc");
    SetAdColor(s.AdLinkColor, s.AdLinkColorHex, MakeColor(0x12, 0x34, 0x56));
    EXPECT_EQ(s.AdLinkColorHex, "123456");
}

TEST(ProjectSettings, StartValues) {
    const ProjectSettings s;
    EXPECT_EQ(s.MainKeyword, "page");
    EXPECT_EQ(s.PageBackColor, 0x00FFFFFFu);
    EXPECT_EQ(s.AdLinkColor, 0x00FF0000u);
    EXPECT_EQ(s.AdUrlColor, 0x00424242u);
    EXPECT_EQ(s.AdTextColor, 0u);
    EXPECT_EQ(ColorToHex(s.AdBorderColor), s.AdBorderColorHex);
    EXPECT_EQ(ColorToHex(s.AdBackColor), s.AdBackColorHex);
    EXPECT_EQ(ColorToHex(s.AdLinkColor), s.AdLinkColorHex);
    EXPECT_EQ(ColorToHex(s.AdUrlColor), s.AdUrlColorHex);
    EXPECT_EQ(ColorToHex(s.AdTextColor), s.AdTextColorHex);
}

// Every value of the field table, changed on its own, makes the project differ and survives a save and
// a load in its own line: a value missing from equality, save or load shows up here by name.
TEST(ProjectFields, EachValueIsComparedWrittenAndRead) {
    TempFolder dir;
    std::size_t line = 1;
    for (const ProjectField& field : ProjectFields()) {
        ProjectSettings changed;
        switch (field.kind) {
        case FieldKind::Template:
            changed.TemplateIndex = 2;
            break;
        case FieldKind::Text:
        case FieldKind::Memo:
            changed.*field.text = "changed";
            break;
        case FieldKind::Color:
            changed.*field.color = 0x00123456;
            break;
        case FieldKind::AdColor:
            SetAdColor(changed.*field.color, changed.*field.text, 0x00123456);
            break;
        }
        EXPECT_NE(changed, ProjectSettings{}) << field.name;
        SaveProject(changed, dir.file("p.lfp"));
        const std::vector<std::string> lines = SplitLines(ReadWholeFile(dir.file("p.lfp")));
        const std::vector<std::string> defaults = [&] {
            SaveProject(ProjectSettings{}, dir.file("d.lfp"));
            return SplitLines(ReadWholeFile(dir.file("d.lfp")));
        }();
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i] != defaults[i], i == line) << field.name << " line " << i;
        ProjectSettings loaded;
        ASSERT_TRUE(LoadProject(dir.file("p.lfp"), loaded)) << field.name;
        EXPECT_EQ(loaded, changed) << field.name;
        ++line;
    }
    EXPECT_EQ(line, 19u);
}

// The hex texts are not written, yet a project whose hex text was typed over is another project.
TEST(ProjectFields, HexTextsTakePartInEquality) {
    ProjectSettings typed;
    typed.AdUrlColorHex = "ABC";
    EXPECT_NE(typed, ProjectSettings{});
}
