// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/InteractionRecorder.h"

#include <com/sun/star/task/PasswordRequest.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionApprove.hpp>

using namespace css;

namespace leafsmith::office {

// A password request is aborted even where it could be approved, so the load fails instead of
// going on without the password. Other requests take approve, else abort. If neither continuation
// is offered, nothing is selected.
void InteractionRecorder::handle(const uno::Reference<task::XInteractionRequest>& request) {
    // Every document password request (ODF, Microsoft formats, modify passwords) derives from this one.
    task::PasswordRequest password;
    const bool isPassword = request->getRequest() >>= password;
    // The flag is only ever set, never cleared, which is why Load makes a fresh recorder for each
    // load.
    if (isPassword)
        m_passwordRequested = true;
    uno::Reference<task::XInteractionContinuation> approve;
    uno::Reference<task::XInteractionContinuation> abort;
    for (const uno::Reference<task::XInteractionContinuation>& each : request->getContinuations()) {
        if (uno::Reference<task::XInteractionApprove>(each, uno::UNO_QUERY).is())
            approve = each;
        else if (uno::Reference<task::XInteractionAbort>(each, uno::UNO_QUERY).is())
            abort = each;
    }
    if (!isPassword && approve.is())
        approve->select();
    else if (abort.is())
        abort->select();
}

} // namespace leafsmith::office
