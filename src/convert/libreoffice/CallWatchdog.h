// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace leafsmith::office {

// Ends a call to the office that does not return in time: while armed, a thread waits for the deadline
// and then runs the expiry action (which kills the office, so the blocked call fails at once).
class CallWatchdog {
public:
    explicit CallWatchdog(std::function<void()> onExpiry);
    ~CallWatchdog();
    CallWatchdog(const CallWatchdog&) = delete;
    CallWatchdog& operator=(const CallWatchdog&) = delete;

    void Arm(std::chrono::milliseconds timeout);
    void Disarm();
    // True once the expiry action ran; stays true.
    [[nodiscard]] bool Expired() const;

private:
    void Watch();

    std::function<void()> m_onExpiry;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    bool m_expired = false;
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_thread;
};

// Arms a watchdog for one scope.
class ArmedWatchdog {
public:
    ArmedWatchdog(CallWatchdog& watchdog, std::chrono::milliseconds timeout) : m_watchdog(watchdog) {
        m_watchdog.Arm(timeout);
    }
    ~ArmedWatchdog() { m_watchdog.Disarm(); }
    ArmedWatchdog(const ArmedWatchdog&) = delete;
    ArmedWatchdog& operator=(const ArmedWatchdog&) = delete;

private:
    CallWatchdog& m_watchdog;
};

} // namespace leafsmith::office
