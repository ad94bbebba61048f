// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/WordProcessor.h"

#include <string>

namespace leafsmith::office {

// How the office shows a font family: where the computer has no font of that name, fontconfig picks the
// one the office lays the text out with; the generic family comes from fontconfig's classes of fonts
// (a fixed-pitch match is monospace).
[[nodiscard]] FontFace DescribeFontFamily(const std::string& family);

} // namespace leafsmith::office
