// SPDX-License-Identifier: GPL-3.0-or-later
// "leafsmith build" with the real office, run as its own process (also as a plain user): the office runs
// in its jail, nothing reaches the network, and where no jail can be made standard error says so.
#include "app/CommandLine.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/LocalListener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace leafsmith;
using namespace leafsmith::test;
namespace fs = std::filesystem;

namespace {

// `code` stays -1 until the child ends. It then holds the exit status, or 1000 plus the signal
// when a signal ended the child.
struct ProgramRun {
    int code = -1;
    std::string err;
};

// Runs the program with the environment changed by `set`, as user uid (-1: this user); standard error
// is kept, standard output dropped.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& set, uid_t uid,
                      const std::string& errFile) {
    // Every inherited entry is kept unless its name, up to and including '=', matches one in
    // `set`; the entries of `set` are then appended. For example, "HOME=/x" in `set` drops
    // "HOME=/root", because their first five characters match.
    std::vector<std::string> environment;
    for (char** each = environ; *each != nullptr; ++each) {
        const std::string entry = *each;
        bool replaced = false;
        for (const std::string& change : set)
            replaced =
                replaced || entry.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0;
        if (!replaced)
            environment.push_back(entry);
    }
    environment.insert(environment.end(), set.begin(), set.end());
    // execve does not search PATH, so argv[0] must be the full path of the program.
    std::vector<std::string> argStrings{LEAFSMITH_PROGRAM};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    std::vector<char*> envp;
    // argv and envp point into the strings of argStrings and environment, so neither vector may
    // change again before execve.
    for (std::string& arg : argStrings)
        argv.push_back(arg.data());
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    // The file is opened before fork so that only the child writes to it. O_CLOEXEC closes this
    // descriptor at exec, while the copy that dup2 makes on standard error stays open.
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        // The supplementary groups are cleared and the group set before setuid, because once the
        // uid is dropped the process can no longer change them. The group id reuses the uid's
        // number. Exit code 126 reports a failed switch and 127 a failed exec.
        if (uid != static_cast<uid_t>(-1) &&
            (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gets 1000 plus the signal number, so it cannot be mistaken for an
    // exit code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status), ReadWholeFile(errFile)};
}

// A project beside an HTML document that shows a picture from the web.
std::string MakeProject(const std::string& folder, int port) {
    CreateFoldersOrThrow(folder + "/site");
    WriteWholeFile(folder + "/web.html",
                   "<html><body><p>before</p><p><img src=\"http://127.0.0.1:" + std::to_string(port) +
                       "/pixel.png\"></p><p>after</p></body></html>\n");
    ProjectSettings settings;
    settings.TemplateIndex = 1;
    settings.DocumentPath = "web.html";
    settings.OutputFolder = "site";
    SaveProject(settings, folder + "/p.lfp");
    return folder + "/p.lfp";
}

// Hands the folder and everything in it to uid (the group id reuses the same number). lchown
// changes a symbolic link itself rather than its target. An ASSERT in a void function returns at
// the first failure.
void GiveTo(const std::string& folder, uid_t uid) {
    ASSERT_EQ(::chown(folder.c_str(), uid, uid), 0);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(::lchown(entry.path().c_str(), uid, uid), 0);
}

// This user, and a plain user when the tests run as root: the jail needs no privilege.
TEST(CommandLineOffice, BuildsInTheJailWithoutReachingTheNetwork) {
    const uid_t plain = 65534; // nobody
    const struct {
        std::string name;
        uid_t uid;
    } cases[] = {{"this user", static_cast<uid_t>(-1)}, {"a plain user", plain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only root can switch to another user; otherwise the tests already run as a plain user.
        if (c.uid != static_cast<uid_t>(-1) && ::geteuid() != 0) {
            std::cout << "[  SKIPPED ] " << c.name
                      << ": the tests do not run as root, so they run as a plain "
                      << "user already\n";
            continue;
        }
        LocalListener web;
        ASSERT_GT(web.port(), 0);
        TempFolder folder;
        const std::string project = MakeProject(folder.file("project"), web.port());
        for (const char* own : {"home", "tmp"})
            ASSERT_TRUE(CreateFolders(folder.file(own)));
        // The home, temporary and cache folders lie inside the test's folder, so the plain user
        // can write its office files there after GiveTo.
        std::vector<std::string> environment{"HOME=" + folder.file("home"), "TMPDIR=" + folder.file("tmp"),
                                             "XDG_CACHE_HOME=" + folder.file("home/.cache")};
        if (c.uid != static_cast<uid_t>(-1)) {
            GiveTo(folder.path(), c.uid);
            // The folder's mode is set explicitly after the change of owner, so that others can
            // read and enter it.
            ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        }
        const ProgramRun run = RunProgram({"build", project}, environment, c.uid, folder.file("err.txt"));
        EXPECT_EQ(run.code, kExitBuilt) << run.err;
        // A missing jail does not fail the build, so the warning is checked on its own.
        EXPECT_EQ(run.err.find("without its jail"), std::string::npos) << run.err;
        EXPECT_TRUE(FileExists(folder.file("project/site/index.htm")));
        // No request means the office never fetched the picture from the web.
        EXPECT_TRUE(web.Requests().empty()) << ::testing::PrintToString(web.Requests());
    }
}

// A bubblewrap that cannot make a jail: the site is built, and standard error says what that means.
TEST(CommandLineOffice, WithoutAJailStandardErrorSaysSo) {
    // A script named bwrap comes first on PATH, prints a refusal and exits with 1. The site must
    // still be built, and standard error must quote the script's path and its message.
    TempFolder folder;
    LocalListener web;
    const std::string project = MakeProject(folder.file("project"), web.port());
    ASSERT_TRUE(CreateFolders(folder.file("bin")));
    WriteWholeFile(folder.file("bin/bwrap"),
                   "#!/bin/sh\necho 'bwrap: setting up uid map: Permission denied' >&2\nexit 1\n");
    ASSERT_EQ(::chmod(folder.file("bin/bwrap").c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    const ProgramRun run =
        RunProgram({"build", project}, {"PATH=" + folder.file("bin") + ":" + (path ? path : "/usr/bin")},
                   static_cast<uid_t>(-1), folder.file("err.txt"));
    EXPECT_EQ(run.code, kExitBuilt) << run.err;
    EXPECT_NE(run.err.find("LibreOffice ran without its jail (bubblewrap (" + folder.file("bin/bwrap") +
                           ") cannot make a jail here: bwrap: setting up uid map: Permission denied)"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(FileExists(folder.file("project/site/index.htm")));
}

// Process ids of the offices (and their jails) that the program with id pid started.
std::vector<int> OfficesOf(pid_t pid) {
    // /proc/PID/cmdline holds the arguments separated by NUL bytes. find still matches across
    // them, so a process counts when its arguments contain both the mark and "soffice". Entries
    // that cannot be read are skipped.
    const std::string mark = "leafsmith-office-" + std::to_string(pid) + "-";
    std::vector<int> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::string commandLine, reason; // a process that ends while read is passed over
        if (!ReadRegularFile((entry.path() / "cmdline").string(), commandLine, reason))
            continue;
        if (commandLine.find(mark) != std::string::npos && commandLine.find("soffice") != std::string::npos)
            found.push_back(std::atoi(entry.path().filename().c_str()));
    }
    return found;
}

// The window keeps an office from the start; whichever way the program ends, nothing of it stays.
TEST(WindowOffice, NothingOfTheWindowsOfficeOutlivesTheProgram) {
    const struct {
        const char* name;
        int signal;
    } cases[] = {{"a crash", SIGSEGV}, {"a kill", SIGKILL}, {"SIGTERM", SIGTERM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LocalListener web;
        const std::string project = MakeProject(folder.file("project"), web.port());
        ASSERT_TRUE(CreateFolders(folder.file("tmp")));
        // The offscreen platform lets the window run without a display. Every inherited entry
        // except TMPDIR and QT_QPA_PLATFORM is kept.
        std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + folder.file("tmp")};
        for (char** each = environ; *each != nullptr; ++each)
            if (std::string(*each).rfind("TMPDIR=", 0) != 0 &&
                std::string(*each).rfind("QT_QPA_PLATFORM=", 0) != 0)
                environment.push_back(*each);
        // A single project path, with no command, opens the window.
        std::vector<std::string> args{LEAFSMITH_PROGRAM, project};
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int devNull = ::open("/dev/null", O_RDWR);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ASSERT_GT(pid, 0);
        // Until the office itself runs in its jail, not only bubblewrap.
        bool started = false;
        // Polls for up to 1200 × 100 ms = 120 s. Bubblewrap's own command line also contains the
        // mark and "soffice", so only a process whose first argument contains "soffice.bin" counts
        // as the office itself.
        for (int i = 0; i < 1200 && !started; ++i) {
            for (const int office : OfficesOf(pid)) {
                std::string program, reason;
                started = started ||
                          (ReadRegularFile("/proc/" + std::to_string(office) + "/cmdline", program, reason) &&
                           program.substr(0, program.find('\0')).find("soffice.bin") != std::string::npos);
            }
            if (!started)
                ::usleep(100000);
        }
        EXPECT_TRUE(started) << "the window started its office in the background";
        ::kill(pid, c.signal);
        ::waitpid(pid, nullptr, 0);
        // Gives the offices up to 100 × 100 ms = 10 s to end after the program has been reaped.
        for (int i = 0; i < 100 && !OfficesOf(pid).empty(); ++i)
            ::usleep(100000);
        EXPECT_TRUE(OfficesOf(pid).empty()) << "the office outlived the program";
    }
}

} // namespace
