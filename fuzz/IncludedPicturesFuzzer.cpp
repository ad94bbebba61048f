// SPDX-License-Identifier: GPL-3.0-or-later
// IncludedPictures on any bytes as an RTF document: every field found is a group of the input that
// holds \fldinst, in order and apart from each other.
#include "convert/IncludedPictures.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string rtf(reinterpret_cast<const char*>(data), size);
    std::size_t previous = 0;
    for (const leafsmith::IncludedPicture& picture : leafsmith::IncludedPictures(rtf)) {
        if (picture.begin < previous || picture.end <= picture.begin || picture.end > rtf.size() ||
            rtf[picture.begin] != '{' || rtf[picture.end - 1] != '}' ||
            rtf.substr(picture.begin, picture.end - picture.begin).find("\\fldinst") == std::string::npos)
            __builtin_trap();
        previous = picture.end;
    }
    return 0;
}
