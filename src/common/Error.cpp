// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Error.h"

namespace leafsmith {

std::string MessageForDisplay(const std::string& message) {
    // The unsigned cast makes UTF-8 bytes count as after "."; "Disk full" gains a full stop, a
    // closing ")" does not.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

} // namespace leafsmith
