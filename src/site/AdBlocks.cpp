// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/AdBlocks.h"

#include "common/Text.h"

namespace leafsmith {
namespace {

// The project values are concatenated into the script lines as they stand; an AdClientId "1234"
// yields google_ad_client = "pub-1234";.
void AppendAdBlock(const ProjectSettings& s, PageLines& lines, const char* width, const char* height,
                   const char* format) {
    // All 17 lines are appended in one insert after whatever the page already holds, so the caller
    // places the block by when it calls.
    lines.insert(lines.end(), {
                                  "<script type=\"text/javascript\"><!--",
                                  "google_ad_client = \"pub-" + s.AdClientId + "\";",
                                  std::string("google_ad_width = ") + width + ";",
                                  std::string("google_ad_height = ") + height + ";",
                                  std::string("google_ad_format = \"") + format + "\";",
                                  "google_ad_type = \"text\";",
                                  "google_ad_channel =\"" + s.AdChannel + "\";",
                                  "google_page_url = document.location;",
                                  "google_color_border = \"" + s.AdBorderColorHex + "\";",
                                  "google_color_bg = \"" + s.AdBackColorHex + "\";",
                                  "google_color_link = \"" + s.AdLinkColorHex + "\";",
                                  "google_color_url = \"" + s.AdUrlColorHex + "\";",
                                  "google_color_text = \"" + s.AdTextColorHex + "\";",
                                  "//--></script>",
                                  "<script type=\"text/javascript\"",
                                  std::string("  src=\"https://") + kAdScriptHost + "/pagead/show_ads.js\">",
                                  "</script>",
                              });
}

} // namespace

void AppendAd336x280(const ProjectSettings& settings, PageLines& lines) {
    // Only the width, height and format arguments differ between the two block sizes.
    AppendAdBlock(settings, lines, "336", "280", "336x280_as");
}

void AppendAd728x90(const ProjectSettings& settings, PageLines& lines) {
    AppendAdBlock(settings, lines, "728", "90", "728x90_as");
}

// JoinLines runs once, on the first call, and the result is kept as a static, so every page gets
// the same bytes and the returned reference stays valid.
const std::string& StyleSheetText() {
    static const std::string kStyleSheet = JoinLines({
        "A:link {",
        "\tcolor: blue;",
        "\ttext-decoration: underline;",
        "}",
        "A:visited {",
        "\tcolor: blue;",
        "\ttext-decoration: underline;",
        "}",
        "A:hover {",
        "\tcolor: red;",
        "\ttext-decoration: underline;",
        "}",
    });
    return kStyleSheet;
}

} // namespace leafsmith
