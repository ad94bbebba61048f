// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/BuildSite.h"
#include "common/Error.h"
#include "common/Files.h"
#include "support/FakeWordProcessor.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

    TempFolder dir;
    ProjectSettings s;
    std::shared_ptr<FakeLog> log = std::make_shared<FakeLog>();
    std::vector<std::tuple<BuildPhase, int, int>> seen;
    BuildProgress record = [this](BuildPhase phase, int done, int total) {
        seen.emplace_back(phase, done, total);
    };
};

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
        {"no document", [&](ProjectSettings& p) { p.DocumentPath = ""; }, "Please locate a document!"},
        {"document missing", [&](ProjectSettings& p) { p.DocumentPath = dir.file("in/none.doc"); },
         "Please locate a document! \"" + dir.file("in/none.doc") + "\": No such file or directory."},
        {"document is a folder", [&](ProjectSettings& p) { p.DocumentPath = dir.file("in"); },
         "Please locate a document! \"" + dir.file("in") + "\": Is a directory."},
        // Refused at once: reading either would never end.
        {"document is a FIFO",
         [&](ProjectSettings& p) {
             p.DocumentPath = dir.file("in/fifo.doc");
             ASSERT_EQ(::mkfifo(p.DocumentPath.c_str(), 0600), 0);
         },
         "Please locate a document! \"" + dir.file("in/fifo.doc") + "\": Is a named pipe, not a file."},
        {"document is a device", [&](ProjectSettings& p) { p.DocumentPath = "/dev/zero"; },
         "Please locate a document! \"/dev/zero\": Is a device, not a file."},
        {"folder missing", [&](ProjectSettings& p) { p.OutputFolder = dir.file("none"); },
         folderMessage + " \"" + dir.file("none") + "\": No such file or directory."},
        {"folder empty", [](ProjectSettings& p) { p.OutputFolder = ""; }, folderMessage},
        {"folder blank", [](ProjectSettings& p) { p.OutputFolder = "  "; }, folderMessage},
        {"folder is a file", [&](ProjectSettings& p) { p.OutputFolder = p.DocumentPath; },
         folderMessage + " \"" + dir.file("in/doc.docx") + "\": Not a directory."},
        {"keyword with slash", [](ProjectSettings& p) { p.MainKeyword = "../x"; },
         "The main keyword must not contain \"/\" or \"\\\": it would put pages outside the output folder."},
        {"keyword too long for a file name",
         [](ProjectSettings& p) { p.MainKeyword = std::string(300, 'k'); },
         "The main keyword is too long: page file names would have 309 bytes, and a file name may have at "
         "most "
         "255. Shorten it to at most 246 bytes."},
        {"keyword at the longest", [](ProjectSettings& p) { p.MainKeyword = std::string(246, 'k'); }, ""},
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
        if (c.message.size() < 20 && !c.message.empty())
            EXPECT_NE(message.find("where the site writes " + c.message + ":"), std::string::npos) << c.name;
        else
            EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST_F(BuildSiteTest, BuildsTheSiteAndLeavesOnlyPagesAndImages) {
    s.HeaderImagePath = dir.file("in/head.png");
    s.FooterImagePath = dir.file("in/none.png");
    WriteWholeFile(s.HeaderImagePath, "header");
    EXPECT_EQ(Build(), 2);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.file("out")))
        written.push_back(entry.path().lexically_relative(dir.file("out")).string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"images", "images/0.png", "images/head.png",
                                                 "images/style.css", "index.htm", "page1.htm"}));
    EXPECT_EQ(log->displayName, s.DocumentPath);
    EXPECT_NE(ReadWholeFile(dir.file("out/index.htm")).find("<img src=\"images/0.png\">"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir.file("out/page1.htm")).find("<p>second</p>"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir.file("out/images/head.png")), "header");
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

TEST_F(BuildSiteTest, HeaderAndFooterOfTheSameNameFooterWins) {
    CreateFolders(dir.file("in/f"));
    s.HeaderImagePath = dir.file("in/logo.png");
    s.FooterImagePath = dir.file("in/f/logo.png");
    WriteWholeFile(s.HeaderImagePath, "header");
    WriteWholeFile(s.FooterImagePath, "footer");
    Build();
    EXPECT_EQ(ReadWholeFile(dir.file("out/images/logo.png")), "footer");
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
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{
                  "Skipped the picture \"/etc/passwd\": it is outside the document's folder.",
                  "Skipped the picture \"/etc/hostname\": it is outside the document's folder."}))
        << "one warning for each file named";
}

TEST_F(BuildSiteTest, AStopLeavesFinishedPagesOnly) {
    WriteWholeFile(s.DocumentPath, FakeDocumentText({"one\npicture:a.png", "two", "three"}));
    const struct {
        BuildPhase phase;
        int done;
        std::vector<std::string> left;
    } cases[] = {
        {BuildPhase::LayingOut, 0, {}},
        {BuildPhase::Converting, 2, {}},
        {BuildPhase::Writing, 2, {"images", "images/0.png", "images/style.css", "index.htm", "page1.htm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PhaseText(c.phase, c.done, 3));
        std::filesystem::remove_all(dir.file("out"));
        CreateFolders(dir.file("out"));
        StopToken stop;
        const BuildProgress stopAt = [&](BuildPhase phase, int done, int) {
            if (phase == c.phase && done == c.done)
                stop.RequestStop();
        };
        EXPECT_THROW(BuildSite(s, MakeFakeFactory(log), stopAt, &stop), Stopped);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.file("out")))
            left.push_back(entry.path().lexically_relative(dir.file("out")).string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(log->quits, log->starts);
    }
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

TEST_F(BuildSiteTest, AFullDiskKeepsEveryPageWholeAndSaysWhy) {
    SmallDisk disk("96k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    s.OutputFolder = disk.path();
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
        const std::string suffix = ".htm\". No space left on device";
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        EXPECT_EQ(message.size() > suffix.size() ? message.substr(message.size() - suffix.size()) : "",
                  suffix)
            << message;
    }
    int whole = 0;
    for (const auto& entry : std::filesystem::directory_iterator(disk.path())) {
        if (entry.path().extension() != ".htm")
            continue;
        const std::string page = ReadWholeFile(entry.path().string());
        EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n") << entry.path() << " is cut short";
        ++whole;
    }
    EXPECT_GT(whole, 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(disk.path()))
        EXPECT_EQ(entry.path().string().find(".~new"), std::string::npos) << entry.path();
    EXPECT_EQ(log->quits, log->starts);
}

} // namespace
