// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FolderLock.h"
#include "common/Error.h"
#include "common/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace leafsmith;
using leafsmith::test::TempFolder;

namespace {

std::string Busy(const std::string& folder) {
    return "Another build is already writing into \"" + folder + "\". Wait until it has finished.";
}

// The message of the Error that taking a lock on folder throws, or "" when the lock is taken.
std::string TryLock(const std::string& folder) {
    // The lock lives only inside the try block, so it is released before TryLock returns and
    // nothing stays held.
    try {
        FolderLock lock(folder);
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(FolderLock, SecondLockInOneProcessFailsForEverySpellingOfTheFolder) {
    TempFolder dir;
    CreateFoldersOrThrow(dir.file("site/sub"));
    ASSERT_EQ(::symlink(dir.file("site").c_str(), dir.file("link").c_str()), 0);
    // Every alias resolves to site: a trailing slash, a "." step, a ".." step out of sub, and a
    // symbolic link. All of them must find the lock already held.
    for (const std::string alias : {"site", "site/", "site/./", "site/sub/..", "link"}) {
        SCOPED_TRACE(alias);
        const FolderLock first(dir.file("site"));
        EXPECT_EQ(TryLock(dir.file(alias)), Busy(dir.file(alias)));
        EXPECT_EQ(TryLock(dir.file("site/sub")), "") << "a folder inside is a different folder";
    }
    // Each first lock ended with its loop iteration, so site is free again.
    EXPECT_EQ(TryLock(dir.file("site")), "") << "the lock outlived its owner";
}

TEST(FolderLock, MovingHandsTheLockOverAndAssigningDropsTheOldOne) {
    TempFolder dir;
    CreateFoldersOrThrow(dir.file("a"));
    CreateFoldersOrThrow(dir.file("b"));
    std::optional<FolderLock> moved;
    {
        FolderLock first(dir.file("a"));
        moved.emplace(std::move(first));
    }
    // first has been destroyed, but the lock moved into the optional keeps folder a held.
    EXPECT_EQ(TryLock(dir.file("a")), Busy(dir.file("a"))) << "the moved-from lock released it";
    *moved = FolderLock(dir.file("b"));
    EXPECT_EQ(moved->folder(), dir.file("b"));
    EXPECT_EQ(TryLock(dir.file("a")), "") << "the replaced lock is still held";
    EXPECT_EQ(TryLock(dir.file("b")), Busy(dir.file("b")));
    moved.reset();
    EXPECT_EQ(TryLock(dir.file("b")), "");
}

TEST(FolderLock, FolderThatCannotBeOpenedIsNamed) {
    TempFolder dir;
    WriteWholeFile(dir.file("file"), "x");
    EXPECT_EQ(TryLock(dir.file("none")),
              "Cannot open folder \"" + dir.file("none") + "\". No such file or directory");
    EXPECT_EQ(TryLock(dir.file("file")), "Cannot open folder \"" + dir.file("file") + "\". Not a directory");
    // A lock that fails to open its folder must not create that folder.
    EXPECT_EQ(::access(dir.file("none").c_str(), F_OK), -1) << "the lock created something";
}

TEST(FolderLock, HeldAcrossProcessesAndDroppedWhenTheHolderDies) {
    TempFolder dir;
    // The pipe lets the parent wait until the child has tried the lock. The child sends 'L' when
    // it holds the lock and 'E' when taking it threw.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        char state = 'E';
        try {
            FolderLock lock(dir.path());
            state = 'L';
            (void)!::write(ready[1], &state, 1);
            ::pause();
        } catch (...) {
            (void)!::write(ready[1], &state, 1);
        }
        ::_exit(0);
    }
    char state = 0;
    // Blocks until the child writes its state, so the following checks never run before the child
    // holds the lock.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(state, 'L');
    EXPECT_EQ(TryLock(dir.path()), Busy(dir.path()));
    // A killed build runs no destructor; the system drops its lock.
    ::kill(holder, SIGKILL);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(TryLock(dir.path()), "");

    const FolderLock held(dir.path());
    // The parent holds the lock. The second child exits with 0 only if it found the lock busy.
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0)
        ::_exit(TryLock(dir.path()) == Busy(dir.path()) ? 0 : 1);
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took a held lock";
}

TEST(FolderLock, ProgramsStartedByTheBuildDoNotKeepIt) {
    // The office outlives a crashed build for a moment; it must not hold the folder.
    TempFolder dir;
    pid_t program = 0;
    {
        const FolderLock lock(dir.path());
        char sleep[] = "sleep";
        char seconds[] = "30";
        char* argv[] = {sleep, seconds, nullptr};
        // The program is started while the lock is held. Once the lock goes out of scope the
        // folder must be free, even though the spawned process is still running.
        ASSERT_EQ(::posix_spawnp(&program, "sleep", nullptr, nullptr, argv, environ), 0);
    }
    EXPECT_EQ(TryLock(dir.path()), "");
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
}
