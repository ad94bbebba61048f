#include "app/CommandLine.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

RunResult RunWith(const std::vector<std::string>& args, FakeFaults faults = {}) {
    std::ostringstream out, err;
    const int code =
        RunCommandLine(args, MakeFakeFactory(std::make_shared<FakeLog>(), std::move(faults)), out, err);
    return {code, out.str(), err.str()};
}

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        CreateFolders(dir.file("project/site"));
        WriteWholeFile(dir.file("project/doc.txt"), FakeDocumentText({"a", "b", "c"}));
        settings.TemplateIndex = 1;
        settings.DocumentPath = "doc.txt"; // relative to the project file's folder
        settings.OutputFolder = "site/";
        SaveProject(settings, project());
    }
    [[nodiscard]] std::string project() const { return dir.file("project/p.lfp"); }

    TempFolder dir;
    ProjectSettings settings;
};

TEST_F(CommandLineTest, BuildsWithPathsRelativeToTheProject) {
    const RunResult run = RunWith({"build", project()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(FileExists(dir.file("project/site/page2.htm")));
    EXPECT_NE(run.out.find("Converting page 3 of 3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Writing page 3 of 3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Built 3 pages in " + dir.file("project/site")), std::string::npos) << run.out;
}

TEST_F(CommandLineTest, FailuresExitNonZeroWithTheMessage) {
    settings.TemplateIndex = -1;
    SaveProject(settings, dir.file("project/none.lfp"));
    WriteWholeFile(dir.file("project/other.lfp"), "something else\r\n");
    const struct {
        std::vector<std::string> args;
        FakeFaults faults;
        std::string message;
    } cases[] = {
        {{"build", dir.file("project/none.lfp")}, {}, "Please select a template at page 1!"},
        {{"build", dir.file("project/missing.lfp")}, {}, "Cannot open file"},
        {{"build", dir.file("project/other.lfp")}, {}, "is not a Leafsmith project file"},
        {{"build", dir.file("project/p.lfp")}, {"Start", 1}, "Fake failure in Start."},
        {{"build"}, {}, "Usage:"},
        {{"frobnicate", "x"}, {}, "Usage:"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunWith(c.args, c.faults);
        EXPECT_NE(run.code, 0) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(RunWith({"--version"}).out, "Leafsmith Version 2.0\n");
    const RunResult help = RunWith({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("build PROJECT.lfp"), std::string::npos);
}

} // namespace
