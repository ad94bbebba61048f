// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SiteValueChecks.h"

#include "common/Text.h"
#include "site/SiteFiles.h"
#include "site/SplitDocument.h"

#include <cstring>
#include <vector>

namespace leafsmith {
namespace {

// The longest file name the file systems of Linux take, in bytes.
constexpr std::size_t kMaxFileName = 255;

// Characters that a page name cannot hold if links to it are to work as they stand: they end an
// attribute or a tag, start a fragment or a query, or begin an escape.
constexpr const char* kUnlinkable = "\"#%?<>";

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string CheckKeyword(const std::string& keyword) {
    if (keyword.find_first_of("/\\") != std::string::npos)
        return "The main keyword must not contain \"/\" or \"\\\": it would put pages outside the output "
               "folder.";
    std::vector<std::string> found;
    bool control = false;
    for (const char* c = kUnlinkable; *c != '\0'; ++c)
        if (keyword.find(*c) != std::string::npos)
            found.push_back(std::string("\"") + *c + "\"");
    for (const char c : keyword)
        control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    if (control)
        found.emplace_back("control characters such as tabs");
    if (!found.empty()) {
        std::string list;
        for (std::size_t i = 0; i < found.size(); ++i)
            list += (i == 0 ? "" : i + 1 == found.size() ? " or " : ", ") + found[i];
        return "The main keyword must not contain " + list +
               ": the pages are named after it, and links to such names break.";
    }
    // The longest page name has the most digits a page number can have; while a page is written its
    // temporary file's name is longer still.
    const std::size_t longest =
        SiteFiles("", keyword).PageName(kMaxPages).size() + std::strlen(SiteFiles::kTemporarySuffix);
    if (longest > kMaxFileName)
        return "The main keyword is too long: page file names would have " +
               std::to_string(longest - std::strlen(SiteFiles::kTemporarySuffix)) + " bytes, and with the " +
               std::to_string(std::strlen(SiteFiles::kTemporarySuffix)) +
               " bytes that a page's temporary file adds a file name may have at most " +
               std::to_string(kMaxFileName) + ". Shorten it to at most " +
               std::to_string(keyword.size() - (longest - kMaxFileName)) + " bytes.";
    return {};
}

std::string CheckAds(const ProjectSettings& s) {
    if (!s.AdClientId.empty() && !IsDigits(s.AdClientId))
        return "The Google ID Number may hold only digits: the number that follows \"pub-\".";
    std::size_t start = 0;
    for (std::size_t plus = 0; !s.AdChannel.empty() && plus != std::string::npos; start = plus + 1) {
        plus = s.AdChannel.find('+', start);
        if (!IsDigits(s.AdChannel.substr(start, plus == std::string::npos ? plus : plus - start)))
            return "The Google Content Channel may hold only a channel's digits, several channels joined "
                   "with \"+\".";
    }
    const struct {
        const char* field;
        const std::string& hex;
    } colours[] = {{"Border", s.AdBorderColorHex},
                   {"Back", s.AdBackColorHex},
                   {"Link", s.AdLinkColorHex},
                   {"URL", s.AdUrlColorHex},
                   {"Text", s.AdTextColorHex}};
    for (const auto& colour : colours)
        if (colour.hex.size() != 6 ||
            colour.hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::string("The ad colour \"") + colour.field +
                   "\" must be six hexadecimal digits (0 to 9 and A to F), such as 0000FF.";
    return {};
}

// An http or https address of the characters a web address holds as they stand, with a host and
// without a query or a fragment.
bool IsSiteAddress(const std::string& address) {
    std::size_t host = 0;
    if (EqualsIgnoreAsciiCase(address.substr(0, 7), "http://"))
        host = 7;
    else if (EqualsIgnoreAsciiCase(address.substr(0, 8), "https://"))
        host = 8;
    if (host == 0 || host >= address.size() || address[host] == '/')
        return false;
    // A user name or password would be published on every page.
    if (address.substr(host, address.find('/', host) - host).find('@') != std::string::npos)
        return false;
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::strchr("-._~:/@!$&'()*+,;=[]", c) != nullptr;
        const bool escape =
            c == '%' && i + 2 < address.size() && isHex(address[i + 1]) && isHex(address[i + 2]);
        if ((!plain && !escape) || c == '\0')
            return false;
    }
    return true;
}

} // namespace

std::string CheckSiteValues(const ProjectSettings& s) {
    if (std::string problem = CheckKeyword(s.MainKeyword); !problem.empty())
        return problem;
    const bool ads = s.TemplateIndex == 1 || s.TemplateIndex == 2;
    if (std::string problem = ads ? CheckAds(s) : std::string(); !problem.empty())
        return problem;
    if (!s.SiteAddress.empty() && !IsSiteAddress(s.SiteAddress))
        return "The site address must be the web address the site is published at, starting with "
               "\"http://\" or \"https://\", such as \"https://example.org/herbs/\", without a user name or "
               "password, blanks, \"?\", \"#\" or characters that a web address cannot hold as they stand.";
    return {};
}

} // namespace leafsmith
