// SPDX-License-Identifier: GPL-3.0-or-later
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
// "<fragmentFolder>/<n>.htm", writing images/style.css and copying the background picture once. Each
// page is written whole or not at all. progress may throw to stop between pages.
void RenderPages(const ProjectSettings& settings, Template layout, int pageCount,
                 const std::string& fragmentFolder, const RenderProgress& progress = {});

// Appends the lines of fragment n to lines and deletes the fragment; a missing fragment adds nothing.
void InsertPageContent(const std::string& fragmentFolder, PageLines& lines, int n);

} // namespace leafsmith
