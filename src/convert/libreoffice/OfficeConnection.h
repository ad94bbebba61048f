// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/libreoffice/OfficeProcess.h"

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <chrono>
#include <string>

namespace leafsmith::office {

// Connects to the office that process is starting, polling its pipe until the deadline; throws
// leafsmith::Error when the office ends first or does not answer in time.
[[nodiscard]] css::uno::Reference<css::uno::XComponentContext>
ConnectToOffice(const std::string& programFolder, const std::string& pipeName, OfficeProcess& process,
                std::chrono::milliseconds deadline);

} // namespace leafsmith::office
