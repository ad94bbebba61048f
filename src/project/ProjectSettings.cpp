#include "project/ProjectSettings.h"

#include <tuple>

namespace leafsmith {
namespace {

auto Fields(const ProjectSettings& s) {
    return std::tie(s.TemplateIndex, s.Title, s.MetaKeywords, s.MetaDescription, s.HeaderImagePath,
                    s.FooterImagePath, s.BackgroundImagePath, s.PageBackColor, s.DocumentPath, s.AdClientId,
                    s.AdChannel, s.AdBorderColor, s.AdBackColor, s.AdLinkColor, s.AdUrlColor, s.AdTextColor,
                    s.OutputFolder, s.MainKeyword, s.AdBorderColorHex, s.AdBackColorHex, s.AdLinkColorHex,
                    s.AdUrlColorHex, s.AdTextColorHex);
}

} // namespace

bool ProjectSettings::operator==(const ProjectSettings& other) const {
    return Fields(*this) == Fields(other);
}

bool SetTemplateIndex(ProjectSettings& settings, std::int32_t n) {
    if (n < 0 || n > 2 || settings.TemplateIndex == n)
        return false;
    settings.TemplateIndex = static_cast<std::int8_t>(n);
    return true;
}

void SetAdColor(ColorValue& color, std::string& hex, ColorValue value) {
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
    return PageStem(mainKeyword) + std::to_string(n) + ".htm";
}

} // namespace leafsmith
