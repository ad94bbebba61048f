// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/OfficeInstance.h"

#include "common/Error.h"
#include "convert/libreoffice/OfficeConnection.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

using namespace css;
namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

// Process id plus a per-process counter keeps pipe names apart between instances and between
// running programs: pid 4242 on its second call gives "ls4242_2".
std::string UniquePipeName() {
    static std::atomic<int> counter{0};
    return "ls" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

// Truncates toward zero: 1500 ms gives "1".
std::string Seconds(std::chrono::milliseconds duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

} // namespace

// XCloseable::close(true) is preferred; a component without it is disposed. Any exception is
// swallowed, as the function is noexcept.
void CloseDocument(const uno::Reference<lang::XComponent>& document) noexcept {
    try {
        const uno::Reference<util::XCloseable> closeable(document, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else if (document.is())
            document->dispose();
    } catch (...) {
    }
}

// Only the process description and watchdog are set up here; the connection is made by Connect.
OfficeInstance::OfficeInstance(const LibreOfficeOptions& options, const std::string& programFolder,
                               const std::string& documentFolder, const std::string& profileFolder,
                               const std::string& writableFolder)
    : m_options(options), m_programFolder(programFolder) {
    OfficeStart start;
    start.programFolder = programFolder;
    start.pipeName = UniquePipeName();
    start.documentFolder = documentFolder;
    start.writableFolder = writableFolder;
    start.profileFolder = profileFolder;
    start.jailProgram = options.jailProgram;
    m_process = std::make_unique<OfficeProcess>(start);
    // Runs when an armed deadline passes. Run reads m_suspendedAtExpiry to choose between the
    // stopped-by-signal and took-too-long messages.
    m_watchdog = std::make_unique<CallWatchdog>([this] {
        // Seen before the kill: a stopped office is not a slow document.
        m_suspendedAtExpiry = m_process->IsSuspended();
        m_process->SignalKill();
    });
}

// End returns at once after its first call, so an explicit End before destruction is harmless.
OfficeInstance::~OfficeInstance() {
    End();
}

void OfficeInstance::Connect() {
    // resolve() can block on an office that hangs while starting; the watchdog ends that too.
    const ArmedWatchdog armed(*m_watchdog, m_options.startDeadline + std::chrono::seconds(5));
    OfficeLink link = ConnectToOffice(m_programFolder, *m_process, m_options.startDeadline);
    m_context = link.context;
    m_bridge = link.bridge;
}

uno::Reference<frame::XDesktop2> OfficeInstance::Desktop() {
    // Made on first use and cached; End clears it.
    if (!m_desktop.is())
        m_desktop = frame::Desktop::create(m_context);
    return m_desktop;
}

// Runs operation under the call watchdog and turns any failure into an Error whose reason is
// picked in order: interrupted, expired while suspended, expired, office ended, storage problem,
// then the failure's own message.
void OfficeInstance::Run(const std::string& what, const std::function<void()>& operation) {
    if (m_ended)
        throw Error("LibreOffice has already been ended; cannot " + what + ".");
    std::string failure;
    bool bridgeLost = false;
    try {
        const ArmedWatchdog armed(*m_watchdog, m_options.callDeadline);
        // Checked after arming, so an interrupt that came before the call fails without running
        // operation.
        if (m_interrupted)
            throw Error("stopped");
        operation();
        return;
    } catch (const Error&) {
        // An Error from the operation passes unchanged only while the office is healthy; otherwise
        // it is replaced by what happened to the office and its own text is dropped.
        if (!m_interrupted && !m_watchdog->Expired() && m_process->IsRunning())
            throw;
    } catch (const lang::DisposedException& error) {
        // A disposed bridge means the connection is gone, so the office is waited for below.
        failure = ToUtf8(error.Message);
        bridgeLost = true;
    } catch (const uno::Exception& error) {
        failure = ToUtf8(error.Message);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (m_interrupted)
        throw Error("LibreOffice was stopped while trying to " + what + ".");
    if (m_watchdog->Expired() && m_suspendedAtExpiry)
        throw Error(
            "LibreOffice was stopped by a signal (for example kill -STOP or a debugger) while trying to " +
            what + " and did not go on within " + Seconds(m_options.callDeadline) +
            " seconds, so it was ended. Try again.");
    if (m_watchdog->Expired())
        throw Error(
            "LibreOffice did not finish to " + what + " within " + Seconds(m_options.callDeadline) +
            " seconds and was stopped. The document may be damaged or too large: open it in LibreOffice "
            "Writer, save it again and retry.");
    // A lost connection means the office is ending; give it a moment to be seen ended.
    if (bridgeLost)
        m_process->WaitForExit(std::chrono::seconds(5));
    // Checked after the wait, so an office that ends within those 5 seconds is reported as ended.
    if (!m_process->IsRunning()) {
        std::string how = m_process->exitDescription();
        if (const std::string words = m_process->OwnWords(); !words.empty())
            how += ", saying \"" + words + "\"";
        throw Error("LibreOffice ended unexpectedly while trying to " + what + " (" + how +
                    "). Try again; if it happens again, restart the computer.");
    }
    // Runs only while the office is still alive, where a write failure may be a full disk.
    if (const std::string storage = StorageProblem(); !storage.empty())
        throw Error("LibreOffice could not " + what + ": " + storage +
                    (failure.empty() ? "." : " (" + failure + ")."));
    throw Error("LibreOffice could not " + what + (failure.empty() ? "." : ": " + failure));
}

// A round trip that lists the open components under a 10-second watchdog; any exception means no
// answer.
bool OfficeInstance::Answers() {
    if (m_ended || m_interrupted || !m_context.is() || !m_process->IsRunning())
        return false;
    try {
        const ArmedWatchdog armed(*m_watchdog, std::chrono::seconds(10));
        (void)Desktop()->getComponents()->createEnumeration()->hasMoreElements();
    } catch (...) {
        return false;
    }
    // A call that returned just as the watchdog fired still counts as no answer, as the watchdog
    // has already killed the process.
    return !m_watchdog->Expired() && m_process->IsRunning();
}

// Returns "" when a hidden blank Writer document can be made and closed, else a reason.
// DisposedException is rethrown so that a lost connection reaches the caller as such.
std::string OfficeInstance::WriterProblem() {
    std::string reason;
    try {
        const uno::Reference<lang::XComponent> document = Desktop()->loadComponentFromURL(
            "private:factory/swriter", "_blank", 0, Properties({{"Hidden", uno::Any(true)}}));
        if (document.is()) {
            CloseDocument(document);
            return {};
        }
    } catch (const lang::DisposedException&) {
        throw;
    } catch (const uno::Exception& error) {
        reason = ToUtf8(error.Message);
    }
    // The service that makes text documents tells why it cannot be loaded.
    try {
        // Creating the text document service directly can tell why Writer is missing; its
        // exception message replaces the first reason.
        const uno::Reference<uno::XInterface> model =
            m_context->getServiceManager()->createInstanceWithContext("com.sun.star.text.TextDocument",
                                                                      m_context);
        if (!model.is() && reason.empty())
            reason = "its text document service is missing";
    } catch (const lang::DisposedException&) {
        throw;
    } catch (const uno::Exception& error) {
        reason = ToUtf8(error.Message);
    }
    // Fallback when neither attempt gave a message.
    return reason.empty() ? "it could not create a new text document" : reason;
}

// Creates a file and reserves 16 MiB in it; 0 means there is room. EOPNOTSUPP and EINVAL mean the
// file system cannot be asked this way and are not reported. When the open fails, its errno is
// used instead.
std::string OfficeInstance::StorageProblem() const {
    // A write failure of the office has no reason in it: ask the file system for room the office may need.
    const std::string probe = ExchangeFolder() + "/.room";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : ::posix_fallocate(fd, 0, 16 * 1024 * 1024);
    if (fd >= 0)
        ::close(fd);
    ::unlink(probe.c_str());
    if (error == 0 || error == EOPNOTSUPP || error == EINVAL)
        return {};
    // For example ENOSPC gives "No space left on device in " and the parent of the private folder.
    return std::string(std::strerror(error)) + " in " +
           fs::path(m_process->privateFolder()).parent_path().string();
}

// Closes each component the desktop lists; any exception ends the loop quietly.
void OfficeInstance::CloseAllDocuments() noexcept {
    try {
        if (!m_context.is())
            return;
        const uno::Reference<container::XEnumeration> documents =
            Desktop()->getComponents()->createEnumeration();
        while (documents->hasMoreElements())
            CloseDocument(uno::Reference<lang::XComponent>(documents->nextElement(), uno::UNO_QUERY));
    } catch (...) {
    }
}

// The flag is set before the kill, so Run reports a stop rather than an unexpected end when the
// killed call fails.
void OfficeInstance::Interrupt() noexcept {
    m_interrupted = true;
    m_process->SignalKill();
}

// m_ended is set first, so later calls return at once and Run refuses any new operation.
void OfficeInstance::End() noexcept {
    if (m_ended)
        return;
    m_ended = true;
    // A graceful end is tried only on a connected, running office that was not interrupted: close
    // documents and terminate under a 30-second watchdog. It counts as clean only when the process
    // exits within 10 seconds with code 0.
    if (!m_interrupted && m_context.is() && m_process->IsRunning()) {
        const ArmedWatchdog armed(*m_watchdog, std::chrono::seconds(30));
        CloseAllDocuments();
        try {
            Desktop()->terminate();
        } catch (...) {
            // The office drops the connection as it ends.
        }
        m_endedCleanly = m_process->WaitForExit(std::chrono::seconds(10)) && m_process->exitCode() == 0;
    }
    // The references are dropped before the bridge is disposed, and disposing the bridge closes
    // the connection.
    m_desktop.clear();
    m_context.clear();
    try {
        if (m_bridge.is())
            m_bridge->dispose();
    } catch (...) {
    }
    m_bridge.clear();
    // The process is ended in every case, also after a graceful exit.
    m_process->End();
}

} // namespace leafsmith::office
