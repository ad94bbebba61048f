// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/StopToken.h"

#include <utility>

namespace leafsmith {

void StopToken::RequestStop() {
    m_requested.store(true);
    // Called under the lock: clearing the interrupter waits for a call in progress, so the call never
    // reaches an object its owner has gone on to destroy.
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_interrupter)
        m_interrupter();
}

void StopToken::ThrowIfStopped() const {
    if (StopRequested())
        throw Stopped();
}

void StopToken::SetInterrupter(std::function<void()> interrupter) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_interrupter = std::move(interrupter);
    if (m_interrupter && StopRequested())
        m_interrupter();
}

void ThrowIfStopped(const StopToken* token) {
    if (token)
        token->ThrowIfStopped();
}

ScopedInterrupter::ScopedInterrupter(StopToken* token, std::function<void()> interrupter) : m_token(token) {
    if (m_token)
        m_token->SetInterrupter(std::move(interrupter));
}

ScopedInterrupter::~ScopedInterrupter() {
    if (m_token)
        m_token->SetInterrupter({});
}

} // namespace leafsmith
