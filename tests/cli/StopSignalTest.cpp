// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C during "leafsmith build": the command line of the program runs as a child with a slow fake
// word processor, and the test signals it once its progress shows that the build is running.
#include "ChildProcess.h"
#include "app/CommandLine.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

TEST(StopSignal, StopsTheBuildAndExits130) {
    const struct {
        const char* name;
        std::vector<int> signals;
        const char* delay;     // of every word-processor call, in ms; "!": not given up when interrupted
        const char* runningAt; // progress that shows the build runs
    } cases[] = {
        // The office is ended at once, so a call of a minute does not hold the stop up.
        {"Ctrl-C", {SIGINT}, "60000", "Laying out the document..."},
        {"SIGTERM", {SIGTERM}, "60000", "Laying out the document..."},
        // An office that does not end: only ending at once is quick enough.
        {"a second Ctrl-C ends at once", {SIGINT, SIGINT}, "!60000", "Starting LibreOffice..."},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        CreateFolders(dir.file("site"));
        WriteWholeFile(dir.file("doc.txt"), FakeDocumentText(std::vector<std::string>(200, "text")));
        ProjectSettings settings;
        settings.TemplateIndex = 0;
        settings.DocumentPath = dir.file("doc.txt");
        settings.OutputFolder = dir.file("site");
        SaveProject(settings, dir.file("p.lfp"));

        Child child({LEAFSMITH_SLOW_CLI, c.delay, "build", dir.file("p.lfp")});
        ASSERT_TRUE(child.WaitFor(c.runningAt, std::chrono::seconds(60))) << c.name << "\n" << child.err;
        for (const int signal : c.signals) {
            child.Signal(signal);
            ::usleep(100000);
        }
        EXPECT_EQ(child.Wait(std::chrono::seconds(30)), kExitStopped) << c.name << "\n" << child.err;
        EXPECT_NE(child.err.find("Stopped.\n"), std::string::npos) << c.name << "\n" << child.err;
        EXPECT_FALSE(FileExists(dir.file("site/page199.htm"))) << c.name;
    }
}

// The program itself on the sample: Ctrl-C while LibreOffice starts ends the build at its first check,
// and no page is written.
TEST(StopSignalOffice, CtrlCStopsTheProgramOnTheSample) {
    TempFolder dir;
    for (const char* name : {"sample.lfp", "sample.odt", "header.png"})
        ASSERT_TRUE(CopyFileReplacing(std::string(LEAFSMITH_EXAMPLES) + "/" + name, dir.file(name)));
    ASSERT_TRUE(CreateFolders(dir.file("site")));
    // The build's work folder, the office's profile and its temporary files all go into this TMPDIR.
    TempFolder temporary;
    Child child({LEAFSMITH_PROGRAM, "build", dir.file("sample.lfp")},
                {ChildOutput::Read, {"TMPDIR=" + temporary.path()}});

    // Stopped while the office works on the document: it is ended at once.
    ASSERT_TRUE(child.WaitFor("Laying out the document...", std::chrono::seconds(60))) << child.err;
    child.Signal(SIGINT);
    EXPECT_EQ(child.Wait(std::chrono::seconds(60)), kExitStopped) << child.err;
    EXPECT_NE(child.err.find("Stopped.\n"), std::string::npos) << child.err;
    EXPECT_FALSE(FileExists(dir.file("site/index.htm")));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temporary.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

} // namespace
