// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectSettings.h"

namespace leafsmith {

// Builds the table once, on the first call, as a function-local static and returns the same array
// on every later call, so the member pointers in it can be used for the program's whole life.
const std::array<ProjectField, 18>& ProjectFields() {
    using S = ProjectSettings;
    static const std::array<ProjectField, 18> fields = {{
        {"TemplateIndex", FieldKind::Template},
        {"Title", FieldKind::Text, &S::Title},
        {"MetaKeywords", FieldKind::Memo, &S::MetaKeywords},
        {"MetaDescription", FieldKind::Memo, &S::MetaDescription},
        {"HeaderImagePath", FieldKind::Text, &S::HeaderImagePath},
        {"FooterImagePath", FieldKind::Text, &S::FooterImagePath},
        {"BackgroundImagePath", FieldKind::Text, &S::BackgroundImagePath},
        {"PageBackColor", FieldKind::Color, nullptr, &S::PageBackColor},
        {"DocumentPath", FieldKind::Text, &S::DocumentPath},
        {"AdClientId", FieldKind::Text, &S::AdClientId},
        {"AdChannel", FieldKind::Text, &S::AdChannel},
        {"AdBorderColor", FieldKind::AdColor, &S::AdBorderColorHex, &S::AdBorderColor},
        {"AdBackColor", FieldKind::AdColor, &S::AdBackColorHex, &S::AdBackColor},
        {"AdLinkColor", FieldKind::AdColor, &S::AdLinkColorHex, &S::AdLinkColor},
        {"AdUrlColor", FieldKind::AdColor, &S::AdUrlColorHex, &S::AdUrlColor},
        {"AdTextColor", FieldKind::AdColor, &S::AdTextColorHex, &S::AdTextColor},
        {"OutputFolder", FieldKind::Text, &S::OutputFolder},
        {"MainKeyword", FieldKind::Text, &S::MainKeyword},
    }};
    return fields;
}

// The hex texts are not in the file but are values of the project all the same: they are compared too,
// and so is the site address of the optional 20th line.
bool ProjectSettings::operator==(const ProjectSettings& other) const {
    if (SiteAddress != other.SiteAddress)
        return false;
    for (const ProjectField& field : ProjectFields()) {
        // The template entry carries neither member pointer, so it is recognised by its kind and
        // compared through TemplateIndex directly.
        if (field.kind == FieldKind::Template && TemplateIndex != other.TemplateIndex)
            return false;
        // For AdColor entries the text pointer is the hex text, so two settings with equal colours
        // still differ when one hex text was typed by hand.
        if (field.text != nullptr && this->*field.text != other.*field.text)
            return false;
        if (field.color != nullptr && this->*field.color != other.*field.color)
            return false;
    }
    return true;
}

bool SetTemplateIndex(ProjectSettings& settings, std::int32_t n) {
    // Out-of-range numbers and the current selection are refused alike: with TemplateIndex 1, both
    // n = 1 and n = 3 return false and leave the settings as they are.
    if (n < 0 || n > 2 || settings.TemplateIndex == n)
        return false;
    settings.TemplateIndex = static_cast<std::int8_t>(n);
    return true;
}

void SetAdColor(ColorValue& color, std::string& hex, ColorValue value) {
    // Returning early for an unchanged colour keeps a hex text that was typed by hand.
    if (color == value)
        return;
    color = value;
    hex = ColorToHex(value);
}

std::string PageStem(const std::string& keyword) {
    std::string stem = keyword;
    for (char& c : stem)
        if (c == ' ')
            c = '-';
    return stem;
}

std::string PageFileName(const std::string& mainKeyword, int n) {
    if (n == 0)
        return "index.htm";
    // Example: keyword "blue widgets" and n = 2 give "blue-widgets2.htm".
    return PageStem(mainKeyword) + std::to_string(n) + ".htm";
}

} // namespace leafsmith
