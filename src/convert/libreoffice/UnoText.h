// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <cctype>
#include <initializer_list>
#include <string>
#include <utility>

namespace leafsmith::office {

using rtl::OUString;

// The explicit length lets the conversion read the whole std::string, embedded NUL bytes included,
// instead of stopping at the first one.
[[nodiscard]] inline OUString ToOUString(const std::string& text) {
    return rtl::OStringToOUString(rtl::OString(text.c_str(), static_cast<sal_Int32>(text.size())),
                                  RTL_TEXTENCODING_UTF8);
}

// The byte count comes from the OString, so the result keeps every converted byte, even past a NUL
// character.
[[nodiscard]] inline std::string ToUtf8(const OUString& text) {
    const rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(bytes.getStr(), static_cast<std::size_t>(bytes.getLength()));
}

// "file://" + the absolute path, each byte outside the unreserved set and "/" percent-encoded.
[[nodiscard]] inline std::string FileUrl(const std::string& absolutePath) {
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolutePath) {
        // The byte is widened to unsigned char first because bytes of 0x80 and up would be
        // negative as char, and std::isalnum must not receive those.
        const auto byte = static_cast<unsigned char>(c);
        // Any other byte is written as "%" and two upper-case hex digits: a space, byte 0x20,
        // gives hex[2] and hex[0], so it becomes "%20".
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            url += c;
        else
            url += {'%', hex[byte >> 4], hex[byte & 15]};
    }
    return url;
}

// Entries keep the order of the list, so a caller can drop trailing ones by shrinking the
// sequence. Names go through createFromAscii and so must be ASCII.
[[nodiscard]] inline css::uno::Sequence<css::beans::PropertyValue>
Properties(std::initializer_list<std::pair<const char*, css::uno::Any>> values) {
    css::uno::Sequence<css::beans::PropertyValue> result(static_cast<sal_Int32>(values.size()));
    sal_Int32 i = 0;
    for (const auto& [name, value] : values) {
        result.getArray()[i].Name = OUString::createFromAscii(name);
        result.getArray()[i].Value = value;
        ++i;
    }
    return result;
}

} // namespace leafsmith::office
