#include "OfficeTestSupport.h"

#include "app/CommandLine.h"
#include "common/Files.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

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
        office->Open(project.file("sample.odt"));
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

} // namespace
} // namespace leafsmith::test
