#pragma once

#include <string>

namespace leafsmith {

// Moves the entries of the fragment's supporting folder ("<n>.files", else "<n>_files") into
// "<outputFolder>/images/<counter><extension>", rewrites the fragment's src values that name them and
// removes the emptied folder. supportFileCounter grows by one per entry, moved or not.
void RelocateSupportFiles(int& supportFileCounter, const std::string& fragmentPath,
                          const std::string& outputFolder);

// The entries of one supporting folder, as above.
void MoveSupportFiles(const std::string& supportFolder, int& supportFileCounter,
                      const std::string& fragmentPath, const std::string& outputFolder);

// Points every src value of the fragment whose file-name part equals entryName at
// "images/" + FileNamePart(newPath). Reads and writes the fragment once; lines end in CR LF after it.
void RewriteSourceReferences(const std::string& fragmentPath, const std::string& entryName,
                             const std::string& newPath);

} // namespace leafsmith
