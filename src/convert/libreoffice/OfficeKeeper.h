// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/libreoffice/LibreOfficeSession.h"
#include "convert/libreoffice/PreparedProfile.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace leafsmith::office {

// Keeps one office running for many builds, one build at a time. A thread of its own starts it (in the
// background when asked, or for a build that needs it), watches it while it waits, and starts it again
// when it has died or when a build stopped it. A build whose document lies in another folder than the
// one its jail shows gets an office started for that folder. Destroying the keeper ends the office.
class OfficeKeeper : public OfficeSource {
public:
    struct Settings {
        bool preparedProfile = false;    // use the profile in the user's cache folder when it is free
        bool restartInBackground = true; // start a lost office again at once, not at the next build
    };
    OfficeKeeper(const LibreOfficeOptions& options, const Settings& settings);
    ~OfficeKeeper() override;
    OfficeKeeper(const OfficeKeeper&) = delete;
    OfficeKeeper& operator=(const OfficeKeeper&) = delete;

    // Starts the office in the background, its jail showing documentFolder ("" for none).
    void StartInBackground(const std::string& documentFolder);
    // Ends the office and the keeper's thread; later builds fail. Safe to call twice.
    void Shutdown() noexcept;

    [[nodiscard]] std::shared_ptr<OfficeInstance> Acquire(const std::string& documentFolder,
                                                          const std::string& writableFolder,
                                                          const std::atomic<bool>& stop) override;
    void Release(std::shared_ptr<OfficeInstance> office) noexcept override;

private:
    void Keep();
    // Starts an office for folder; called on the keeper's thread without the lock held.
    std::shared_ptr<OfficeInstance> Start(const std::string& folder, std::string& error);
    void EndOffice(std::shared_ptr<OfficeInstance> office) noexcept;

    LibreOfficeOptions m_options;
    Settings m_settings;
    std::string m_programFolder;
    std::string m_missing; // why no office can be started at all

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<OfficeInstance> m_office;   // the kept office, once it accepts connections
    std::shared_ptr<OfficeInstance> m_starting; // while the thread starts one
    std::unique_ptr<PreparedProfile> m_profile; // held while the kept office uses it
    std::string m_folder;                       // the document folder the kept office is (to be) started for
    std::string m_error;                        // why the last start failed
    bool m_startWanted = false;
    bool m_working = false; // the thread is ending or starting an office
    bool m_inUse = false;
    bool m_stopping = false;
    int m_starts = 0; // finished start attempts
    std::thread m_thread;
};

} // namespace leafsmith::office
