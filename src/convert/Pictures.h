// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace leafsmith {

// The picture formats a site may publish, told by content, never by name: the extension (with its dot)
// that a file of these bytes gets, or "" when they are not a picture.
[[nodiscard]] std::string PictureExtension(const std::string& firstBytes);

// A picture as the site publishes it: its bytes (an SVG cleaned by CleanSvg) and the extension its
// content gives.
struct Picture {
    std::string extension;
    std::string bytes;
};

// Reads the regular file at path as a picture to publish. Returns "" on success, else why it is none,
// to follow "Skipped the picture "X": " ("there is no such file.", "it is not a picture file.", ...).
// Never blocks on a FIFO or device.
[[nodiscard]] std::string ReadPicture(const std::string& path, Picture& picture);

// The file a picture reference names: a file: URL of this machine, or a path (percent-escapes decoded,
// relative to baseFolder), absolute and lexically normal; "" for other schemes or no file at all.
[[nodiscard]] std::string PicturePathOf(const std::string& reference, const std::string& baseFolder);

// Why the file at path (absolute), linked by a document in documentFolder, may not be published: ""
// when it may; "it is outside the document's folder." when its real path (links resolved) lies outside
// it; else as ReadPicture says.
[[nodiscard]] std::string LinkedPictureProblem(const std::string& path, const std::string& documentFolder);

// How a warning names a linked picture: relative to the document's folder when it lies in it, else by
// its absolute path.
[[nodiscard]] std::string ShownPicturePath(const std::string& path, const std::string& documentFolder);

// Where the pictures of one export come from and go to.
struct PictureFolders {
    std::string exportFolder;   // the export and its own pictures; its references are relative to it
    std::string copyFolder;     // the folder of the copy the word processor opened (holds exportFolder)
    std::string documentFolder; // the user's document's folder: a linked picture must really lie in it
    std::string imagesFolder;   // where the numbered pictures go
};

// Gives every picture a page refers to its numbered file in the site's images folder: "images/<k><ext>",
// k counting from 0 in order of first reference, one file per picture however often it is used.
// Pictures the export wrote are moved; pictures the document links to are copied, and only when their
// real path (links resolved) lies inside the document's folder and their content is a real picture.
// Anything else, and references with a scheme other than file: (http:, data:, ...), keeps its reference
// unchanged; a reference that names no picture is reported once in Warnings(), named as the document
// wrote it (relative to its folder) or by its absolute path. Published files get the user's normal mode.
class PictureRelocator {
public:
    explicit PictureRelocator(PictureFolders folders);

    // The reference to write in place of value (an attribute or url() value as the page has it).
    [[nodiscard]] std::string Relocate(const std::string& value);
    [[nodiscard]] const std::vector<std::string>& Warnings() const { return m_warnings; }
    // How many pictures have been placed into the images folder.
    [[nodiscard]] int Count() const { return m_counter; }

private:
    // The file a reference names, and how a warning names it.
    struct Target {
        std::string path; // absolute; "" when the reference names no file on this machine
        std::string shown;
        bool exported = false; // one of the export's own pictures
    };
    [[nodiscard]] Target Resolve(const std::string& value) const;

    PictureFolders m_folders;
    std::map<std::string, std::string> m_placed; // resolved file -> new reference
    std::set<std::string> m_skipped;             // files (or values naming none) reported once
    std::vector<std::string> m_warnings;
    int m_counter = 0;
};

} // namespace leafsmith
