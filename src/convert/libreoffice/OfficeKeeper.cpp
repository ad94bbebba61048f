// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/OfficeKeeper.h"

#include "common/Error.h"

#include <chrono>

namespace leafsmith::office {

// Stale private folders left by earlier processes are removed before anything starts. The thread
// starts only when an installation was found. Otherwise m_missing makes every Acquire throw.
// m_thread is the last member, so everything the thread touches is already constructed.
OfficeKeeper::OfficeKeeper(const LibreOfficeOptions& options, const Settings& settings)
    : m_options(options), m_settings(settings) {
    RemoveStaleProfiles();
    m_programFolder = FindProgramFolder(options.programFolder);
    if (m_programFolder.empty())
        m_missing = std::string("LibreOffice was not found") +
                    (options.programFolder.empty() ? "" : " in \"" + options.programFolder + "\"") +
                    ". Install LibreOffice Writer (Debian package libreoffice-writer-nogui) and try again.";
    else
        m_thread = std::thread([this] { Keep(); });
}

OfficeKeeper::~OfficeKeeper() {
    Shutdown();
}

// m_stopping is set and any start in progress is interrupted under the lock, so the thread's
// Connect fails soon. The join happens outside the lock because the thread needs it. A second call
// finds no joinable thread and no office, and does nothing.
void OfficeKeeper::Shutdown() noexcept {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        if (m_starting)
            m_starting->Interrupt();
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    std::shared_ptr<OfficeInstance> office;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        office.swap(m_office);
    }
    EndOffice(office);
}

// A request is dropped while a build holds the office, while the thread is ending or starting one,
// while a start is pending, or when the kept office already shows this folder.
void OfficeKeeper::StartInBackground(const std::string& documentFolder) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_missing.empty() || m_stopping || m_inUse || m_working || m_startWanted)
        return;
    if (m_office && m_office->documentFolder() == documentFolder)
        return;
    m_folder = documentFolder;
    m_startWanted = true;
    m_changed.notify_all();
}

void OfficeKeeper::Keep() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        // The two-second timeout wakes the thread even without a request, so it can check the idle
        // office's health.
        m_changed.wait_for(lock, std::chrono::seconds(2), [this] { return m_stopping || m_startWanted; });
        if (m_stopping)
            break;
        // An office that died while nobody used it is not waited for by the next build.
        if (m_office && !m_inUse && !m_startWanted && !m_office->Running()) {
            std::shared_ptr<OfficeInstance> lost = std::move(m_office);
            // A restart wanted here reuses m_folder, so the office comes back for the same
            // document folder.
            m_startWanted = m_settings.restartInBackground;
            lock.unlock();
            EndOffice(lost);
            lock.lock();
            continue;
        }
        // With a build using the office, a wanted start stays pending until Release clears
        // m_inUse.
        if (!m_startWanted || m_inUse)
            continue;
        m_startWanted = false;
        // m_working makes Acquire and StartInBackground wait while the lock is released below.
        m_working = true;
        std::shared_ptr<OfficeInstance> old = std::move(m_office);
        const std::string folder = m_folder;
        lock.unlock();
        // The old office is ended before the new one starts. Only one runs at a time, and
        // EndOffice gives back a prepared profile that Start may then take again.
        EndOffice(old);
        std::string error;
        std::shared_ptr<OfficeInstance> office = Start(folder, error);
        lock.lock();
        // Failed attempts are counted too, so an Acquire waiting on m_starts learns its start has
        // finished.
        ++m_starts;
        m_working = false;
        m_error = error;
        m_office = m_stopping ? nullptr : office;
        m_changed.notify_all();
        if (m_stopping) {
            lock.unlock();
            EndOffice(office);
            lock.lock();
        }
    }
}

// At most two attempts are made: first with the prepared profile when settings ask for one and
// Take yields it, then once with a fresh private profile.
std::shared_ptr<OfficeInstance> OfficeKeeper::Start(const std::string& folder, std::string& error) {
    std::unique_ptr<PreparedProfile> profile;
    if (m_settings.preparedProfile)
        profile = PreparedProfile::Take(m_programFolder);
    for (;;) {
        std::shared_ptr<OfficeInstance> office;
        try {
            office = std::make_shared<OfficeInstance>(m_options, m_programFolder, folder,
                                                      profile ? profile->folder() : std::string());
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                // m_starting lets Shutdown or a stopped Acquire interrupt this office while it
                // connects. The check of m_stopping covers a Shutdown that ran before m_starting
                // was set.
                m_starting = office;
                if (m_stopping)
                    office->Interrupt();
            }
            office->Connect();
        } catch (const Error& failure) {
            error = failure.what();
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_starting.reset();
        if (error.empty()) {
            m_profile = std::move(profile);
            return office;
        }
        // A prepared profile the office cannot start with is left unmarked, made anew next time; this
        // start tries a fresh private one.
        if (!profile || !office || office->Interrupted() || m_stopping)
            return nullptr;
        profile.reset();
        error.clear();
    }
}

void OfficeKeeper::EndOffice(std::shared_ptr<OfficeInstance> office) noexcept {
    if (!office)
        return;
    // The office is ended first, so EndedCleanly is settled before the profile is judged. Only the
    // profile this office used is taken back from m_profile.
    office->End();
    std::unique_ptr<PreparedProfile> profile;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_profile && office->profileFolder() == m_profile->folder())
            profile = std::move(m_profile);
    }
    if (profile && office->EndedCleanly())
        profile->MarkSound();
}

std::shared_ptr<OfficeInstance> OfficeKeeper::Acquire(const std::string& documentFolder,
                                                      const std::string& writableFolder,
                                                      const std::atomic<bool>& stop) {
    if (!m_missing.empty())
        throw Error(m_missing);
    if (!writableFolder.empty())
        throw Error("A kept LibreOffice converts no documents.");
    std::unique_lock<std::mutex> lock(m_mutex);
    // Example: requested is 3 when this build asks. If the thread's start fails, m_starts becomes
    // 4 with no m_office, and the next pass throws m_error.
    int requested = -1; // m_starts when this build asked for a start
    for (;;) {
        if (m_stopping)
            throw Error("LibreOffice has been ended.");
        // stop is an atomic that nobody notifies, so it is seen at the latest after the 100 ms
        // wait at the end of each pass.
        if (stop) {
            if (m_starting)
                m_starting->Interrupt();
            throw Error("LibreOffice was stopped while it started.");
        }
        const bool settled = !m_working && !m_startWanted && !m_inUse;
        if (settled && m_office && m_office->documentFolder() == documentFolder) {
            std::shared_ptr<OfficeInstance> office = m_office;
            // m_inUse keeps the thread from replacing the office while Answers runs without the
            // lock, which can take seconds.
            m_inUse = true;
            lock.unlock();
            if (office->Answers())
                return office;
            lock.lock();
            m_inUse = false;
            // It died or stopped answering: started again below.
            if (m_office == office)
                m_office.reset();
            lock.unlock();
            EndOffice(office);
            lock.lock();
            continue;
        }
        // A kept office for another folder also lands here. Requesting a start makes Keep end it
        // and start one for documentFolder.
        if (settled) {
            if (requested >= 0 && m_starts > requested && !m_office)
                throw Error(m_error);
            requested = m_starts;
            m_folder = documentFolder;
            m_startWanted = true;
            m_changed.notify_all();
        }
        m_changed.wait_for(lock, std::chrono::milliseconds(100));
    }
}

void OfficeKeeper::Release(std::shared_ptr<OfficeInstance> office) noexcept {
    if (!office)
        return;
    // An office the keeper no longer keeps is never reused. It is ended below, as is any kept
    // office that was interrupted, ended or lost.
    const bool kept = [&] {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return office == m_office;
    }();
    const bool healthy = kept && !office->Interrupted() && !office->Ended() && office->Running();
    // Documents are closed outside the lock because the call goes to the office and may take time.
    if (healthy)
        office->CloseAllDocuments(); // the next build finds none of this one's
    std::unique_lock<std::mutex> lock(m_mutex);
    m_inUse = false;
    if (!healthy && kept) {
        m_office.reset();
        // No restart is asked for once the keeper is stopping.
        m_startWanted = m_settings.restartInBackground && !m_stopping;
    }
    m_changed.notify_all();
    lock.unlock();
    if (!healthy)
        EndOffice(office);
}

} // namespace leafsmith::office
