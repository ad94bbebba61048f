// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace leafsmith {

// The one error type of the core and the office layer: its message is the text the user sees.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The message as the error box shows it: a "." appended when the last character sorts after ".".
[[nodiscard]] std::string MessageForDisplay(const std::string& message);

} // namespace leafsmith
