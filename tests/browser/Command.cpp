// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/Command.h"

#include <array>
#include <cstdio>

namespace leafsmith::test {

// Each single quote inside the text becomes '\'' (close the quote, an escaped quote, reopen). For
// example, it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// When popen fails, the result is an empty string, just as for a command that prints nothing. The
// exit status from pclose is not returned.
std::string CommandOutput(const std::string& commandLine) {
    std::string output;
    FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> buffer{};
    for (std::size_t count; (count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), count);
    ::pclose(pipe);
    return output;
}

} // namespace leafsmith::test
