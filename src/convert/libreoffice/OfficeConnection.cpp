// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/OfficeConnection.h"

#include "common/Error.h"
#include "common/Files.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/bridge/XBridgeFactory2.hpp>
#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace css;
namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

// Appended to every failure to load or start the office.
const char* const kReinstall =
    "Reinstall LibreOffice Writer (Debian package libreoffice-writer-nogui) and try again.";

// The in-process UNO runtime that talks to the office; one per program, made on first use from a
// bootstrap file of ours in scratchFolder that names the office's type and service libraries (no
// environment variable is set for it).
uno::Reference<uno::XComponentContext> LocalContext(const std::string& programFolder,
                                                    const std::string& scratchFolder) {
    // Serialises the first bootstrap so that two threads never both write uno.ini and build a
    // runtime.
    static std::mutex mutex;
    // Never destroyed: tearing the runtime down at program exit races with its own unloading.
    static auto& context = *new uno::Reference<uno::XComponentContext>();
    std::lock_guard<std::mutex> lock(mutex);
    // Once made, the context is reused and the folders passed to later calls are ignored.
    if (context.is())
        return context;
    const std::string program = FileUrl(programFolder);
    const std::string ini = scratchFolder + "/uno.ini";
    std::string reason;
    try {
        // The bootstrap file points the runtime at the office's libraries and type and service
        // registries. BRAND_BASE_DIR is the program folder's parent, e.g. /opt/office/program
        // gives /opt/office.
        WriteWholeFile(
            ini, "[Bootstrap]\nURE_INTERNAL_LIB_DIR=" + program + "\nLO_LIB_DIR=" + program +
                     "\nBRAND_BASE_DIR=" + FileUrl(fs::path(programFolder).parent_path().string()) +
                     "\nUNO_TYPES=" + program + "/types.rdb <" + program +
                     "/types>*\nUNO_SERVICES=" + program + "/services.rdb <" + program + "/services>*\n");
        // If this throws, context stays empty and the failure is reported below with the caught
        // reason.
        context = cppu::defaultBootstrap_InitialComponentContext(ToOUString(FileUrl(ini)));
    } catch (const Error& error) {
        reason = std::string(" (") + error.what() + ")";
    } catch (const cppu::BootstrapException& error) {
        reason = " (" + ToUtf8(error.getMessage()) + ")";
    } catch (const uno::Exception& error) {
        reason = " (" + ToUtf8(error.Message) + ")";
    }
    // The file is removed on success and on failure alike.
    RemoveFile(ini);
    // An empty context with an empty reason means bootstrap returned nothing without throwing.
    if (!context.is())
        throw Error("LibreOffice's UNO runtime in " + programFolder + " could not be loaded" + reason + ". " +
                    kReinstall);
    return context;
}

// A UNO connection on a connected Unix socket. close() only shuts the socket down, so that a read blocked
// on another thread returns; the descriptor is closed with the object.
class SocketConnection : public cppu::WeakImplHelper1<connection::XConnection> {
public:
    SocketConnection(int fd, std::string description) : m_fd(fd), m_description(std::move(description)) {}
    ~SocketConnection() override { ::close(m_fd); }

    // Loops until count bytes have arrived or the peer closes, retrying on EINTR. On an early
    // close it shrinks the sequence to what came: count 100 with the peer closing after 40 returns
    // 40 in a 40-byte sequence.
    sal_Int32 SAL_CALL read(uno::Sequence<sal_Int8>& bytes, sal_Int32 count) override {
        bytes.realloc(count);
        sal_Int32 done = 0;
        while (done < count) {
            const ssize_t got =
                ::recv(m_fd, bytes.getArray() + done, static_cast<std::size_t>(count - done), 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw io::IOException("reading from LibreOffice failed: " + ToOUString(std::strerror(errno)));
            if (got == 0)
                break;
            done += static_cast<sal_Int32>(got);
        }
        if (done < count)
            bytes.realloc(done);
        return done;
    }
    // send may take only part of the buffer, so this loops until all is sent. MSG_NOSIGNAL turns a
    // closed peer into an EPIPE error and an IOException instead of a SIGPIPE that would end the
    // program.
    void SAL_CALL write(const uno::Sequence<sal_Int8>& bytes) override {
        sal_Int32 done = 0;
        while (done < bytes.getLength()) {
            const ssize_t sent = ::send(m_fd, bytes.getConstArray() + done,
                                        static_cast<std::size_t>(bytes.getLength() - done), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0)
                throw io::IOException("writing to LibreOffice failed: " + ToOUString(std::strerror(errno)));
            done += static_cast<sal_Int32>(sent);
        }
    }
    void SAL_CALL flush() override {}
    // The exchange makes shutdown happen once, even when close is called from several threads.
    void SAL_CALL close() override {
        if (!m_closed.exchange(true))
            ::shutdown(m_fd, SHUT_RDWR);
    }
    OUString SAL_CALL getDescription() override { return ToOUString(m_description); }

private:
    int m_fd;
    std::string m_description;
    std::atomic<bool> m_closed{false};
};

// A connected socket, or -1 while the office does not listen yet. A path too long for a socket address
// is reached through the descriptor of its folder.
int ConnectSocket(const std::string& path) {
    // SOCK_CLOEXEC keeps the descriptor out of child processes started later.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string target = path;
    int folder = -1;
    // sizeof sun_path counts the terminating NUL, so a path of that length or more does not fit.
    // The folder is opened with O_PATH and the socket reached as /proc/self/fd/N/name; if the open
    // fails, N is -1 and connect fails, returning -1.
    if (target.size() >= sizeof address.sun_path) {
        const std::size_t slash = path.rfind('/');
        folder = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        target = "/proc/self/fd/" + std::to_string(folder) + path.substr(slash);
    }
    int result = -1;
    // When even the shortened form does not fit, no connect is tried and result stays -1.
    if (target.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, target.c_str(), target.size() + 1);
        // Only EINTR is retried; any other error, such as no listener yet, returns -1 so the
        // caller polls again.
        while ((result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address)) < 0 &&
               errno == EINTR) {
        }
    }
    // The folder descriptor is needed only while connecting.
    if (folder >= 0)
        ::close(folder);
    if (result != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Tells how the process ended and adds whatever it printed; "in its jail" is added only when no
// jail problem was recorded.
std::string StartFailure(OfficeProcess& process) {
    std::string how = process.exitDescription();
    if (const std::string words = process.OwnWords(); !words.empty())
        how += ", saying \"" + words + "\"";
    return "LibreOffice (" + process.start().programFolder + "/soffice.bin" +
           (process.jailProblem().empty() ? ", in its jail" : "") + ") could not be started: " + how +
           " before it accepted a connection. " + kReinstall;
}

} // namespace

OfficeLink ConnectToOffice(const std::string& programFolder, OfficeProcess& process,
                           std::chrono::milliseconds deadline) {
    // The local runtime writes its bootstrap file into the process's private folder.
    const uno::Reference<uno::XComponentContext> local = LocalContext(programFolder, process.privateFolder());
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::string lastFailure;
    // Polls every 50 ms until the deadline; with 90 seconds that is up to about 1800 tries.
    for (;;) {
        // A dead process that is not restarted ends the wait at once instead of waiting out the
        // deadline.
        if (!process.IsRunning() && !process.RestartIfAsked())
            throw Error(StartFailure(process));
        // The SocketConnection owns the descriptor from here and closes it when its last reference
        // goes, including when bridging below fails.
        if (const int fd = ConnectSocket(process.socketPath()); fd >= 0) {
            try {
                const uno::Reference<connection::XConnection> connection(
                    new SocketConnection(fd, process.socketPath()));
                // An unnamed bridge over the URP protocol; asking it for
                // "StarOffice.ComponentContext" yields the office's own context.
                const uno::Reference<bridge::XBridge> bridge =
                    bridge::BridgeFactory::create(local)->createBridge("", "urp", connection, nullptr);
                const uno::Reference<uno::XComponentContext> remote(
                    bridge->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY);
                // With no context the loop tries again on a new socket.
                if (remote.is())
                    return {remote, uno::Reference<lang::XComponent>(bridge, uno::UNO_QUERY)};
            } catch (const uno::Exception& error) {
                // Only the latest UNO failure is kept, to explain a timeout.
                lastFailure = ToUtf8(error.Message);
            }
        }
        if (std::chrono::steady_clock::now() >= end) {
            // Checked at the deadline to tell an office stopped by a signal from a slow one.
            const bool suspended = process.IsSuspended();
            throw Error("LibreOffice did not start within " +
                        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(deadline).count()) +
                        " seconds" + (lastFailure.empty() ? "" : " (" + lastFailure + ")") +
                        (suspended
                             ? ": it was stopped by a signal (for example kill -STOP) and did not go on. "
                               "Try again."
                             : ". Close other programs that use much memory or processor time and try "
                               "again."));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace leafsmith::office
