// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the page cutter as a whole-document export. The first byte chooses the page
// count; the rest is the HTML, in which "[[LeafsmithPageT-<k>]]" marks page k.
#include "convert/PageCutter.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    leafsmith::PageCutOptions options;
    options.token = "T";
    options.pageCount = 1 + data[0] % 8;
    options.pageFileName = [](int page) { return "page" + std::to_string(page) + ".htm"; };
    options.rewritePicture = [](const std::string& reference) {
        return reference.empty() ? reference : "images/0.png";
    };
    const std::string html(reinterpret_cast<const char*>(data + 1), size - 1);
    int expected = 0;
    leafsmith::CutPages(html, options, [&](int page, const std::string& fragment) {
        if (page != expected++ || fragment.empty())
            __builtin_trap(); // every page, in order
    });
    if (expected != options.pageCount)
        __builtin_trap();
    return 0;
}
