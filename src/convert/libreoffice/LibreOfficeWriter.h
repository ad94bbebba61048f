// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/WordProcessor.h"

#include <chrono>
#include <memory>
#include <string>

namespace leafsmith {

struct LibreOfficeOptions {
    // Folder holding soffice.bin; empty: $UNO_PATH, else the real soffice on PATH, else the default.
    std::string programFolder;
    // How long the office may take to accept the connection.
    std::chrono::milliseconds startDeadline{std::chrono::seconds(90)};
    // How long any one operation (opening, cutting, saving a page, ending) may take before the office is
    // killed and the operation fails.
    std::chrono::milliseconds callDeadline{std::chrono::seconds(300)};
};

// Starts a private headless LibreOffice Writer for one split; throws leafsmith::Error when it cannot.
[[nodiscard]] std::unique_ptr<WordProcessor> StartLibreOffice();
// As above, with options (program folder, deadlines); a separate name keeps &StartLibreOffice unambiguous.
[[nodiscard]] std::unique_ptr<WordProcessor> StartLibreOfficeWith(const LibreOfficeOptions& options);

} // namespace leafsmith
