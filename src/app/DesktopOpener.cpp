// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopOpener.h"

#include <QDesktopServices>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

// The process environment, passed to xdg-open unchanged.
extern char** environ;

namespace leafsmith {
namespace {

// How often, in milliseconds, the timer checks whether xdg-open has ended.
constexpr int kWatchIntervalMs = 100;

} // namespace

QString CannotOpenText(const QString& what) {
    return QStringLiteral("Cannot open \"%1\".\nNo program could open it.").arg(what);
}

void OpenWithDesktop(const QUrl& url, QObject* context, std::function<void()> failed) {
    // A local file goes as its path: every desktop's opener takes that, not all take a file URL.
    const std::string target = (url.isLocalFile() ? url.toLocalFile() : url.toString()).toStdString();
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    // When xdg-open cannot be started, Qt's opener is tried at once, and failed runs right here if
    // that also fails.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        if (!QDesktopServices::openUrl(url))
            failed();
        return;
    }
    // The timer is a child of context, so destroying context deletes it and its lambda never runs
    // afterwards.
    auto* watch = new QTimer(context);
    watch->setInterval(kWatchIntervalMs);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, pid, failed = std::move(failed)] {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while xdg-open still runs, and the timer simply tries
        // again on its next tick.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            return;
        watch->stop();
        watch->deleteLater();
        // Only a child that was reaped and did not exit with 0 (exit 3, or death by a signal)
        // counts as a failure; any other waitpid error stops the watch without calling failed.
        if (ended == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failed();
    });
    watch->start();
}

} // namespace leafsmith
