// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace leafsmith::test {

using Clock = std::chrono::steady_clock;

// Gives a user id only when the effective user is root, since only root can switch to nobody.
int PlainUser() {
    const passwd* const nobody = ::getpwnam("nobody");
    return ::geteuid() == 0 && nobody != nullptr ? static_cast<int>(nobody->pw_uid) : -1;
}

Child::Child(const std::vector<std::string>& args, ChildSetup setup) {
    const ChildOutput output = setup.output;
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe");
    // execv needs non-const char pointers, so the arguments are copied into strings that stay
    // alive in the child until the exec.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& arg : copy)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    gid_t group = 0;
    if (setup.user >= 0) {
        const passwd* const user = ::getpwuid(static_cast<uid_t>(setup.user));
        // The user's primary group is used. When the user has no passwd entry, the user id number
        // is used as the group id.
        group = user != nullptr ? user->pw_gid : static_cast<gid_t>(setup.user);
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        // putenv keeps a pointer to each string in setup.environment, which lives in the child
        // until execv. The variables are added to the inherited environment.
        for (std::string& variable : setup.environment)
            ::putenv(variable.data());
        // The supplementary groups and the group are set before setuid, because once root is given
        // up those calls are refused. Exit code 126 marks a failed switch, and 127 a failed execv.
        if (setup.user >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 ||
                                ::setuid(static_cast<uid_t>(setup.user)) != 0))
            ::_exit(126);
        // Both pipe ends are closed after the dup2 calls, so the child holds the pipe only through
        // the descriptors it was duplicated onto.
        if (output == ChildOutput::Read) {
            ::dup2(fds[1], STDERR_FILENO);
        } else if (output == ChildOutput::BrokenPipe) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
        } else {
            ::close(STDIN_FILENO);
            ::close(STDOUT_FILENO);
            ::close(STDERR_FILENO);
        }
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent has closed its write end, so a read reaches the end of the stream once the child
    // and its descendants have closed theirs. For BrokenPipe, closing the read end leaves the
    // child writing into a pipe with no reader.
    m_err = fds[0];
    if (output != ChildOutput::Read) {
        ::close(m_err);
        m_err = -1;
    }
}

Child::~Child() {
    // A child not yet reaped by Wait is killed and reaped here, so no child outlives the test.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_err >= 0)
        ::close(m_err);
}

bool Child::WaitFor(const std::string& text, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    // Text already in err returns true at once. Otherwise, reading stops with false at the end of
    // the stream or at the deadline.
    while (err.find(text) == std::string::npos) {
        if (!ReadUntil(end))
            return false;
    }
    return true;
}

int Child::Wait(std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    // Drains standard error until the end of the stream or the deadline, then checks for an exit
    // every 20 ms.
    while (ReadUntil(end)) {
    }
    int status = 0;
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end)
            return -1;
        ::usleep(20000);
    }
    // After a timeout, m_pid is left set so that the destructor still kills the child.
    m_pid = -1;
    // A child ended by SIGKILL (9), for example, gives 1009.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

void Child::Signal(int signal) const {
    ::kill(m_pid, signal);
}

// Reads what is there before end; false at the end of the stream or of the time.
bool Child::ReadUntil(Clock::time_point end) {
    // The milliseconds left become the poll timeout. No time left, or no pipe (outputs other than
    // Read), returns false at once.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (m_err < 0 || left <= 0)
        return false;
    pollfd fd{m_err, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left)) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = ::read(m_err, buffer, sizeof buffer);
    // A read of 0 bytes is the end of the stream.
    if (n <= 0)
        return false;
    err.append(buffer, static_cast<std::size_t>(n));
    return true;
}

} // namespace leafsmith::test
