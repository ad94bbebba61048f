// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C during "leafsmith build": the command line of the program runs as a child with a slow fake
// word processor, and the test signals it once its progress shows that the build is running.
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
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace leafsmith;
using namespace leafsmith::test;
using Clock = std::chrono::steady_clock;

namespace {

// A child process whose standard error the test reads.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        std::vector<char*> argv;
        std::vector<std::string> copy = args;
        for (std::string& arg : copy)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_err = fds[0];
    }
    ~Child() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_err);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads standard error until it holds text or the time is up; true when it does.
    bool WaitFor(const std::string& text, std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (err.find(text) == std::string::npos) {
            if (!ReadUntil(end))
                return false;
        }
        return true;
    }
    // Exit code (1000 + signal when a signal ended it), or -1 when the child still runs after limit.
    int Wait(std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (ReadUntil(end)) {
        }
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (Clock::now() > end)
                return -1;
            ::usleep(20000);
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    void Signal(int signal) const { ::kill(m_pid, signal); }

    std::string err;

private:
    // Reads what is there before end; false at the end of the stream or of the time.
    bool ReadUntil(Clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{m_err, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left)) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::read(m_err, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        err.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_err = -1;
};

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
    const char* const previous = std::getenv("TMPDIR");
    const std::string saved = previous ? previous : "";
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    Child child({LEAFSMITH_PROGRAM, "build", dir.file("sample.lfp")});
    if (previous)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");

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
