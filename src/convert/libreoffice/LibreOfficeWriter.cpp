// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/LibreOfficeWriter.h"

#include "convert/libreoffice/LibreOfficeSession.h"
#include "convert/libreoffice/OfficeKeeper.h"

namespace leafsmith {

std::unique_ptr<WordProcessor> StartLibreOffice() {
    return StartLibreOfficeWith(LibreOfficeOptions{});
}

// Each call gets a session with its own PrivateOfficeSource, so word processors made this way
// share no office with each other or with a keeper.
std::unique_ptr<WordProcessor> StartLibreOfficeWith(const LibreOfficeOptions& options) {
    return std::make_unique<office::LibreOfficeSession>(
        std::make_shared<office::PrivateOfficeSource>(options));
}

LibreOfficeKeeper::LibreOfficeKeeper(Use use, const LibreOfficeOptions& options) {
    // Each use turns on exactly one of the two settings: CommandLine the prepared profile, Window
    // the background restart.
    office::OfficeKeeper::Settings settings;
    settings.preparedProfile = use == Use::CommandLine;
    settings.restartInBackground = use == Use::Window;
    m_keeper = std::make_shared<office::OfficeKeeper>(options, settings);
}

LibreOfficeKeeper::~LibreOfficeKeeper() {
    // Factories hold the same shared OfficeKeeper, so Shutdown here ends the office for them too,
    // even though the object may outlive this keeper.
    m_keeper->Shutdown();
}

void LibreOfficeKeeper::StartInBackground(const std::string& documentFolder) {
    m_keeper->StartInBackground(documentFolder);
}

WordProcessorFactory LibreOfficeKeeper::Factory() const {
    // The shared_ptr is captured by value, so each session keeps the OfficeKeeper object alive
    // after the keeper is destroyed.
    return [keeper = m_keeper]() -> std::unique_ptr<WordProcessor> {
        return std::make_unique<office::LibreOfficeSession>(keeper);
    };
}

} // namespace leafsmith
