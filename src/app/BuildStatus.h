// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace leafsmith {

// The status line after a finished build: "Built 3 pages in FOLDER", then ", with 2 warnings" when the
// build left any.
[[nodiscard]] QString FinishedBuildText(int pages, const QString& folder, int warnings);

} // namespace leafsmith
