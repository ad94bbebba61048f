// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/WorkFolder.h"
#include "common/Error.h"
#include "common/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace leafsmith;
using leafsmith::test::TempFolder;

namespace {

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The path of a working folder that a process made under root and left behind when it died.
std::string LeftByADeadProcess(const std::string& root) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "";
    const pid_t child = ::fork();
    if (child == 0) {
        // Leaked on purpose: a killed build runs no destructor.
        const std::string path = (new WorkFolder(root))->path();
        (void)!::write(channel[1], path.data(), path.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    char buffer[4096];
    // One read of up to 4096 bytes is taken as the whole path.
    const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
}

} // namespace

TEST(WorkFolder, PrivateFolderUnderTheTemporaryRootNamedAfterItsProcess) {
    TempFolder root;
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("TMPDIR", (root.path() + "/").c_str(), 1);
    std::string path;
    {
        const WorkFolder work;
        path = work.path();
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(path.substr(0, root.path().size() + 1), root.path() + "/");
        const std::string name = FileNameOf(path);
        const std::string stem = "leafsmith-build-" + std::to_string(::getpid()) + "-";
        EXPECT_EQ(name.substr(0, stem.size()), stem);
        EXPECT_EQ(name.size(), stem.size() + 6);
        EXPECT_NE(WorkFolder().path(), path) << "two builds of one process share a folder";
    }
    // TMPDIR is put back before TemporaryRoot is asked. That call falls back to "/tmp" when TMPDIR
    // is unset or empty.
    if (saved != nullptr)
        ::setenv("TMPDIR", previous.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_FALSE(FolderExists(path));
    EXPECT_EQ(WorkFolder::TemporaryRoot(), saved != nullptr && *saved != '\0' ? previous : "/tmp");
}

TEST(WorkFolder, RemovalNeverFollowsALinkOutOfTheFolder) {
    // An export of a hostile document may leave links to the user's files among the working files.
    TempFolder root;
    TempFolder outside;
    WriteWholeFile(outside.file("keep.txt"), "mine");
    CreateFoldersOrThrow(outside.file("folder"));
    WriteWholeFile(outside.file("folder/keep.txt"), "mine");
    std::string path;
    try {
        const WorkFolder work(root.path());
        path = work.path();
        CreateFoldersOrThrow(work.file("page_files/deeper"));
        WriteWholeFile(work.file("page_files/deeper/0.png"), "picture");
        for (const auto& [link, target] : {std::pair{"to-file", "keep.txt"},
                                           {"to-folder", "folder"},
                                           {"page_files/deeper/up", "folder"},
                                           {"dangling", "none"}})
            ASSERT_EQ(::symlink(outside.file(target).c_str(), work.file(link).c_str()), 0) << link;
        ::chmod(work.file("page_files").c_str(), 0500);
        // The throw destroys the WorkFolder during unwinding, the path a failed build takes.
        throw Error("the build failed");
    } catch (const Error&) {
    }
    EXPECT_FALSE(FolderExists(path));
    EXPECT_EQ(ReadWholeFile(outside.file("keep.txt")), "mine");
    EXPECT_EQ(ReadWholeFile(outside.file("folder/keep.txt")), "mine");
}

TEST(WorkFolder, UncreatableFolderIsNamed) {
    TempFolder root;
    try {
        const WorkFolder work(root.file("none"));
        FAIL() << "made " << work.path();
    } catch (const Error& error) {
        // The message shows the pattern with XXXXXX, not a filled-in name.
        const std::string pattern =
            root.file("none") + "/leafsmith-build-" + std::to_string(::getpid()) + "-XXXXXX";
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create folder \"" + pattern + "\". No such file or directory");
    }
}

TEST(WorkFolder, RemoveStaleTakesOnlyFoldersOfDeadProcesses) {
    TempFolder root;
    const std::string dead = LeftByADeadProcess(root.path());
    ASSERT_TRUE(FolderExists(dead));
    WriteWholeFile(dead + "/export.html", "left over");
    const WorkFolder mine(root.path());
    // 16 is the length of "leafsmith-build-". For "leafsmith-build-4321-abcdef", rfind gives 20,
    // so substr(16, 4) yields "4321".
    const std::string deadPid = FileNameOf(dead).substr(16, FileNameOf(dead).rfind('-') - 16);
    // Names that only look like working folders, and a link to a folder of a dead process.
    const std::string parent = "leafsmith-build-" + std::to_string(::getppid()) + "-abcdef";
    for (const std::string& name :
         {parent, std::string("leafsmith-build-x1-abcdef"), std::string("leafsmith-build--a"),
          std::string("leafsmith-build-99999999999-a"), std::string("other-1-abcdef")})
        CreateFoldersOrThrow(root.file(name));
    TempFolder target;
    // The link carries the dead process's pid in its name but is not a folder of its own. The
    // count of 1 shows it is neither counted nor followed to its target.
    ASSERT_EQ(::symlink(target.path().c_str(), root.file("leafsmith-build-" + deadPid + "-link").c_str()), 0);

    EXPECT_EQ(WorkFolder::RemoveStale(root.path()), 1);
    EXPECT_FALSE(FolderExists(dead));
    EXPECT_TRUE(FolderExists(mine.path()));
    EXPECT_TRUE(FolderExists(root.file(parent))) << "the folder of a running process went";
    EXPECT_TRUE(FolderExists(target.path()));
    EXPECT_EQ(WorkFolder::RemoveStale(root.path()), 0);
    // A root that does not exist removes nothing and throws nothing.
    EXPECT_EQ(WorkFolder::RemoveStale(root.file("none")), 0);
}
