// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>
#include <strings.h>

namespace leafsmith::office {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool SameName(const std::string& a, const char* b) {
    return ::strcasecmp(a.c_str(), b) == 0;
}

// Whether the font answers to the family name in any of its names (they may be localised).
bool IsNamed(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (SameName(family, reinterpret_cast<const char*>(name)))
            return true;
    return false;
}

} // namespace

FontFace DescribeFontFamily(const std::string& family) {
    FontFace face{family, "", ""};
    static std::mutex lock; // fontconfig's configuration is shared by the whole process
    const std::lock_guard<std::mutex> hold(lock);
    if (!FcInit())
        return face;
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    // The aliases add the family's class after its name: the first generic one is its class.
    FcChar8* name = nullptr;
    for (int i = 1;
         face.generic.empty() && FcPatternGetString(pattern.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        for (const char* generic : {"serif", "sans-serif", "monospace", "cursive", "fantasy"})
            if (SameName(generic, reinterpret_cast<const char*>(name)))
                face.generic = generic;
    FcResult result = FcResultNoMatch;
    const Pattern font(FcFontMatch(nullptr, pattern.get(), &result));
    if (!font || result != FcResultMatch)
        return face;
    if (!IsNamed(font.get(), family) && FcPatternGetString(font.get(), FC_FAMILY, 0, &name) == FcResultMatch)
        face.substitute = reinterpret_cast<const char*>(name);
    int spacing = FC_PROPORTIONAL;
    if (FcPatternGetInteger(font.get(), FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO)
        face.generic = "monospace";
    return face;
}

} // namespace leafsmith::office
