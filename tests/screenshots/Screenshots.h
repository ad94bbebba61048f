// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QString>

namespace leafsmith {

class TMainFrm;

// Pictures of the window for the documentation, made by tools/screenshots.sh through the screenshot tool.

// Shows each of the four steps and saves the window's picture as folder/<prefix>stepN.png; false on a
// failed save.
[[nodiscard]] bool SaveStepScreenshots(TMainFrm& window, const QString& folder, const QString& prefix = {});

// Opens project, builds it into outputFolder and saves the end of the build as folder/<prefix>built.png;
// false when the project cannot be read, the build does not start or the picture is not saved.
[[nodiscard]] bool SaveBuiltScreenshot(TMainFrm& window, const QString& folder, const QString& prefix,
                                       const QString& project, const QString& outputFolder);

// A dark palette, to show the window as it looks in a dark desktop theme.
[[nodiscard]] QPalette DarkPalette();

} // namespace leafsmith
