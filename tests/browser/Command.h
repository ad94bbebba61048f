// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith::test {

// The text quoted for a POSIX shell.
[[nodiscard]] std::string ShellQuoted(const std::string& text);
// Runs a shell command line and returns what it writes to standard output.
[[nodiscard]] std::string CommandOutput(const std::string& commandLine);

} // namespace leafsmith::test
