#pragma once

#include <string>

namespace leafsmith {

// Whole-file I/O with the user-facing messages of the file layer.
// Read failure: "Cannot open file "<path>". <system text>".
[[nodiscard]] std::string ReadWholeFile(const std::string& path);

// Creates or replaces the file with one write. Failure to create: "Cannot create file "<path>". <system
// text>"; a short write: "Stream write error".
void WriteWholeFile(const std::string& path, const std::string& bytes);

// As WriteWholeFile, through a temporary file beside the target renamed over it, so a failed write
// leaves the previous file as it was.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

[[nodiscard]] bool FileExists(const std::string& path);   // a file, not a folder
[[nodiscard]] bool FolderExists(const std::string& path); // a folder, not a file

// Copies replacing the target; false on any failure (callers that ignore failures may drop it).
bool CopyFileReplacing(const std::string& from, const std::string& to);

// Creates the folder with its parents; false on failure.
bool CreateFolders(const std::string& path);

// Removes a file; false on failure.
bool RemoveFile(const std::string& path);

} // namespace leafsmith
