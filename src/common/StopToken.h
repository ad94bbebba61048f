// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Error.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace leafsmith {

// What a stopped build throws; its message is what the user sees.
class Stopped : public Error {
public:
    Stopped() : Error("Stopped.") {}
};

// A request to stop a build, made from any thread (the window's Stop button, the command line's signal
// thread). The build polls it between steps; while a long step runs it can set an interrupter that the
// request calls at once (for example to end the office so that a blocked call returns).
class StopToken {
public:
    void RequestStop();
    [[nodiscard]] bool StopRequested() const noexcept { return m_requested.load(); }
    // Throws Stopped when a stop was requested.
    void ThrowIfStopped() const;
    // Set while a step that cannot poll runs; an empty function clears it, waiting for a call in
    // progress to return. Runs it at once when a stop is already requested. The interrupter must be quick
    // and must not call this token.
    void SetInterrupter(std::function<void()> interrupter);

private:
    std::atomic<bool> m_requested{false};
    std::mutex m_mutex;
    std::function<void()> m_interrupter;
};

// token->ThrowIfStopped() for a build that may run without a token (nullptr).
void ThrowIfStopped(const StopToken* token);

// Sets an interrupter for one scope.
class ScopedInterrupter {
public:
    ScopedInterrupter(StopToken* token, std::function<void()> interrupter);
    ~ScopedInterrupter();
    ScopedInterrupter(const ScopedInterrupter&) = delete;
    ScopedInterrupter& operator=(const ScopedInterrupter&) = delete;

private:
    StopToken* m_token;
};

} // namespace leafsmith
