// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace leafsmith::test {

// A web server on 127.0.0.1 that answers nothing but records the first line of every request it gets,
// to see whether anything reached the network.
class LocalListener {
public:
    LocalListener();
    ~LocalListener();
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    [[nodiscard]] int port() const { return m_port; }
    // "OPTIONS /pixel.png HTTP/1.1", "GET /pixel.png HTTP/1.1", or "(connected)" when nothing was sent.
    [[nodiscard]] std::vector<std::string> Requests() const;

private:
    void Serve();

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace leafsmith::test
