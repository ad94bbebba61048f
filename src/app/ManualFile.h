// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// Where Help writes the manual for the PDF viewer: "hlp.pdf" in the user's own folder "leafsmith" inside
// the runtime folder (XDG_RUNTIME_DIR; the cache folder where there is none). The folder is made private
// (0700) and is used only when it is a real folder of the user's own, never through a link: other users
// can neither plant nor read anything there. Throws Error naming the folder otherwise.
[[nodiscard]] std::string PrivateManualPath();

} // namespace leafsmith
