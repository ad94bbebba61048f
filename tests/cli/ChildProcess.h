// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace leafsmith::test {

// Where a child's standard output and error go.
enum class ChildOutput {
    Read,       // standard error into a pipe the test reads; standard output inherited
    Closed,     // descriptors 0, 1 and 2 closed, as a shell's ">&- 2>&- <&-" does
    BrokenPipe, // both into a pipe whose reader is gone, as after "| head" has exited
};

// How a child starts.
struct ChildSetup {
    ChildOutput output = ChildOutput::Read;
    std::vector<std::string> environment; // "NAME=value", added to the test's own
    int user = -1;                        // >= 0: runs as this user and its group (the test runs as root)
};

// The user id of "nobody" when the test runs as root and can become it, else -1.
[[nodiscard]] int PlainUser();

// A program run as a child process; killed when the test ends first.
class Child {
public:
    // args[0] is the program.
    explicit Child(const std::vector<std::string>& args, ChildSetup setup = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads standard error until it holds text or the time is up; true when it does.
    bool WaitFor(const std::string& text, std::chrono::seconds limit);
    // Exit code (1000 + signal when a signal ended it), or -1 when the child still runs after limit.
    int Wait(std::chrono::seconds limit);
    void Signal(int signal) const;

    std::string err; // what was read of standard error

private:
    bool ReadUntil(std::chrono::steady_clock::time_point end);

    int m_pid = -1;
    int m_err = -1;
};

} // namespace leafsmith::test
