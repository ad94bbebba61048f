// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"

#include <string>
#include <vector>

namespace leafsmith {

// The header, footer and background pictures as the site publishes them: each a file name in images/,
// "" when the pages show none.
struct TemplatePictures {
    std::string header;
    std::string footer;
    std::string background;
};

// Checks the project's header, footer and background pictures as the document's are checked: only a
// regular file whose bytes are a picture is copied, into stagedImages, under its own name unless another
// picture of the site has it (a file already in stagedImages, the style sheet, another template picture)
// or it is hidden or too long. Anything else, and a copy that fails, adds a warning naming the path and
// the reason. An empty path is no picture and no warning.
[[nodiscard]] TemplatePictures PlaceTemplatePictures(const ProjectSettings& settings,
                                                     const std::string& stagedImages,
                                                     std::vector<std::string>& warnings);

} // namespace leafsmith
