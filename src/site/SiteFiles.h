// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"

#include <string>

namespace leafsmith {

// The one place that names the files of a site, says where they lie in the output folder and how a
// page links to them. A name is relative to the output folder with "/" between its parts ("page3.htm",
// "images/0.png"); its URL form has every byte that a link could misread percent-encoded.
class SiteFiles {
public:
    static constexpr const char* kImages = "images";
    static constexpr const char* kStyleSheet = "images/style.css";
    static constexpr const char* kSitemap = "sitemap.xml";
    static constexpr const char* kRobots = "robots.txt";
    // What the last build wrote, so that the next one removes what it no longer makes.
    static constexpr const char* kRecord = ".leafsmith-site";
    // A build's files until every one of them is written; then they are moved into place together.
    static constexpr const char* kStaging = ".leafsmith-new";
    // What WriteFileAtomically and the copies add to a file's name while they write it.
    static constexpr const char* kTemporarySuffix = ".~new";

    SiteFiles(std::string outputFolder, std::string mainKeyword, std::string siteAddress = {});
    // The site of the project: its output folder, main keyword and site address.
    explicit SiteFiles(const ProjectSettings& settings);

    [[nodiscard]] const std::string& Folder() const { return m_folder; }
    [[nodiscard]] std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }
    [[nodiscard]] std::string StagingFolder() const { return PathOf(kStaging); }

    // "index.htm" for page 0, else the page stem + n + ".htm" (PageFileName).
    [[nodiscard]] std::string PageName(int n) const;
    [[nodiscard]] std::string PagePath(int n) const { return PathOf(PageName(n)); }
    [[nodiscard]] std::string PageUrl(int n) const { return Url(PageName(n)); }
    // The page number of a file name of this site's pages, or -1 when it names none.
    [[nodiscard]] int PageNumberOf(const std::string& fileName) const;
    // "images/" + the picture's file name.
    [[nodiscard]] static std::string ImageName(const std::string& fileName);

    // The name as a relative link: "/" stays, and every byte but letters, digits and - . _ ~ ! $ ( ) * + , ;
    // @ becomes %XX, so that it holds in a quoted or an unquoted attribute, in XML and in any page encoding.
    [[nodiscard]] static std::string Url(const std::string& name);

    [[nodiscard]] bool HasAddress() const { return !m_address.empty(); }
    // Where the file is on the web, "" when the site has no address.
    [[nodiscard]] std::string AddressOf(const std::string& name) const;

    // Which of the site's files a file at path would be ("its first page", "its pages", "its pictures",
    // ...), or "" when the site never writes there.
    [[nodiscard]] std::string WhatLiesAt(const std::string& path) const;

private:
    std::string m_folder;
    std::string m_stem;
    std::string m_keyword;
    std::string m_address; // ends in "/"; "" when the site has none
};

} // namespace leafsmith
