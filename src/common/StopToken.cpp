// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/StopToken.h"

#include <utility>

namespace leafsmith {

void StopToken::RequestStop() {
    m_requested.store(true);
    std::function<void()> interrupter;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        interrupter = m_interrupter;
    }
    if (interrupter)
        interrupter();
}

void StopToken::ThrowIfStopped() const {
    if (StopRequested())
        throw Stopped();
}

void StopToken::SetInterrupter(std::function<void()> interrupter) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_interrupter = interrupter;
    }
    if (interrupter && StopRequested())
        interrupter();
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
