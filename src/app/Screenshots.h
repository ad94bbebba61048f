#pragma once

#include <QString>

namespace leafsmith {

class TMainFrm;

// Shows each of the four steps and saves the window's picture as folder/stepN.png; false on a failed save.
[[nodiscard]] bool SaveStepScreenshots(TMainFrm& window, const QString& folder);

} // namespace leafsmith
