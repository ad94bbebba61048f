// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace leafsmith {

// The name of the program's .desktop file and of its icon in the icon theme.
inline const char* const kApplicationId = "example.leafsmith.Leafsmith";

// The program's icon from the desktop's icon theme, else the drawing installed with it, carried inside.
[[nodiscard]] QIcon ProgramIcon();

// Tells the desktop which .desktop file the program's windows belong to, so that task bars group them and
// show its icon, and gives every window that icon.
void SetDesktopIdentity();

} // namespace leafsmith
