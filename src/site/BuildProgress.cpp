// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/BuildProgress.h"

namespace leafsmith {

std::string PhaseText(BuildPhase phase, int done, int total) {
    // The count is built for every phase, but only the Converting and Writing texts use it; for
    // example, done 3 and total 10 give "Writing page 3 of 10".
    const std::string count = std::to_string(done) + " of " + std::to_string(total);
    switch (phase) {
    case BuildPhase::StartingOffice:
        return "Starting LibreOffice...";
    case BuildPhase::LayingOut:
        return "Laying out the document...";
    case BuildPhase::Exporting:
        return "Exporting the document...";
    case BuildPhase::Converting:
        return "Converting page " + count;
    case BuildPhase::Writing:
        return "Writing page " + count;
    }
    // This is reached only for a value outside the enumerators, which yields an empty text.
    return {};
}

} // namespace leafsmith
