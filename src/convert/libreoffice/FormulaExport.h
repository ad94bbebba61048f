// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <com/sun/star/lang/XComponent.hpp>

#include <map>
#include <string>

namespace leafsmith::office {

// The document's formula objects as MathML, by object name, each stored once through the office's
// MathML filter into a file in folder (private to the build) that is removed again.
[[nodiscard]] std::map<std::string, std::string>
FormulasAsMathMl(const css::uno::Reference<css::lang::XComponent>& document, const std::string& folder);

} // namespace leafsmith::office
