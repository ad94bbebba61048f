// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Text.h"
#include "project/ProjectSettings.h"

#include <string>

namespace leafsmith {

// Where a build writes and reads back what it makes. The work folder is private to one build; the output
// folder receives only the pages, images/ and the style sheet.
struct BuildPaths {
    std::string workFolder;
    std::string outputFolder;

    [[nodiscard]] std::string WorkingCopy(const std::string& documentPath) const {
        return workFolder + "/~tmp" + ExtensionOf(documentPath);
    }
    [[nodiscard]] std::string ExportFolder() const { return workFolder + "/export"; }
    [[nodiscard]] std::string ExportFile() const { return ExportFolder() + "/export.htm"; }
    [[nodiscard]] std::string StagedImages() const { return workFolder + "/images"; }
    [[nodiscard]] std::string Fragment(int n) const { return workFolder + "/" + std::to_string(n) + ".htm"; }
    [[nodiscard]] std::string Images() const { return outputFolder + "/images"; }
    [[nodiscard]] std::string StyleSheet() const { return Images() + "/style.css"; }
    [[nodiscard]] std::string Page(const std::string& mainKeyword, int n) const {
        return outputFolder + "/" + PageFileName(mainKeyword, n);
    }
};

} // namespace leafsmith
