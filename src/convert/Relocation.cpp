#include "convert/Relocation.h"

#include "common/Files.h"
#include "common/Text.h"

#include <cstdio>
#include <dirent.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace leafsmith {
namespace {

// (entry name, new reference) of every entry moved out of one supporting folder.
using Moves = std::vector<std::pair<std::string, std::string>>;

// Replaces every src value whose file-name part equals a moved entry's name; one read, one write.
void RewriteReferences(const std::string& fragmentPath, const Moves& moves) {
    std::string text = NormaliseLineEnds(ReadWholeFile(fragmentPath));
    const std::string key = "src=";
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        // The character after "src=" is taken to be the opening quote; the value runs to the next '"'.
        const std::size_t begin = at + key.size() + 1;
        if (begin > text.size() || begin < copied)
            continue;
        const std::size_t end = text.find('"', begin);
        if (end == std::string::npos)
            break;
        const std::string name = FileNamePart(text.substr(begin, end - begin));
        for (const auto& [entry, reference] : moves) {
            if (name == entry) {
                result.append(text, copied, begin - copied);
                result += reference;
                copied = end;
                break;
            }
        }
    }
    result.append(text, copied, std::string::npos);
    WriteWholeFile(fragmentPath, result);
}

std::vector<std::string> ListEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

} // namespace

void RelocateSupportFiles(int& supportFileCounter, const std::string& fragmentPath,
                          const std::string& outputFolder) {
    const std::string name = FileNamePart(fragmentPath);
    const std::string base = fragmentPath.substr(0, fragmentPath.size() - ExtensionOf(name).size());
    for (const char* suffix : {".files", "_files"}) {
        if (FolderExists(base + suffix)) {
            MoveSupportFiles(base + suffix, supportFileCounter, fragmentPath, outputFolder);
            return;
        }
    }
}

void MoveSupportFiles(const std::string& supportFolder, int& supportFileCounter,
                      const std::string& fragmentPath, const std::string& outputFolder) {
    const std::string images = outputFolder + "/images";
    Moves moves;
    for (const std::string& entry : ListEntries(supportFolder)) {
        const std::string newPath = images + "/" + std::to_string(supportFileCounter) + ExtensionOf(entry);
        if (!FolderExists(images))
            CreateFolders(images);
        // rename() replaces a file of the same number left by an earlier build; a failure leaves the
        // entry where it is, and its number is used up all the same.
        std::rename((supportFolder + "/" + entry).c_str(), newPath.c_str());
        moves.emplace_back(entry, "images/" + FileNamePart(newPath));
        ++supportFileCounter;
    }
    if (!moves.empty())
        RewriteReferences(fragmentPath, moves);
    ::rmdir(supportFolder.c_str());
}

void RewriteSourceReferences(const std::string& fragmentPath, const std::string& entryName,
                             const std::string& newPath) {
    RewriteReferences(fragmentPath, {{entryName, "images/" + FileNamePart(newPath)}});
}

} // namespace leafsmith
