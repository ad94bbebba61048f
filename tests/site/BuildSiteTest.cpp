// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/BuildSite.h"
#include "common/Error.h"
#include "common/Files.h"
#include "site/AdBlocks.h"
#include "support/FakeWordProcessor.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

class BuildSiteTest : public ::testing::Test {
protected:
    BuildSiteTest() {
        CreateFolders(dir.file("out"));
        CreateFolders(dir.file("in"));
        s.TemplateIndex = 0;
        s.DocumentPath = dir.file("in/doc.docx");
        s.OutputFolder = dir.file("out");
        WriteWholeFile(s.DocumentPath, FakeDocumentText({"first\npicture:p.png", "second"}));
    }
    int Build(FakeFaults faults = {}) {
        return BuildSite(s, MakeFakeFactory(log, std::move(faults)), record).pages;
    }
    BuildResult BuildWithWarnings() { return BuildSite(s, MakeFakeFactory(log), record); }
    // Every file and folder under the output folder, relative to it, sorted.
    [[nodiscard]] std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(s.OutputFolder))
            names.push_back(entry.path().lexically_relative(s.OutputFolder).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every file of the output folder with its bytes.
    [[nodiscard]] std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : Listing())
            if (FileExists(s.OutputFolder + "/" + name))
                files[name] = ReadWholeFile(s.OutputFolder + "/" + name);
        return files;
    }
    [[nodiscard]] std::string Out(const std::string& name) const {
        return ReadWholeFile(s.OutputFolder + "/" + name);
    }

    TempFolder dir;
    ProjectSettings s;
    std::shared_ptr<FakeLog> log = std::make_shared<FakeLog>();
    std::vector<std::tuple<BuildPhase, int, int>> seen;
    BuildProgress record = [this](BuildPhase phase, int done, int total) {
        seen.emplace_back(phase, done, total);
    };
};

const char* const kAddressMessage =
    "The site address must be the web address the site is published at, starting with \"http://\" or "
    "\"https://\", such as \"https://example.org/herbs/\", without a user name or password, blanks, \"?\", "
    "\"#\" or characters that a web address cannot hold as they stand.";

TEST_F(BuildSiteTest, ChecksInOrder) {
    const std::string folderMessage = "The syntax of the folder is invalid. Please re-enter it.";
    // The document moved to a file of its own at name.
    const auto placed = [this](const std::string& name) {
        return [this, name](ProjectSettings& p) {
            p.DocumentPath = dir.file(name);
            CreateFolders(std::filesystem::path(p.DocumentPath).parent_path().string());
            WriteWholeFile(p.DocumentPath, "x");
        };
    };
    const struct {
        std::string name;
        std::function<void(ProjectSettings&)> change;
        std::string message;
    } cases[] = {
        {"all well", [](ProjectSettings&) {}, ""},
        {"no template and no document",
         [](ProjectSettings& p) {
             p.TemplateIndex = -1;
             p.DocumentPath = "";
         },
         "Please select a template at page 1!"},
        {"document missing", [&](ProjectSettings& p) { p.DocumentPath = dir.file("in/none.doc"); },
         "Please locate a document!"},
        {"document is a folder", [&](ProjectSettings& p) { p.DocumentPath = dir.file("in"); },
         "Please locate a document!"},
        {"folder missing", [&](ProjectSettings& p) { p.OutputFolder = dir.file("none"); }, folderMessage},
        {"folder empty", [](ProjectSettings& p) { p.OutputFolder = ""; }, folderMessage},
        {"folder is a file", [&](ProjectSettings& p) { p.OutputFolder = p.DocumentPath; }, folderMessage},
        {"keyword with slash", [](ProjectSettings& p) { p.MainKeyword = "../x"; },
         "The main keyword must not contain \"/\" or \"\\\": it would put pages outside the output folder."},
        {"keyword too long for a file name",
         [](ProjectSettings& p) { p.MainKeyword = std::string(300, 'k'); },
         "The main keyword is too long: page file names would have 309 bytes, and with the 5 bytes that a "
         "page's temporary file adds a file name may have at most 255. Shorten it to at most 241 bytes."},
        {"keyword too long once the temporary name is counted",
         [](ProjectSettings& p) { p.MainKeyword = std::string(242, 'k'); },
         "The main keyword is too long: page file names would have 251 bytes, and with the 5 bytes that a "
         "page's temporary file adds a file name may have at most 255. Shorten it to at most 241 bytes."},
        {"keyword at the longest", [](ProjectSettings& p) { p.MainKeyword = std::string(241, 'k'); }, ""},
        {"keyword whose page names links cannot hold",
         [](ProjectSettings& p) { p.MainKeyword = "a\"b#c%d?e<f"; },
         "The main keyword must not contain \"\"\", \"#\", \"%\", \"?\" or \"<\": the pages are named after "
         "it, "
         "and links to such names break."},
        {"keyword with a tab", [](ProjectSettings& p) { p.MainKeyword = "a\tb"; },
         "The main keyword must not contain control characters such as tabs: the pages are named after it, "
         "and links to such names break."},
        {"keyword that links can hold once encoded",
         [](ProjectSettings& p) { p.MainKeyword = "caf\xC3\xA9 & l'\xC3\xA9t\xC3\xA9"; }, ""},
        {"publisher number with its prefix",
         [](ProjectSettings& p) {
             p.TemplateIndex = 1;
             p.AdClientId = "pub-1234";
         },
         "The Google ID Number may hold only digits: the number that follows \"pub-\"."},
        {"publisher number that ends the script",
         [](ProjectSettings& p) {
             p.TemplateIndex = 2;
             p.AdClientId = "1\";alert(1);//";
         },
         "The Google ID Number may hold only digits: the number that follows \"pub-\"."},
        {"channel that ends the script",
         [](ProjectSettings& p) {
             p.TemplateIndex = 1;
             p.AdChannel = "1\"</script><script>alert(1)//";
         },
         "The Google Content Channel may hold only a channel's digits, several channels joined with \"+\"."},
        {"channels joined",
         [](ProjectSettings& p) {
             p.TemplateIndex = 1;
             p.AdClientId = "1234567890123456";
             p.AdChannel = "1234567890+987";
         },
         ""},
        {"channel with an empty part",
         [](ProjectSettings& p) {
             p.TemplateIndex = 1;
             p.AdChannel = "123+";
         },
         "The Google Content Channel may hold only a channel's digits, several channels joined with \"+\"."},
        {"ad colour typed as three digits",
         [](ProjectSettings& p) {
             p.TemplateIndex = 2;
             p.AdLinkColorHex = "abc";
         },
         "The ad colour \"Link\" must be six hexadecimal digits (0 to 9 and A to F), such as 0000FF."},
        {"ad colour that ends the script",
         [](ProjectSettings& p) {
             p.TemplateIndex = 1;
             p.AdTextColorHex = "\";x=1";
         },
         "The ad colour \"Text\" must be six hexadecimal digits (0 to 9 and A to F), such as 0000FF."},
        {"ad values of a template without ads",
         [](ProjectSettings& p) {
             p.AdClientId = "pub-1";
             p.AdChannel = "x y";
             p.AdBorderColorHex = "";
         },
         ""},
        {"site address", [](ProjectSettings& p) { p.SiteAddress = "https://example.org/herbs"; }, ""},
        {"site address with an escape",
         [](ProjectSettings& p) { p.SiteAddress = "http://example.org/a%20b/"; }, ""},
        {"site address without a scheme", [](ProjectSettings& p) { p.SiteAddress = "example.org"; },
         kAddressMessage},
        {"site address without a host", [](ProjectSettings& p) { p.SiteAddress = "https:///x"; },
         kAddressMessage},
        {"site address with a quote",
         [](ProjectSettings& p) { p.SiteAddress = "https://example.org/\"><script>alert(1)</script>"; },
         kAddressMessage},
        {"site address with a query", [](ProjectSettings& p) { p.SiteAddress = "https://example.org/?a=1"; },
         kAddressMessage},
        {"site address with a password",
         [](ProjectSettings& p) { p.SiteAddress = "https://ann:secret@example.org/"; }, kAddressMessage},
        {"site address with an at sign in its path",
         [](ProjectSettings& p) { p.SiteAddress = "https://example.org/@ann/"; }, ""},
        {"document where the site map goes",
         [&](ProjectSettings& p) {
             placed("out/sitemap.xml")(p);
             p.SiteAddress = "https://example.org/";
         },
         "its site map for search engines"},
        {"document named like the site map of a site without address", placed("out/sitemap.xml"), ""},
        {"document where the record goes", placed("out/.leafsmith-site"), "its record of the files it wrote"},
        {"document is the first page", placed("out/index.htm"),
         "The document \"" + dir.file("out/index.htm") + "\" lies in the output folder \"" + dir.file("out") +
             "\" where the site writes its first page: building would overwrite it. Move the document or "
             "choose "
             "another output folder."},
        {"document is a page", placed("out/page12.htm"), "its pages"},
        {"document is a page of an empty keyword",
         [&](ProjectSettings& p) {
             placed("out/./3.htm")(p);
             p.MainKeyword = "";
         },
         "its pages"},
        {"document among the pictures", placed("out/images/doc.odt"), "its pictures"},
        {"document named like a fragment", placed("out/0.htm"), ""},
        {"document beside the pages", placed("out/page1.html"), ""},
        {"keyword with backslash", [](ProjectSettings& p) { p.MainKeyword = "a\\b"; },
         "The main keyword must not contain \"/\" or \"\\\": it would put pages outside the output folder."},
    };
    for (const auto& c : cases) {
        ProjectSettings p = s;
        c.change(p);
        const std::string message = CheckBuild(p);
        if (c.message.size() < 40 && !c.message.empty() && c.message.rfind("its ", 0) == 0)
            EXPECT_NE(message.find("where the site writes " + c.message + ":"), std::string::npos) << c.name;
        else
            EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST_F(BuildSiteTest, BuildsTheSiteAndLeavesOnlyPagesImagesAndItsRecord) {
    s.HeaderImagePath = dir.file("in/head.png");
    s.FooterImagePath = dir.file("in/none.png");
    WriteWholeFile(s.HeaderImagePath, TinyPng() + "header");
    EXPECT_EQ(Build(), 2);
    EXPECT_EQ(Listing(),
              (std::vector<std::string>{".leafsmith-site", "images", "images/0.png", "images/head.png",
                                        "images/style.css", "index.htm", "page1.htm"}));
    EXPECT_EQ(log->displayName, s.DocumentPath);
    EXPECT_NE(ReadWholeFile(dir.file("out/index.htm")).find("<img src=\"images/0.png\">"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir.file("out/page1.htm")).find("<p>second</p>"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir.file("out/images/head.png")), TinyPng() + "header");
    EXPECT_TRUE(FileExists(dir.file("out/images/style.css")));
    EXPECT_FALSE(FileExists(dir.file("out/0.htm")));
    const std::vector<std::tuple<BuildPhase, int, int>> expected = {
        {BuildPhase::StartingOffice, 0, 0}, {BuildPhase::LayingOut, 0, 0},  {BuildPhase::Exporting, 0, 0},
        {BuildPhase::Converting, 1, 2},     {BuildPhase::Converting, 2, 2}, {BuildPhase::Writing, 1, 2},
        {BuildPhase::Writing, 2, 2}};
    EXPECT_EQ(seen, expected);
}

TEST_F(BuildSiteTest, TheWorkingCopysLinksResolveInTheOriginalsFolder) {
    const std::string absolute = dir.file("in");
    const struct {
        std::string name;
        std::string documentPath;
    } cases[] = {
        {"absolute path", dir.file("in/doc.docx")},
        {"path with dot segments", dir.file("out/../in/./doc.docx")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.DocumentPath = c.documentPath;
        log->linkFolder.clear();
        EXPECT_EQ(Build(), 2);
        EXPECT_EQ(log->linkFolder, absolute);
    }
}

// The document's first picture is images/0.png (FakeWordProcessor's TinyPng()).
TEST_F(BuildSiteTest, PicturesNeverTakeEachOthersPlace) {
    CreateFolders(dir.file("in/f"));
    const std::string header = TinyPng() + "header", footer = TinyPng() + "footer", back = "GIF89a back";
    const struct {
        std::string name;
        std::string header, footer, background;    // files under in/, "" for none
        std::map<std::string, std::string> images; // what images/ holds besides the document's 0.png
        std::string headerSrc, footerSrc, body;    // what the pages show
    } cases[] = {
        {"own names where nothing collides",
         "logo.png",
         "f/logo2.png",
         "back.gif",
         {{"logo.png", header}, {"logo2.png", footer}, {"back.gif", back}},
         "images/logo.png",
         "images/logo2.png",
         "<body background=\"images/back.gif\">"},
        {"header named like the document's picture, background like the style sheet",
         "0.png",
         "",
         "style.css",
         {{"header-0.png", header}, {"background-style.css", back}},
         "images/header-0.png",
         "",
         "<body background=\"images/background-style.css\">"},
        {"header and footer of the same name",
         "logo.png",
         "f/logo.png",
         "",
         {{"logo.png", header}, {"footer-logo.png", footer}},
         "images/logo.png",
         "images/footer-logo.png",
         ""},
        {"one file as header and footer",
         "logo.png",
         "logo.png",
         "",
         {{"logo.png", header}},
         "images/logo.png",
         "images/logo.png",
         ""},
        {"a name differing in case only",
         "STYLE.CSS",
         "",
         "",
         {{"header-STYLE.CSS", header}},
         "images/header-STYLE.CSS",
         "",
         ""},
        {"a hidden name a web server would read as its settings",
         ".htaccess",
         "",
         "",
         {{"header.png", header}},
         "images/header.png",
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(s.OutputFolder);
        CreateFolders(s.OutputFolder);
        const auto place = [&](const std::string& name, const std::string& bytes) {
            if (name.empty())
                return std::string();
            WriteWholeFile(dir.file("in/" + name), bytes);
            return dir.file("in/" + name);
        };
        s.HeaderImagePath = place(c.header, header);
        s.FooterImagePath = place(c.footer, c.footer == c.header ? header : footer);
        s.BackgroundImagePath = place(c.background, back);
        const BuildResult result = BuildWithWarnings();
        EXPECT_EQ(result.warnings, std::vector<std::string>{});
        std::map<std::string, std::string> images = c.images;
        images["0.png"] = TinyPng();
        images["style.css"] = Out("images/style.css");
        std::map<std::string, std::string> published;
        for (const auto& [name, bytes] : Contents())
            if (name.rfind("images/", 0) == 0)
                published[name.substr(7)] = bytes;
        EXPECT_EQ(published, images);
        const std::string page = Out("index.htm");
        EXPECT_NE(page.find("<img src=\"images/0.png\">"), std::string::npos);
        for (const std::string& src : {c.headerSrc, c.footerSrc}) {
            if (!src.empty()) {
                EXPECT_NE(page.find("\t\t\t\t\t<img src=\"" + src + "\">\r\n"), std::string::npos) << src;
            }
        }
        EXPECT_NE(page.find(c.body.empty() ? "<body bgcolor=\"#FFFFFF\">" : c.body), std::string::npos);
    }
}

TEST_F(BuildSiteTest, FailedSplitWritesNothingIntoTheOutputFolder) {
    for (const char* operation : {"Open", "MarkPageStarts", "ExportHtml"}) {
        SCOPED_TRACE(operation);
        EXPECT_THROW(Build({operation}), Error);
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("out")));
        EXPECT_EQ(log->quits, log->starts);
    }
}

TEST_F(BuildSiteTest, FilesOfTheUserInTheOutputFolderAreKept) {
    const char* mine[] = {"out/~tmp.docx", "out/~tmp.odt", "out/0.htm", "out/3.htm", "out/export.htm"};
    for (const char* name : mine)
        WriteWholeFile(dir.file(name), name);
    s.MainKeyword = "";
    EXPECT_EQ(Build(), 2);
    for (const char* name : mine)
        EXPECT_EQ(ReadWholeFile(dir.file(name)), name);
    EXPECT_NE(ReadWholeFile(dir.file("out/1.htm")).find("second"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir.file("out/index.htm")).find("first"), std::string::npos);
}

} // namespace

namespace {

TEST_F(BuildSiteTest, WhatADocumentSaysReadsNothingOutsideIt) {
    const std::string hostile[] = {
        "url(/etc/passwd) and src=/etc/hostname", "link:/etc/passwd", "link:file:///etc/hostname",
        "html:<p style=\"background: url(/etc/passwd)\">x</p>",
        "html:<table background=\"../../../../../../etc/passwd\"><tr><td>t</td></tr></table>"};
    WriteWholeFile(s.DocumentPath, FakeDocumentText({hostile[0], hostile[1] + std::string("\n") + hostile[2],
                                                     hostile[3] + std::string("\n") + hostile[4]}));
    const BuildResult result = BuildSite(s, MakeFakeFactory(log), record);
    EXPECT_EQ(result.pages, 3);
    EXPECT_NE(ReadWholeFile(dir.file("out/index.htm")).find("<p>url(/etc/passwd) and src=/etc/hostname</p>"),
              std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("out/images")))
        EXPECT_EQ(entry.path().filename(), "style.css") << "nothing but the style sheet is published";
    EXPECT_EQ(result.warnings.size(), 3u) << "one warning for each reference";
    for (const std::string& warning : result.warnings)
        EXPECT_EQ(warning.rfind("Skipped the picture \"", 0), 0u) << warning;
}

// A second build of another document, stopped at each phase, leaves the first build's site as it was.
TEST_F(BuildSiteTest, AStopLeavesTheOldSiteUntouched) {
    WriteWholeFile(s.DocumentPath, FakeDocumentText({"old one\npicture:a.png", "old two"}));
    ASSERT_EQ(Build(), 2);
    const std::map<std::string, std::string> old = Contents();
    WriteWholeFile(s.DocumentPath, FakeDocumentText({"one\npicture:b.png\npicture:c.png", "two", "three"}));
    const struct {
        BuildPhase phase;
        int done;
    } cases[] = {
        {BuildPhase::LayingOut, 0},
        {BuildPhase::Converting, 2},
        {BuildPhase::Writing, 1},
        {BuildPhase::Writing, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PhaseText(c.phase, c.done, 3));
        StopToken stop;
        const BuildProgress stopAt = [&](BuildPhase phase, int done, int) {
            if (phase == c.phase && done == c.done)
                stop.RequestStop();
        };
        EXPECT_THROW(BuildSite(s, MakeFakeFactory(log), stopAt, &stop), Stopped);
        EXPECT_EQ(Contents(), old);
        EXPECT_EQ(log->quits, log->starts);
    }
}

// Once the site's files are put in place the build completes: a stop asked for while the last page is
// prepared changes nothing.
TEST_F(BuildSiteTest, AStopAfterTheLastPageIsPreparedCompletes) {
    StopToken stop;
    const BuildProgress stopAt = [&](BuildPhase phase, int done, int total) {
        if (phase == BuildPhase::Writing && done == total)
            stop.RequestStop();
    };
    EXPECT_EQ(BuildSite(s, MakeFakeFactory(log), stopAt, &stop).pages, 2);
    EXPECT_NE(Out("page1.htm").find("second"), std::string::npos);
}

} // namespace

namespace {

TEST_F(BuildSiteTest, ASecondBuildIntoTheSameFolderIsRefusedAtOnce) {
    FakeFaults faults;
    std::string second;
    faults.duringExport = [&] {
        try {
            (void)BuildSite(s, MakeFakeFactory(std::make_shared<FakeLog>()));
        } catch (const Error& error) {
            second = error.what();
        }
    };
    EXPECT_EQ(Build(faults), 2) << "the first build goes on";
    EXPECT_EQ(second, "Another build is already writing into \"" + s.OutputFolder +
                          "\". Wait until it has finished.");
    EXPECT_EQ(Build(), 2) << "the lock ends with its build";
}

TEST_F(BuildSiteTest, AFullDiskKeepsTheEarlierSiteAndSaysWhy) {
    SmallDisk disk("96k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    s.OutputFolder = disk.path();
    ASSERT_EQ(Build(), 2);
    const std::map<std::string, std::string> earlier = Contents();
    std::vector<std::string> pages;
    for (int n = 0; n < 40; ++n)
        pages.push_back(std::string(4000, static_cast<char>('a' + n % 26)));
    WriteWholeFile(s.DocumentPath, FakeDocumentText(pages));
    try {
        (void)BuildSite(s, MakeFakeFactory(log));
        FAIL() << "the disk holds fewer than 40 pages";
    } catch (const Error& error) {
        const std::string message = error.what();
        const std::string prefix = "Cannot write file \"" + disk.path() + "/page";
        const std::string suffix =
            ".htm\". No space left on device. The site in \"" + disk.path() + "\" was left as it was.";
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        EXPECT_EQ(message.size() > suffix.size() ? message.substr(message.size() - suffix.size()) : "",
                  suffix)
            << message;
    }
    EXPECT_EQ(Contents(), earlier);
    EXPECT_EQ(Listing(), (std::vector<std::string>{".leafsmith-site", "images", "images/0.png",
                                                   "images/style.css", "index.htm", "page1.htm"}));
    EXPECT_EQ(log->quits, log->starts);
}

TEST_F(BuildSiteTest, TheProjectFileIsRefusedWhereTheSiteWritesLikeTheDocument) {
    const struct {
        std::string projectFile;
        std::string place; // "" when the build may go ahead
    } cases[] = {
        {dir.file("out/page1.htm"), "its pages"},
        {dir.file("out/index.htm"), "its first page"},
        {dir.file("out/images/p.lfp"), "its pictures"},
        {dir.file("out/p.lfp"), ""},
        {dir.file("in/page1.htm"), ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projectFile);
        EXPECT_EQ(CheckBuild(s, c.projectFile),
                  c.place.empty()
                      ? ""
                      : "The project file \"" + c.projectFile + "\" lies in the output folder \"" +
                            s.OutputFolder + "\" where the site writes " + c.place +
                            ": building would overwrite it. Move the project file or choose "
                            "another output folder.");
    }
}

// Values the checks refuse are refused by the build too, before the office starts or anything is written.
TEST_F(BuildSiteTest, ARefusedValueWritesNothing) {
    const std::function<void(ProjectSettings&)> changes[] = {
        [](ProjectSettings& p) { p.MainKeyword = std::string(242, 'k'); },
        [](ProjectSettings& p) { p.MainKeyword = "a#b"; },
        [](ProjectSettings& p) {
            p.TemplateIndex = 2;
            p.AdBackColorHex = "12345";
        },
        [](ProjectSettings& p) { p.SiteAddress = "ftp://example.org/"; },
    };
    for (const auto& change : changes) {
        ProjectSettings p = s;
        change(p);
        const std::string message = CheckBuild(p);
        ASSERT_NE(message, "");
        try {
            (void)BuildSite(p, MakeFakeFactory(log));
            ADD_FAILURE() << "built: " << message;
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), message);
        }
        EXPECT_EQ(log->starts, 0) << message;
        EXPECT_TRUE(std::filesystem::is_empty(s.OutputFolder)) << message;
    }
}

TEST_F(BuildSiteTest, TemplatePicturesAreCheckedLikeTheDocuments) {
    WriteWholeFile(dir.file("in/private_key"), "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXk\n");
    WriteWholeFile(dir.file("in/locked.png"), TinyPng());
    ::chmod(dir.file("in/locked.png").c_str(), 0);
    ::mkfifo(dir.file("in/fifo.png").c_str(), 0600);
    CreateFolders(dir.file("in/folder.png"));
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {"/etc/passwd", "it is not a picture file."},
        {dir.file("in/private_key"), "it is not a picture file."},
        {dir.file("in/missing.png"), "there is no such file."},
        {dir.file("in/folder.png"), "it is a directory."},
        {dir.file("in/locked.png"), "it cannot be read (Permission denied)."},
        {dir.file("in/fifo.png"), "it is a named pipe, not a file."},
        {"/dev/zero", "it is a device, not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.path == dir.file("in/locked.png") && ::geteuid() == 0)
            continue; // root reads it all the same
        std::filesystem::remove_all(s.OutputFolder);
        CreateFolders(s.OutputFolder);
        s.HeaderImagePath = c.path;
        s.FooterImagePath = c.path;
        s.BackgroundImagePath = c.path;
        const BuildResult result = BuildWithWarnings();
        EXPECT_EQ(result.warnings, (std::vector<std::string>{
                                       "Skipped the header picture \"" + c.path + "\": " + c.reason,
                                       "Skipped the footer picture \"" + c.path + "\": " + c.reason,
                                       "Skipped the background picture \"" + c.path + "\": " + c.reason,
                                   }));
        EXPECT_EQ(Listing(), (std::vector<std::string>{".leafsmith-site", "images", "images/0.png",
                                                       "images/style.css", "index.htm", "page1.htm"}));
        const std::string page = Out("page1.htm");
        EXPECT_EQ(page.find("<img"), std::string::npos) << "no broken picture";
        EXPECT_NE(page.find("<body bgcolor=\"#FFFFFF\">"), std::string::npos);
    }
}

TEST_F(BuildSiteTest, ATemplatePictureThatCannotBeCopiedIsAWarningWithTheReason) {
    SmallDisk disk("64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    // The build's work folder lies on the small disk; the picture does not fit on it.
    const char* earlier = std::getenv("TMPDIR");
    const std::string saved = earlier != nullptr ? earlier : "";
    ::setenv("TMPDIR", disk.path().c_str(), 1);
    s.HeaderImagePath = dir.file("in/big.png");
    WriteWholeFile(s.HeaderImagePath, TinyPng() + std::string(200000, 'x'));
    const BuildResult result = BuildWithWarnings();
    if (earlier != nullptr)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{"Skipped the header picture \"" + s.HeaderImagePath +
                                        "\": it could not be copied (No space left on device)."}));
    EXPECT_EQ(Out("index.htm").find("big.png"), std::string::npos);
}

// Every name that reaches a link is percent-encoded; the title and meta texts keep the template's
// markup, whatever they hold. A whole page, but for the document's content, against a file checked by hand.
TEST_F(BuildSiteTest, HostileValuesKeepThePagesMarkup) {
    const bool update = std::getenv("LEAFSMITH_UPDATE_EXPECTED") != nullptr;
    CreateFolders(dir.file("in/pictures"));
    s.HeaderImagePath = dir.file("in/pictures/a\" onerror=\"alert(1).png");
    s.FooterImagePath = dir.file("in/pictures/logo #1.png");
    s.BackgroundImagePath = dir.file("in/pictures/caf\xC3\xA9 100%.gif");
    WriteWholeFile(s.HeaderImagePath, TinyPng());
    WriteWholeFile(s.FooterImagePath, TinyPng() + "footer");
    WriteWholeFile(s.BackgroundImagePath, "GIF89a");
    s.Title = "Caf\xC3\xA9 \xC3\x9C"
              "ber </title><script>alert(1)</script> & Co &copy; 2024 &#169; &#xA9; &nope";
    s.MetaDescription = "Say \"hi\" to caf\xC3\xA9s\r\n& <more>";
    s.MetaKeywords = "\xE2\x82\xAC, \xF0\x9F\x8C\xBF";
    s.MainKeyword = "l'\xC3\xA9t\xC3\xA9 & co";
    s.SiteAddress = "https://example.org/herbs&more";
    WriteWholeFile(s.DocumentPath, FakeDocumentText({"first", "second", "third"}));
    ASSERT_EQ(Build(), 3);
    std::string page = Out("l'\xC3\xA9t\xC3\xA9-&-co1.htm");
    const std::string marker = "\t\t\t<!-- CONTENT HERE -->\r\n";
    const std::size_t content = page.find(marker) + marker.size();
    ASSERT_NE(page.find("second", content), std::string::npos);
    page.erase(content, page.find(marker, content) - content);
    const std::string expectedPath = std::string(LEAFSMITH_TEST_DATA) + "/pages/hostile-values-page1.htm";
    if (update)
        WriteWholeFile(expectedPath, page);
    EXPECT_EQ(page, ReadWholeFile(expectedPath)) << expectedPath;
    EXPECT_EQ(ReadWholeFile(dir.file("out/images/logo #1.png")), TinyPng() + "footer");
}

TEST_F(BuildSiteTest, APageWhoseBytesDoNotChangeIsNotRewritten) {
    WriteWholeFile(s.DocumentPath, FakeDocumentText({"one\npicture:a.png", "two", "three"}));
    s.HeaderImagePath = dir.file("in/head.png");
    WriteWholeFile(s.HeaderImagePath, TinyPng());
    ASSERT_EQ(Build(), 3);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const std::string& name : Listing())
        std::filesystem::last_write_time(s.OutputFolder + "/" + name, old);
    const auto changed = [&] {
        std::vector<std::string> names;
        for (const std::string& name : Listing())
            if (std::filesystem::last_write_time(s.OutputFolder + "/" + name) != old &&
                !std::filesystem::is_directory(s.OutputFolder + "/" + name))
                names.push_back(name);
        return names;
    };
    ASSERT_EQ(Build(), 3);
    EXPECT_EQ(changed(), std::vector<std::string>{}) << "the same document again";

    WriteWholeFile(s.DocumentPath, FakeDocumentText({"one\npicture:a.png", "two, changed", "three"}));
    WriteWholeFile(dir.file("out/images/style.css"), "edited");
    std::filesystem::last_write_time(dir.file("out/images/style.css"), old);
    ASSERT_EQ(Build(), 3);
    EXPECT_EQ(changed(), (std::vector<std::string>{".leafsmith-site", "images/style.css", "page1.htm"}));
    EXPECT_EQ(Out("images/style.css"), StyleSheetText());
}

TEST_F(BuildSiteTest, OnlyFilesTheEarlierBuildWroteAndThisOneNoLongerMakesAreRemoved) {
    WriteWholeFile(s.DocumentPath,
                   FakeDocumentText({"one\npicture:a.png", "two\npicture:b.png", "three", "four", "five"}));
    s.FooterImagePath = dir.file("in/foot.png");
    WriteWholeFile(s.FooterImagePath, TinyPng() + "foot");
    ASSERT_EQ(Build(), 5);
    WriteWholeFile(dir.file("out/page3.htm"), "edited by hand");
    WriteWholeFile(dir.file("out/page7.htm"), "mine");
    WriteWholeFile(dir.file("out/images/mine.png"), "mine");

    WriteWholeFile(s.DocumentPath, FakeDocumentText({"one\npicture:a.png", "two"}));
    s.FooterImagePath.clear();
    const BuildResult result = BuildWithWarnings();
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(Listing(), (std::vector<std::string>{".leafsmith-site", "images", "images/0.png",
                                                   "images/mine.png", "images/style.css", "index.htm",
                                                   "page1.htm", "page3.htm", "page7.htm"}));
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{"Kept \"" + dir.file("out/page3.htm") +
                                        "\": the earlier build wrote it and this one no longer "
                                        "makes it, but it has changed since."}));

    s.MainKeyword = "chapter";
    ASSERT_EQ(Build(), 2);
    EXPECT_EQ(Listing(), (std::vector<std::string>{".leafsmith-site", "chapter1.htm", "images",
                                                   "images/0.png", "images/mine.png", "images/style.css",
                                                   "index.htm", "page3.htm", "page7.htm"}))
        << "the pages of the earlier main keyword went";

    WriteWholeFile(dir.file("out/.leafsmith-site"),
                   "Leafsmith site record 1\r\n0123456789abcdef ../in/doc.docx\r\n");
    const BuildResult garbled = BuildWithWarnings();
    EXPECT_TRUE(FileExists(s.DocumentPath));
    EXPECT_EQ(garbled.warnings,
              (std::vector<std::string>{"The record \"" + dir.file("out/.leafsmith-site") +
                                        "\" of the earlier build could not be read: nothing "
                                        "the earlier build wrote was removed."}));
}

TEST_F(BuildSiteTest, TheNextBuildRemovesItsOwnLeftovers) {
    ASSERT_EQ(Build(), 2);
    const char* leftovers[] = {"out/page311.htm.~new",         "out/index.htm.~new",
                               "out/images/0.png.~new",        "out/images/style.css.~new",
                               "out/.leafsmith-new/page1.htm", "out/.leafsmith-new/images/0.png"};
    const char* others[] = {"out/notes.txt.~new", "out/other3.htm.~new", "out/images/mine.png.~new",
                            "out/page0.htm.~new"};
    CreateFolders(dir.file("out/.leafsmith-new/images"));
    for (const char* name : leftovers)
        WriteWholeFile(dir.file(name), "left");
    for (const char* name : others)
        WriteWholeFile(dir.file(name), "mine");
    ASSERT_EQ(Build(), 2);
    for (const char* name : leftovers)
        EXPECT_FALSE(FileExists(dir.file(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/.leafsmith-new")));
    for (const char* name : others)
        EXPECT_EQ(ReadWholeFile(dir.file(name)), "mine") << name;
}

// A folder appears where a page goes after the pages were prepared: the message says which files are new.
TEST_F(BuildSiteTest, AFailureWhileTheSiteIsPutInPlaceSaysWhatTheFolderHolds) {
    WriteWholeFile(s.DocumentPath, FakeDocumentText({"one\npicture:a.png", "two", "three"}));
    ASSERT_EQ(Build(), 3);
    const std::string page1 = Out("page1.htm");
    WriteWholeFile(s.DocumentPath, FakeDocumentText({"uno\npicture:b.png\npicture:c.png", "dos", "tres"}));
    const BuildProgress blockPage2 = [&](BuildPhase phase, int done, int total) {
        if (phase == BuildPhase::Writing && done == total) {
            std::filesystem::remove(dir.file("out/page2.htm"));
            CreateFolders(dir.file("out/page2.htm/x"));
        }
    };
    try {
        (void)BuildSite(s, MakeFakeFactory(log), blockPage2);
        FAIL() << "built";
    } catch (const Error& error) {
        const std::string message = error.what();
        const std::string state =
            ". The site in \"" + s.OutputFolder +
            "\" is now partly from this build: its pictures and the pages before \"page2.htm\" are new, "
            "\"page2.htm\" and the pages after it are those of the earlier build, if it had them. Build "
            "again "
            "to make it whole.";
        EXPECT_EQ(message.rfind("Cannot move \"", 0), 0u) << message;
        EXPECT_EQ(message.substr(message.size() - std::min(message.size(), state.size())), state) << message;
    }
    EXPECT_NE(Out("page1.htm").find("dos"), std::string::npos);
    EXPECT_TRUE(FileExists(dir.file("out/images/1.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/.leafsmith-new")));
    std::filesystem::remove_all(dir.file("out/page2.htm"));
    ASSERT_EQ(Build(), 3) << "the next build makes the site whole";
    EXPECT_NE(Out("page2.htm").find("tres"), std::string::npos);
}

TEST_F(BuildSiteTest, ASiteAddressAddsSearchEngineFilesAndCanonicalLinks) {
    WriteWholeFile(s.DocumentPath, FakeDocumentText({"one", "two", "three"}));
    ASSERT_EQ(Build(), 3);
    const std::map<std::string, std::string> without = Contents();

    s.SiteAddress = "https://example.org/herbs";
    const BuildResult result = BuildWithWarnings();
    EXPECT_EQ(result.firstPageAddress, "https://example.org/herbs/index.htm");
    EXPECT_TRUE(result.warnings.empty());
    const auto lastChange = [&](const std::string& name) {
        struct stat info {};
        EXPECT_EQ(::stat(dir.file("out/" + name).c_str(), &info), 0);
        std::tm utc{};
        gmtime_r(&info.st_mtime, &utc);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
        return std::string(text);
    };
    std::string sitemap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n";
    for (const std::string page : {"index.htm", "page1.htm", "page2.htm"})
        sitemap += "  <url>\r\n    <loc>https://example.org/herbs/" + page + "</loc>\r\n    <lastmod>" +
                   lastChange(page) + "</lastmod>\r\n  </url>\r\n";
    sitemap += "</urlset>\r\n";
    EXPECT_EQ(Out("sitemap.xml"), sitemap);
    EXPECT_EQ(Out("robots.txt"),
              "User-agent: *\r\nDisallow:\r\n\r\nSitemap: https://example.org/herbs/sitemap.xml\r\n");
    for (const std::string page : {"index.htm", "page1.htm", "page2.htm"}) {
        std::string expected = without.at(page);
        const std::string head = "\t</title>\r\n";
        expected.insert(expected.find(head) + head.size(),
                        "\t<link rel=\"canonical\" href=\"https://example.org/herbs/" + page + "\">\r\n");
        EXPECT_EQ(Out(page), expected) << page;
    }

    s.SiteAddress.clear();
    ASSERT_EQ(Build(), 3);
    EXPECT_EQ(Contents().size(), without.size()) << "the search-engine files went with the address";
    for (const auto& [name, bytes] : without) {
        if (name != ".leafsmith-site") {
            EXPECT_EQ(Out(name), bytes) << name << " is as without an address";
        }
    }
}

TEST_F(BuildSiteTest, TheUsersOwnSearchEngineFilesAreKept) {
    WriteWholeFile(dir.file("out/robots.txt"), "User-agent: *\r\nDisallow: /private/\r\n");
    WriteWholeFile(dir.file("out/sitemap.xml"), "<urlset/>");
    s.SiteAddress = "https://example.org/";
    const BuildResult result = BuildWithWarnings();
    EXPECT_EQ(Out("robots.txt"), "User-agent: *\r\nDisallow: /private/\r\n");
    EXPECT_EQ(Out("sitemap.xml"), "<urlset/>");
    EXPECT_EQ(
        result.warnings,
        (std::vector<std::string>{
            "Kept \"" + dir.file("out/sitemap.xml") +
                "\", which the build did not write: the site map for search engines was not written.",
            "Kept \"" + dir.file("out/robots.txt") +
                "\", which the build did not write: to point search engines at the site map, add the line "
                "\"Sitemap: https://example.org/sitemap.xml\" to it."}));
}

} // namespace
