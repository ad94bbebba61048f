// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LocalListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace leafsmith::test {

LocalListener::LocalListener() {
    // If any step fails, the port stays 0 and no thread starts. A socket that was opened is still
    // closed by the destructor.
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left 0, so bind takes any free loopback port, and getsockname then reads the
    // chosen port back into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_socket, 16) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    // Serving starts only after the port is known.
    m_thread = std::thread([this] { Serve(); });
}

LocalListener::~LocalListener() {
    // Serve checks the flag between polls of at most 100 ms, so the join returns soon. The socket
    // is closed only after the thread stops using it.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

std::vector<std::string> LocalListener::Requests() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void LocalListener::Serve() {
    while (!m_stopping) {
        pollfd waiting{m_socket, POLLIN, 0};
        // A timeout or poll error only leads back to checking the stop flag.
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::string request;
        char buffer[1024];
        pollfd reading{client, POLLIN, 0};
        // Reads until a newline arrives, the peer closes, or 2 s pass without data. No reply is
        // ever sent.
        while (request.find('\n') == std::string::npos && ::poll(&reading, 1, 2000) > 0) {
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(client);
        // Keeps the text up to the first CR or LF, or all of it if there is none. For example,
        // "GET /p HTTP/1.1\r\nHost: x" is recorded as "GET /p HTTP/1.1".
        const std::size_t end = request.find_first_of("\r\n");
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request.empty() ? "(connected)" : request.substr(0, end));
    }
}

} // namespace leafsmith::test
