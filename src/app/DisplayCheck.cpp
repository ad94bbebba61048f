// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayCheck.h"

#include <cstdlib>

namespace leafsmith {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty value counts as unset.
    return value != nullptr && *value != '\0';
}

} // namespace

bool HasDisplay() {
    // Any one of the three is enough; QT_QPA_PLATFORM counts whatever platform it names, such as
    // offscreen with no display server at all.
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

const char* NoDisplayMessage() {
    return "No display: the Leafsmith window needs a graphical desktop, and neither DISPLAY nor "
           "WAYLAND_DISPLAY is set.\nTo build a site without a window, run: leafsmith build PROJECT.lfp";
}

} // namespace leafsmith
