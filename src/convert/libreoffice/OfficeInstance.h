// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/libreoffice/CallWatchdog.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "convert/libreoffice/OfficeProcess.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace leafsmith::office {

// Closes a document, discarding its changes; never throws (a dead office has nothing left to close).
void CloseDocument(const css::uno::Reference<css::lang::XComponent>& document) noexcept;

// One running office, its process in its jail and our connection to it; every call runs under a
// watchdog. Used by one build at a time; Interrupt() may come from any thread.
class OfficeInstance {
public:
    // Starts the process (see OfficeProcess); Connect() then waits for it. documentFolder: shown
    // read-only in the jail; profileFolder: a prepared profile, or "" for a fresh private one;
    // writableFolder: shown read-write, for documents converted into it, or "".
    OfficeInstance(const LibreOfficeOptions& options, const std::string& programFolder,
                   const std::string& documentFolder, const std::string& profileFolder = {},
                   const std::string& writableFolder = {});
    ~OfficeInstance();
    OfficeInstance(const OfficeInstance&) = delete;
    OfficeInstance& operator=(const OfficeInstance&) = delete;

    // Waits until the office accepts the connection; throws leafsmith::Error when it cannot.
    void Connect();
    // Runs one operation under the watchdog; UNO failures become leafsmith::Error naming `what`.
    void Run(const std::string& what, const std::function<void()>& operation);
    [[nodiscard]] css::uno::Reference<css::frame::XDesktop2> Desktop();
    // Where documents go in and exports come out: read-write for the office.
    [[nodiscard]] std::string ExchangeFolder() const { return m_process->exchangeFolder(); }
    [[nodiscard]] const std::string& ProgramFolder() const { return m_programFolder; }
    [[nodiscard]] const std::string& documentFolder() const { return m_process->start().documentFolder; }
    [[nodiscard]] const std::string& writableFolder() const { return m_process->start().writableFolder; }
    [[nodiscard]] const std::string& profileFolder() const { return m_process->start().profileFolder; }
    // Why the office runs without a jail; "" when it runs in one.
    [[nodiscard]] const std::string& jailProblem() const { return m_process->jailProblem(); }
    // Not ended nor interrupted, and its process runs.
    [[nodiscard]] bool Running() { return !m_ended && !m_interrupted && m_process->IsRunning(); }
    // Connected, running, not interrupted and answering a small call within a few seconds.
    [[nodiscard]] bool Answers();
    // Why Writer cannot make a text document in this office, or "" when it can.
    [[nodiscard]] std::string WriterProblem();
    // "<reason> in <folder>" when the office's folders cannot take more data (a full disk, a quota), "".
    [[nodiscard]] std::string StorageProblem() const;
    // Closes every document the office has open. Never throws.
    void CloseAllDocuments() noexcept;
    // Ends the office at once from any thread: the running call fails soon.
    void Interrupt() noexcept;
    [[nodiscard]] bool Interrupted() const { return m_interrupted; }
    // Closes the documents, asks the office to end, kills what lingers, removes its private folder. Never
    // throws; safe to call twice.
    void End() noexcept;
    [[nodiscard]] bool Ended() const { return m_ended; }
    // Ended when asked, on its own, without error: nothing it wrote was cut short.
    [[nodiscard]] bool EndedCleanly() const { return m_endedCleanly; }

private:
    LibreOfficeOptions m_options;
    std::string m_programFolder;
    std::unique_ptr<OfficeProcess> m_process;
    std::atomic<bool> m_suspendedAtExpiry{false};
    std::unique_ptr<CallWatchdog> m_watchdog; // after m_process: destroyed (joined) before it
    std::atomic<bool> m_interrupted{false};
    css::uno::Reference<css::uno::XComponentContext> m_context;
    css::uno::Reference<css::lang::XComponent> m_bridge;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;
    bool m_ended = false;
    bool m_endedCleanly = false;
};

} // namespace leafsmith::office
