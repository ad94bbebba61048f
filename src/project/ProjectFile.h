// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"

#include <string>

namespace leafsmith {

inline constexpr const char* kProjectVersionLine = "Leafsmith project version 2.0";

// Writes the 19-line project file (CR LF after every line) through a temporary file renamed over path;
// a site address, when set, is a 20th line, which readers of the 19 lines ignore.
void SaveProject(const ProjectSettings& settings, const std::string& path);

// Reads a project file into settings, all or nothing: on an error nothing changes and leafsmith::Error
// carries the message. Returns false, changing nothing, when the first line is not the version line.
// Ad colours that differ from the ones held refresh their hex texts; the template follows
// SetTemplateIndex. A file that is not valid UTF-8 is read as Windows-1252. Without a 20th line the
// project has no site address; lines after it are ignored.
[[nodiscard]] bool LoadProject(const std::string& path, ProjectSettings& settings);

// Makes the relative document, picture and output-folder paths of a loaded project relative to the
// folder of the project file at projectPath, and drops trailing "/" from them.
void ResolveProjectPaths(ProjectSettings& settings, const std::string& projectPath);

// CR LF <-> two bytes 144, the line-break marker of the keywords and description lines.
[[nodiscard]] std::string EncodeLineBreaks(const std::string& text);
[[nodiscard]] std::string DecodeLineBreaks(const std::string& text);

} // namespace leafsmith
