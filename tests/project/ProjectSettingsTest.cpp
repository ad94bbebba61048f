#include "project/ProjectSettings.h"

#include <gtest/gtest.h>

using namespace leafsmith;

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
