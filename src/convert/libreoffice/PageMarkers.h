// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/libreoffice/PageStarts.h"

#include <string>
#include <vector>

namespace leafsmith::office {

// Inserts PageMarker(token, i + 1) as hidden text at every place of starts[i], with the document's
// controllers locked so that no insertion lays the rest out again.
void InsertPageMarkers(const css::uno::Reference<css::frame::XModel>& model,
                       const std::vector<PageStart>& starts, const std::string& token);

} // namespace leafsmith::office
