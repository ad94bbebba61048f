// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <com/sun/star/task/XInteractionHandler.hpp>
#include <cppuhelper/implbase1.hxx>

#include <atomic>

namespace leafsmith::office {

// Answers the office's questions while a document loads, as nobody sits in front of it: a password
// request is recorded and aborted (so the load fails and the caller can say why); any other request is
// approved where it can be, else aborted.
class InteractionRecorder : public cppu::WeakImplHelper1<css::task::XInteractionHandler> {
public:
    void SAL_CALL handle(const css::uno::Reference<css::task::XInteractionRequest>& request) override;
    [[nodiscard]] bool passwordRequested() const { return m_passwordRequested; }

private:
    std::atomic<bool> m_passwordRequested{false};
};

} // namespace leafsmith::office
