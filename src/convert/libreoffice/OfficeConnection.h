// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/libreoffice/OfficeProcess.h"

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <chrono>
#include <string>

namespace leafsmith::office {

// The office's component context, reached over a bridge of our own on the office's socket.
struct OfficeLink {
    css::uno::Reference<css::uno::XComponentContext> context;
    css::uno::Reference<css::lang::XComponent> bridge; // disposing it closes the connection
};

// Connects to the office that process is starting, trying its socket until the deadline; throws
// leafsmith::Error when the office ends first or does not answer in time.
[[nodiscard]] OfficeLink ConnectToOffice(const std::string& programFolder, OfficeProcess& process,
                                         std::chrono::milliseconds deadline);

} // namespace leafsmith::office
