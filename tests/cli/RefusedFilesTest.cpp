// SPDX-License-Identifier: GPL-3.0-or-later
// "leafsmith build" given a project file or document that is no regular file of a sane size: refused at
// once, naming the path, where reading it would hang (a FIFO) or never end (/dev/zero).
#include "ChildProcess.h"
#include "app/CommandLine.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

// Each case runs the slow command line as its own process with a delay of 0. The 60-second wait
// turns a hang on the FIFO or /dev/zero into a failed check instead of a test that never ends.
TEST(RefusedFiles, ARunRefusesThemAtOnceNamingThePath) {
    TempFolder dir;
    CreateFolders(dir.file("site"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Saves a project that names `document` and writes to the absolute site folder, and returns
    // the project's path.
    const auto project = [&dir](const std::string& name, const std::string& document) {
        ProjectSettings settings;
        settings.TemplateIndex = 0;
        settings.DocumentPath = document;
        settings.OutputFolder = dir.file("site");
        SaveProject(settings, dir.file(name));
        return dir.file(name);
    };
    // One byte over 1 MiB, so the file is just past the size limit.
    WriteWholeFile(dir.file("big.lfp"), std::string((1 << 20) + 1, '\n'));
    const struct {
        std::string project;
        std::string message; // the whole of standard error
    } cases[] = {
        {dir.file("fifo"), "Cannot open file \"" + dir.file("fifo") + "\". Is a named pipe, not a file."},
        {"/dev/zero", "Cannot open file \"/dev/zero\". Is a device, not a file."},
        {dir.file("big.lfp"),
         "Cannot open file \"" + dir.file("big.lfp") + "\". File too large: more than 1 MiB."},
        {project("fifo.lfp", dir.file("fifo")),
         "Please locate a document! \"" + dir.file("fifo") + "\": Is a named pipe, not a file."},
        {project("zero.lfp", "/dev/zero"),
         "Please locate a document! \"/dev/zero\": Is a device, not a file."},
        {project("folder.lfp", dir.path()),
         "Please locate a document! \"" + dir.path() + "\": Is a directory."},
    };
    for (const auto& c : cases) {
        Child child({LEAFSMITH_SLOW_CLI, "0", "build", c.project});
        EXPECT_EQ(child.Wait(std::chrono::seconds(60)), kExitFailed) << c.project;
        // All of standard error must be exactly this one line.
        EXPECT_EQ(child.err, "leafsmith: " + c.message + "\n");
    }
}

} // namespace

namespace {

// Run as a plain user, where permissions hold: what it cannot read is named with the system's reason,
// and what it publishes gets its normal file mode, whatever the mode of the source.
TEST(RefusedFiles, APlainUserIsToldWhatItCannotRead) {
    // A negative value means no child can run as the plain user.
    const int user = PlainUser();
    if (user < 0)
        GTEST_SKIP() << "needs root to run a child as the user nobody";
    TempFolder dir;
    // Lets the plain user enter the folder and read the files in it that have open modes.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    CreateFolders(dir.file("site"));
    // The plain user owns site, so it can write the pages there.
    ASSERT_EQ(::chown(dir.file("site").c_str(), static_cast<uid_t>(user), static_cast<gid_t>(-1)), 0);
    WriteWholeFile(dir.file("private.png"), TinyPng());
    WriteWholeFile(dir.file("own.png"), TinyPng());
    WriteWholeFile(dir.file("doc.txt"), FakeDocumentText({"link:own.png"}));
    WriteWholeFile(dir.file("secret.txt"), FakeDocumentText({"secret"}));
    // Mode 0600 makes these files readable by their owner only. own.png is then given to the plain
    // user, so of the three only own.png stays readable by it.
    for (const char* name : {"private.png", "own.png", "secret.txt"})
        ASSERT_EQ(::chmod(dir.file(name).c_str(), 0600), 0);
    ASSERT_EQ(::chown(dir.file("own.png").c_str(), static_cast<uid_t>(user), static_cast<gid_t>(-1)), 0);
    const auto project = [&dir](const std::string& name, const std::string& document) {
        ProjectSettings settings;
        settings.TemplateIndex = 0;
        settings.DocumentPath = document;
        settings.OutputFolder = dir.file("site");
        settings.HeaderImagePath = dir.file("own.png");
        SaveProject(settings, dir.file(name));
        return dir.file(name);
    };
    // unreadable.lfp stays owned by root with mode 0600, so the plain user cannot read it.
    const std::string unreadableProject = project("unreadable.lfp", dir.file("doc.txt"));
    ASSERT_EQ(::chmod(unreadableProject.c_str(), 0600), 0);
    const struct {
        std::string project;
        int code;
        std::string err; // the whole of standard error
    } cases[] = {
        {unreadableProject, kExitFailed,
         "leafsmith: Cannot open file \"" + unreadableProject + "\". Permission denied.\n"},
        {project("secret.lfp", dir.file("secret.txt")), kExitFailed,
         "leafsmith: Please locate a document! \"" + dir.file("secret.txt") + "\": Permission denied.\n"},
        {project("own.lfp", dir.file("doc.txt")), kExitBuilt, ""},
    };
    // umask can only be read by setting it, so the old mask is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    for (const auto& c : cases) {
        // The child runs as the plain user, with its standard error read into `child.err`.
        Child child({LEAFSMITH_SLOW_CLI, "0", "build", "--quiet", c.project}, {ChildOutput::Read, {}, user});
        EXPECT_EQ(child.Wait(std::chrono::seconds(60)), c.code) << c.project;
        EXPECT_EQ(child.err, c.err);
    }
    // Each published image must get 0666 without the umask bits, whatever mode its source had. For
    // example, a mask of 022 gives 0644, even though the sources are 0600.
    for (const char* published : {"site/images/0.png", "site/images/own.png"}) {
        struct stat info {};
        ASSERT_EQ(::stat(dir.file(published).c_str(), &info), 0) << published;
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << published << " keeps its source's private mode";
    }
}

} // namespace
