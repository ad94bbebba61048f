#include "OfficeTestSupport.h"

#include "app/CommandLine.h"
#include "common/Files.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "site/BuildSite.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

using testing::HasSubstr;

// The sample project, built with the real office the way the README's first command builds it.
TEST(EndToEnd, TheSampleProjectBuildsASiteWithEveryPageAndPicture) {
    TempFolder project;
    for (const char* name : {"sample.lfp", "sample.odt"})
        ASSERT_TRUE(CopyFileReplacing(std::string(LEAFSMITH_EXAMPLES) + "/" + name, project.file(name)));
    ASSERT_TRUE(CreateFolders(project.file("site")));
    const std::string digest = FileDigest(project.file("sample.odt"));

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCommandLine({"build", project.file("sample.lfp")}, &StartLibreOffice, out, err), 0)
        << err.str();

    {
        std::unique_ptr<WordProcessor> office = StartLibreOffice();
        office->Open(project.file("sample.odt"), "");
        const int pages = office->PageCount();
        office->Quit();
        EXPECT_THAT(out.str(),
                    HasSubstr("Built " + std::to_string(pages) + " pages in " + project.file("site")));
        EXPECT_TRUE(FileExists(project.file("site/index.htm")));
        for (int page = 1; page < pages; ++page)
            EXPECT_TRUE(FileExists(project.file("site/page" + std::to_string(page) + ".htm"))) << page;
        EXPECT_FALSE(FileExists(project.file("site/page" + std::to_string(pages) + ".htm")));
    }
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(project.file("site"))) {
        if (entry.path().extension() != ".htm")
            continue;
        for (const std::string& value : SourceValues(entry.path().string()))
            if (value.rfind("images/", 0) == 0) {
                EXPECT_TRUE(FileExists(project.file("site/" + value))) << value << " in " << entry.path();
                ++pictures;
            }
    }
    EXPECT_GE(pictures, 4) << "the sample's pictures appear on its pages";
    EXPECT_FALSE(FileExists(project.file("site/~tmp.odt"))) << "the working copy is removed";
    EXPECT_EQ(FileDigest(project.file("sample.odt")), digest);
    EXPECT_TRUE(OurOfficeProcesses().empty());
    EXPECT_TRUE(OurProfileFolders().empty());
    EXPECT_TRUE(LockFiles(project.path()).empty());
}

// The build splits a working copy in the output folder; an HTML document's relative picture links still
// resolve against the original's folder.
TEST(EndToEnd, AnHtmlDocumentBuiltIntoAnotherFolderKeepsItsPictures) {
    std::string picture;
    for (const fs::directory_entry& entry : fs::directory_iterator(OfficeFixture("")))
        if (entry.path().extension() == ".png")
            picture = entry.path().string();
    ASSERT_FALSE(picture.empty()) << "the fixtures hold an HTML document's pictures";
    const struct {
        std::string name;
        std::string src; // as written in the document
    } cases[] = {
        {"beside the document", "beside.png"},
        {"in a subfolder", "pictures/inner.png"},
        {"with a space in its name", "pictures/two%20words.png"},
    };
    TempFolder folder;
    ASSERT_TRUE(CreateFolders(folder.file("doc/pictures")));
    ASSERT_TRUE(CreateFolders(folder.file("site")));
    std::string body;
    for (const auto& c : cases) {
        std::string file = c.src;
        if (const std::size_t space = file.find("%20"); space != std::string::npos)
            file.replace(space, 3, " ");
        ASSERT_TRUE(CopyFileReplacing(picture, folder.file("doc/" + file)));
        body += "<p>word" + std::to_string(body.size()) + "</p><p><img src=\"" + c.src +
                "\" width=\"48\" height=\"32\"></p>\n";
    }
    WriteWholeFile(folder.file("doc/page.html"), "<html><body>\n" + body + "</body></html>\n");
    ProjectSettings settings;
    settings.TemplateIndex = 0;
    settings.DocumentPath = folder.file("doc/page.html");
    settings.OutputFolder = folder.file("site");
    ASSERT_EQ(CheckBuild(settings), "");

    ASSERT_EQ(BuildSite(settings, &StartLibreOffice).pages, 1);

    std::vector<std::string> pictures;
    for (const std::string& value : SourceValues(folder.file("site/index.htm"))) {
        for (const auto& c : cases)
            EXPECT_EQ(value.find(c.src.substr(c.src.rfind('/') + 1)), std::string::npos)
                << c.name << ": " << value << " still names the original";
        if (value.rfind("images/", 0) == 0) {
            EXPECT_TRUE(FileExists(folder.file("site/" + value))) << value;
            pictures.push_back(value);
        }
    }
    EXPECT_EQ(pictures.size(), std::size(cases)) << "every picture is in images/ and on the page";
    EXPECT_FALSE(FileExists(folder.file("site/~tmp.html"))) << "the working copy is removed";
    EXPECT_TRUE(OurOfficeProcesses().empty());
    EXPECT_TRUE(LockFiles(folder.file("doc")).empty());
}

} // namespace
} // namespace leafsmith::test
