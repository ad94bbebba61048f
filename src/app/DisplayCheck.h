// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace leafsmith {

// Whether the window has somewhere to show: an X11 or Wayland session, or a Qt platform named by
// QT_QPA_PLATFORM (offscreen, for instance). Without one Qt would abort with advice that does not help.
[[nodiscard]] bool HasDisplay();

// Printed instead of opening the window when there is no display; names the way to build without one.
[[nodiscard]] const char* NoDisplayMessage();

} // namespace leafsmith
