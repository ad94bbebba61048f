// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/CallWatchdog.h"

namespace leafsmith::office {

// m_thread is the last member declared, so the mutex, condition variable and flags all exist
// before Watch starts running on the new thread.
CallWatchdog::CallWatchdog(std::function<void()> onExpiry)
    : m_onExpiry(std::move(onExpiry)), m_thread([this] { Watch(); }) {}

CallWatchdog::~CallWatchdog() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_stopping is set under the lock, so Watch cannot miss the wake-up between checking it
        // and waiting. join then also waits for an expiry action that is already running.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CallWatchdog::Arm(std::chrono::milliseconds timeout) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = true;
        // Arming again replaces the deadline, and the notify makes Watch wait on the new deadline.
        m_deadline = std::chrono::steady_clock::now() + timeout;
    }
    m_changed.notify_all();
}

void CallWatchdog::Disarm() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
    }
    m_changed.notify_all();
}

bool CallWatchdog::Expired() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_expired;
}

void CallWatchdog::Watch() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        // A timeout alone is not trusted. Disarm or a new Arm may have run while Watch was
        // waiting, so both the armed flag and the current deadline are checked again.
        if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed &&
            std::chrono::steady_clock::now() >= m_deadline) {
            m_armed = false;
            m_expired = true;
            // The lock is released while the action runs, so that Arm, Disarm and Expired on other
            // threads are not blocked by it.
            lock.unlock();
            m_onExpiry();
            lock.lock();
        }
    }
}

} // namespace leafsmith::office
