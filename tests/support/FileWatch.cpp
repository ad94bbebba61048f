// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace leafsmith::test {

FileWatch::FileWatch(const std::string& folder) {
    // With IN_NONBLOCK, a read on an empty queue fails at once rather than waiting, which is what
    // lets Opened() stop. If init fails, m_fd and m_watch stay negative and watching() is false.
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0)
        m_watch = ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_ACCESS);
}

FileWatch::~FileWatch() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::vector<std::string> FileWatch::Opened() {
    std::vector<std::string> names;
    // Aligned so each record can be read in place as an inotify_event.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        // The drain ends when the queue is empty (the read fails) or there is no descriptor, so
        // each call returns only events not yet collected.
        if (got <= 0)
            return names;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events on the watched folder itself carry no name (len 0).
            names.push_back(event->len > 0 ? std::string(event->name) : std::string("."));
            // Each record is the fixed header followed by len bytes of name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace leafsmith::test
