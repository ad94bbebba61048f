// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace leafsmith {

// The phases of a build in the order they run.
enum class BuildPhase {
    StartingOffice, // starting the word processor; no count
    LayingOut,      // opening the document and laying it out in pages; no count
    Exporting,      // marking page starts and writing the document once as HTML; no count
    Converting,     // cutting page k of P out of the export
    Writing,        // writing page k of P of the site
};

// done of total in the phase; total is 0 while no count is known (the first three phases).
using BuildProgress = std::function<void(BuildPhase phase, int done, int total)>;

// The line that tells the user what happens: "Starting LibreOffice...", "Laying out the document...",
// "Exporting the document...", "Converting page k of P", "Writing page k of P".
[[nodiscard]] std::string PhaseText(BuildPhase phase, int done, int total);

} // namespace leafsmith
