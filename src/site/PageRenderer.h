#pragma once

#include "project/ProjectSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace leafsmith {

enum class Template { Template1 = 0, Template2 = 1, Template3 = 2 };

using PageLines = std::vector<std::string>;

// Reports pages written so far and the number of pages after each page.
using RenderProgress = std::function<void(int written, int total)>;

// Writes pages 0 .. pageCount-1 of the site into settings.OutputFolder, consuming the fragments
// "<n>.htm", rewriting images/style.css and copying the background picture for every page.
void RenderPages(const ProjectSettings& settings, Template layout, int pageCount,
                 const RenderProgress& progress = {});

// Appends the lines of fragment n to lines and deletes the fragment; a missing fragment adds nothing.
void InsertPageContent(const std::string& outputFolder, PageLines& lines, int n);

} // namespace leafsmith
