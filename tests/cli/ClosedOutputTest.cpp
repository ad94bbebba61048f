// SPDX-License-Identifier: GPL-3.0-or-later
// "leafsmith build" with its standard descriptors closed, or writing into a pipe whose reader has gone
// ("| head -n 2"): the build runs to its end and leaves nothing in the temporary folder.
#include "ChildProcess.h"
#include "app/CommandLine.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

// Lists the entry names of a folder. The tests expect an empty list, meaning the build left no
// files in its temporary folder.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

struct OutputCase {
    const char* name;
    ChildOutput output;
};

// Every test below runs once for each of these two output setups.
const OutputCase kOutputs[] = {
    {"descriptors 0-2 closed", ChildOutput::Closed},
    {"output into a pipe nobody reads", ChildOutput::BrokenPipe},
};

TEST(ClosedOutput, TheBuildRunsToItsEnd) {
    for (const OutputCase& c : kOutputs) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // A fresh folder given to the build as TMPDIR, so that anything the build leaves there can
        // be seen.
        TempFolder temporary;
        CreateFolders(dir.file("site"));
        // The fake document has three parts, and the check below expects page2.htm among the built
        // pages.
        WriteWholeFile(dir.file("doc.txt"), FakeDocumentText({"one", "two", "three"}));
        ProjectSettings settings;
        settings.TemplateIndex = 0;
        settings.DocumentPath = dir.file("doc.txt");
        settings.OutputFolder = dir.file("site");
        SaveProject(settings, dir.file("p.lfp"));

        // The child runs as the current user with TMPDIR added to the test's environment, and its
        // output goes where the case says.
        Child child({LEAFSMITH_SLOW_CLI, "0", "build", dir.file("p.lfp")},
                    {c.output, {"TMPDIR=" + temporary.path()}});
        // A build still running after 60 seconds gives -1, which fails the comparison with
        // kExitBuilt.
        EXPECT_EQ(child.Wait(std::chrono::seconds(60)), kExitBuilt);
        EXPECT_TRUE(FileExists(dir.file("site/page2.htm")));
        EXPECT_EQ(Listing(temporary.path()), std::vector<std::string>()) << "left by the build";
    }
}

// The program itself, with LibreOffice, on the sample.
TEST(ClosedOutputOffice, TheProgramBuildsTheSample) {
    for (const OutputCase& c : kOutputs) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        TempFolder temporary;
        for (const char* name : {"sample.lfp", "sample.odt", "header.png"})
            ASSERT_TRUE(CopyFileReplacing(std::string(LEAFSMITH_EXAMPLES) + "/" + name, dir.file(name)));
        ASSERT_TRUE(CreateFolders(dir.file("site")));
        Child child({LEAFSMITH_PROGRAM, "build", dir.file("sample.lfp")},
                    {c.output, {"TMPDIR=" + temporary.path()}});
        // This run uses LibreOffice on the sample, so it gets 300 seconds rather than 60.
        EXPECT_EQ(child.Wait(std::chrono::seconds(300)), kExitBuilt);
        EXPECT_TRUE(FileExists(dir.file("site/index.htm")));
        EXPECT_EQ(Listing(temporary.path()), std::vector<std::string>()) << "left by the build";
    }
}

} // namespace
