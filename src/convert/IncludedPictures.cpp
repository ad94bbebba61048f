// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/IncludedPictures.h"

#include "common/Files.h"
#include "convert/Pictures.h"
#include "project/TextEncoding.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace leafsmith {
namespace {

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

struct Group {
    std::size_t begin;
    bool instruction = false; // the "{\*\fldinst" group itself
    bool ignored = false;     // a destination inside the instruction whose text is not the instruction's
    bool first = true;        // nothing but "\*" read in it yet
    bool starred = false;
};

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The next word of a field instruction from i on: quoted (doubled backslashes inside stand for one) or
// up to a blank. False at the end.
bool NextWord(const std::string& instruction, std::size_t& i, std::string& word, bool& quoted) {
    while (i < instruction.size() && IsBlank(instruction[i]))
        ++i;
    if (i >= instruction.size())
        return false;
    word.clear();
    quoted = instruction[i] == '"';
    if (quoted) {
        for (++i; i < instruction.size() && instruction[i] != '"'; ++i) {
            if (instruction[i] == '\\' && i + 1 < instruction.size() && instruction[i + 1] == '\\')
                ++i;
            word += instruction[i];
        }
        ++i;
    } else {
        for (; i < instruction.size() && !IsBlank(instruction[i]) && instruction[i] != '"'; ++i)
            word += instruction[i];
    }
    return true;
}

// The instruction's text: the field's name, then its argument and switches in any order ("\d",
// "\c NAME", "\* MERGEFORMAT"). False when it is another field than INCLUDEPICTURE; else its argument.
bool PictureArgument(const std::string& instruction, std::string& argument) {
    std::size_t i = 0;
    std::string word;
    bool quoted = false;
    if (!NextWord(instruction, i, word, quoted) || quoted || word.size() != 14)
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(word[k])) != "INCLUDEPICTURE"[k])
            return false;
    argument.clear();
    while (NextWord(instruction, i, word, quoted)) {
        if (quoted || word.empty() || word[0] != '\\') {
            argument = word;
            break;
        }
        if (word == "\\c" || word == "\\*") // switches with a value of their own
            (void)NextWord(instruction, i, word, quoted);
    }
    return true;
}

// A file URL that RTF and a field both take as it is: every byte but a few plain ones escaped.
std::string FileUrl(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_')
            url += c;
        else
            url += std::string("%") + kHex[byte >> 4] + kHex[byte & 15];
    }
    return url;
}

} // namespace

std::vector<IncludedPicture> IncludedPictures(const std::string& rtf) {
    std::vector<IncludedPicture> found;
    std::vector<Group> groups;
    std::string text;      // of the instruction being read
    bool computed = false; // a field inside it
    std::size_t skip = 0;  // fallback characters after \uN still to skip
    int fallback = 1;      // \ucN
    const auto reading = [&groups] {
        bool inside = false;
        for (const Group& group : groups) {
            if (group.ignored)
                return false;
            inside = inside || group.instruction;
        }
        return inside;
    };
    const auto add = [&](char c) {
        if (skip > 0) {
            --skip;
        } else if (reading()) {
            text += c;
        }
    };
    for (std::size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            groups.push_back({i});
            ++i;
        } else if (c == '}') {
            if (!groups.empty()) {
                const Group group = groups.back();
                groups.pop_back();
                std::string argument;
                if (group.instruction && PictureArgument(text, argument)) {
                    // A group that became an instruction after holding others replaces them whole.
                    while (!found.empty() && found.back().begin >= group.begin)
                        found.pop_back();
                    found.push_back({group.begin, i + 1, argument, computed});
                }
            }
            skip = 0;
            ++i;
        } else if (c == '\\' && i + 1 < rtf.size() && IsLetter(rtf[i + 1])) {
            std::size_t j = i + 1;
            while (j < rtf.size() && IsLetter(rtf[j]))
                ++j;
            const std::string word = rtf.substr(i + 1, j - i - 1);
            const std::size_t digits = j;
            if (j < rtf.size() && rtf[j] == '-')
                ++j;
            while (j < rtf.size() && IsDigit(rtf[j]))
                ++j;
            const bool hasNumber = j > digits && IsDigit(rtf[j - 1]);
            const long number = hasNumber ? std::strtol(rtf.c_str() + digits, nullptr, 10) : 0;
            if (j < rtf.size() && rtf[j] == ' ')
                ++j;
            i = j;
            if (word == "bin" && hasNumber && number > 0) {
                i += std::min(static_cast<std::size_t>(number), rtf.size() - i);
                continue;
            }
            Group* const group = groups.empty() ? nullptr : &groups.back();
            // Wherever it stands in its group, as the office reads it: what is unsure goes with the field.
            if (group != nullptr && word == "fldinst" && !reading()) {
                group->instruction = true;
                text.clear();
                computed = false;
            } else if (group != nullptr && group->first && group->starred && reading()) {
                group->ignored = true; // another destination, such as \*\datafield
            }
            if (word == "field" && reading())
                computed = true;
            if (word == "uc" && hasNumber)
                fallback = static_cast<int>(number);
            if (word == "u" && hasNumber) {
                if (reading()) // RTF writes characters above 32767 as negative numbers
                    AppendUtf8(text, static_cast<char32_t>(number < 0 ? number + 65536 : number) & 0xFFFF);
                skip = static_cast<std::size_t>(std::max(fallback, 0));
            }
            if (group != nullptr)
                group->first = false;
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char symbol = rtf[i + 1];
            i += 2;
            if (symbol == '*') {
                if (!groups.empty())
                    groups.back().starred = true;
            } else if (symbol == '\'' && i + 1 < rtf.size() &&
                       std::isxdigit(static_cast<unsigned char>(rtf[i])) &&
                       std::isxdigit(static_cast<unsigned char>(rtf[i + 1]))) {
                add(static_cast<char>(std::strtol(rtf.substr(i, 2).c_str(), nullptr, 16)));
                i += 2;
            } else if (symbol == '\\' || symbol == '{' || symbol == '}') {
                add(symbol);
            } else if (symbol == '~') {
                add(' ');
            }
            if (!groups.empty() && symbol != '*')
                groups.back().first = false;
        } else {
            if (c != '\r' && c != '\n')
                add(c);
            ++i;
        }
    }
    return found;
}

std::vector<std::string> ConfineIncludedPictures(const std::string& copyPath,
                                                 const std::string& documentFolder) {
    const std::string rtf = ReadWholeFile(copyPath);
    if (rtf.compare(0, 5, "{\\rtf") != 0)
        return {};
    std::vector<std::string> warnings;
    std::string result;
    std::size_t copied = 0;
    bool changed = false;
    for (const IncludedPicture& picture : IncludedPictures(rtf)) {
        const std::string path = PicturePathOf(picture.target, documentFolder);
        if (path.empty() && !picture.computed)
            continue; // on the web or another host: no file of this machine
        std::string warning;
        if (picture.computed)
            warning = "Skipped a picture the document includes by a field whose name another field makes.";
        else if (const std::string why = LinkedPictureProblem(path, documentFolder); !why.empty())
            warning = "Skipped the picture \"" + ShownPicturePath(path, documentFolder) + "\": " + why;
        result.append(rtf, copied, picture.begin - copied);
        result += warning.empty() ? "{\\*\\fldinst INCLUDEPICTURE \"" + FileUrl(path) + "\" \\\\d}"
                                  : "{\\*\\fldinst }";
        if (!warning.empty())
            warnings.push_back(warning);
        copied = picture.end;
        changed = true;
    }
    if (!changed)
        return warnings;
    result.append(rtf, copied, std::string::npos);
    WriteWholeFile(copyPath, result);
    return warnings;
}

} // namespace leafsmith
