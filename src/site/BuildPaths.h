// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Text.h"

#include <string>

namespace leafsmith {

// Where a build keeps what it makes before the site gets it: a work folder private to one build. The
// output folder's names are SiteFiles'.
struct BuildPaths {
    std::string workFolder;

    [[nodiscard]] std::string WorkingCopy(const std::string& documentPath) const {
        return workFolder + "/~tmp" + ExtensionOf(documentPath);
    }
    [[nodiscard]] std::string ExportFolder() const { return workFolder + "/export"; }
    [[nodiscard]] std::string ExportFile() const { return ExportFolder() + "/export.htm"; }
    [[nodiscard]] std::string ExportText() const { return workFolder + "/export.txt"; }
    [[nodiscard]] std::string StagedImages() const { return workFolder + "/images"; }
    [[nodiscard]] std::string Fragment(int n) const { return workFolder + "/" + std::to_string(n) + ".htm"; }
};

} // namespace leafsmith
