// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Color.h"

#include <array>
#include <cstdint>
#include <string>

namespace leafsmith {

inline constexpr ColorValue kWhite = 0x00FFFFFF;

// The values of one project with their start values, in the order of the project file.
// The window holds them in its controls and hands a copy to the core when a command runs.
struct ProjectSettings {
    std::int8_t TemplateIndex = -1; // -1 none, 0 "Template 1", 1 "Template 2", 2 "Template 3"
    std::string Title;
    std::string MetaKeywords;    // line breaks are CR LF
    std::string MetaDescription; // line breaks are CR LF
    std::string HeaderImagePath;
    std::string FooterImagePath;
    std::string BackgroundImagePath;
    ColorValue PageBackColor = kWhite;
    std::string DocumentPath;
    std::string AdClientId; // without "pub-"
    std::string AdChannel;
    ColorValue AdBorderColor = kWhite;
    ColorValue AdBackColor = kWhite;
    ColorValue AdLinkColor = MakeColor(0, 0, 255);
    ColorValue AdUrlColor = MakeColor(66, 66, 66);
    ColorValue AdTextColor = MakeColor(0, 0, 0);
    std::string OutputFolder;
    std::string MainKeyword = "page";
    std::string SiteAddress; // line 20, written only when set: where the site is published

    // The ad colours' hex texts: what the ad blocks write. They follow their colour when it changes
    // (SetAdColor) and may be typed by hand; they are not stored in the project file.
    std::string AdBorderColorHex = "FFFFFF";
    std::string AdBackColorHex = "FFFFFF";
    std::string AdLinkColorHex = "0000FF";
    std::string AdUrlColorHex = "424242";
    std::string AdTextColorHex = "000000";

    bool operator==(const ProjectSettings& other) const;
    bool operator!=(const ProjectSettings& other) const { return !(*this == other); }
};

// How a value is held in the project file.
enum class FieldKind {
    Template, // TemplateIndex as a number; reading selects through SetTemplateIndex
    Text,     // one line as it is
    Memo,     // CR LF inside the line written as the line-break marker
    Color,    // a colour name or number
    AdColor,  // like Color; reading it refreshes its hex text (SetAdColor) when the colour changes
};

// One value of the project file: its line (1 to 18 after the version line) in the table's order.
struct ProjectField {
    const char* name;
    FieldKind kind;
    std::string ProjectSettings::*text = nullptr; // Text and Memo; AdColor: its hex text
    ColorValue ProjectSettings::*color = nullptr; // Color and AdColor
};

// The values of the project file in file order. Save, load and equality go through this table, so a
// value added here is written, read and compared everywhere.
[[nodiscard]] const std::array<ProjectField, 18>& ProjectFields();

// Selects template n (0, 1 or 2); any other number changes nothing. True when the selection changed,
// which is when the window raises the radio button's click event.
bool SetTemplateIndex(ProjectSettings& settings, std::int32_t n);

// Sets an ad colour; when it differs from the colour held, its hex text becomes ColorToHex of it.
void SetAdColor(ColorValue& color, std::string& hex, ColorValue value);

// The main keyword with every blank turned into "-"; nothing else changes.
[[nodiscard]] std::string PageStem(const std::string& keyword);

// "index.htm" for page 0, else PageStem(keyword) + n + ".htm".
[[nodiscard]] std::string PageFileName(const std::string& mainKeyword, int n);

} // namespace leafsmith
