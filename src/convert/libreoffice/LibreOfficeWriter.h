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
    // The bubblewrap program that jails the office; empty: "bwrap" on PATH, else /usr/bin/bwrap. Where no
    // jail can be made the office runs without one and each build says so in its warnings.
    std::string jailProgram;
    // How long the office may take to accept the connection.
    std::chrono::milliseconds startDeadline{std::chrono::seconds(90)};
    // How long any one operation (opening, cutting, saving a page, ending) may take before the office is
    // killed and the operation fails.
    std::chrono::milliseconds callDeadline{std::chrono::seconds(300)};
};

namespace office {
class OfficeKeeper;
}

// One LibreOffice kept running for many builds, one at a time: each gets a word processor on it that
// opens its document anew and closes it after. The office starts in the background or for the first
// build, and starts again when it has died, stopped answering or been stopped, or when a document lies
// in another folder than the one its jail shows. Destroying the keeper ends the office.
class LibreOfficeKeeper {
public:
    enum class Use {
        Window,     // a lost office is started again at once; a fresh private profile
        CommandLine // the prepared profile in the user's cache folder when no other build holds it
    };
    explicit LibreOfficeKeeper(Use use, const LibreOfficeOptions& options = {});
    ~LibreOfficeKeeper();
    LibreOfficeKeeper(const LibreOfficeKeeper&) = delete;
    LibreOfficeKeeper& operator=(const LibreOfficeKeeper&) = delete;

    // Starts the office now, off the calling thread, its jail showing documentFolder ("" for none).
    void StartInBackground(const std::string& documentFolder = {});
    // Word processors on the kept office; they fail once the keeper is gone.
    [[nodiscard]] WordProcessorFactory Factory() const;

private:
    std::shared_ptr<office::OfficeKeeper> m_keeper;
};

// A private headless LibreOffice Writer for one split, started when the first document is opened (its
// jail shows that document's folder); throws leafsmith::Error when LibreOffice is not installed.
[[nodiscard]] std::unique_ptr<WordProcessor> StartLibreOffice();
// As above, with options (program folder, deadlines); a separate name keeps &StartLibreOffice unambiguous.
[[nodiscard]] std::unique_ptr<WordProcessor> StartLibreOfficeWith(const LibreOfficeOptions& options);

} // namespace leafsmith
