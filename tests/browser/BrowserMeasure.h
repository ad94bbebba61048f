// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

namespace leafsmith::test {

// What the browser laid out on one page (see measure.js for the keys): "content.left", "content.width",
// "column.left", "column.width", "table.N.width" and "table.N.left", "image.N.width", "image.N.shown"
// ("yes" when its picture loaded), "math.N.width" and "math.N.text", and for each probe word W
// "W.font", "W.rendersAs", "W.align", "W.left", "W.right", "W.tableWidth", "W.listStyle", "W.marker"
// and more.
// Positions are CSS pixels; word and table positions are relative to the content's left edge.
struct PageMeasurements {
    std::map<std::string, std::string> values;

    [[nodiscard]] bool Has(const std::string& key) const { return values.count(key) != 0; }
    // "" when the page has no such value.
    [[nodiscard]] std::string Text(const std::string& key) const;
    // NaN when the page has no such value.
    [[nodiscard]] double Number(const std::string& key) const;
};

struct MeasureRequest {
    std::vector<std::string> pages;  // absolute paths of built pages
    std::vector<std::string> probes; // words whose element is measured (the first occurrence on a page)
    std::vector<std::string> fonts;  // installed families that "W.rendersAs" tells apart, in order
    int windowWidth = 1200;
};

// Lays out every page in one run of headless Chromium and measures it. Throws std::runtime_error when
// the browser cannot be run or gives no measurements.
[[nodiscard]] std::vector<PageMeasurements> MeasurePages(const MeasureRequest& request);

// The browser to run: $LEAFSMITH_CHROMIUM, else /usr/bin/chromium.
[[nodiscard]] std::string ChromiumPath();

} // namespace leafsmith::test
