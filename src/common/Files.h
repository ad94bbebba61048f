// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// Whole-file I/O with the user-facing messages of the file layer: every failure names the file and
// gives the system's reason (strerror). Read failure: "Cannot open file "<path>". <reason>".
[[nodiscard]] std::string ReadWholeFile(const std::string& path);

// Creates or replaces the file with one write. Failure to create: "Cannot create file "<path>".
// <reason>"; a failed or short write: "Cannot write file "<path>". <reason>".
void WriteWholeFile(const std::string& path, const std::string& bytes);

// As WriteWholeFile, through the temporary file path + ".~new" renamed over the target. On any failure
// (a full disk included) the previous target stays as it was and the temporary file is gone.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

[[nodiscard]] bool FileExists(const std::string& path);   // a file, not a folder
[[nodiscard]] bool FolderExists(const std::string& path); // a folder, not a file

// Copies a file over the target through a temporary file beside it, so a failed copy leaves the
// previous target as it was. Failure: "Cannot copy "<from>" to "<to>". <reason>".
void CopyFileOrThrow(const std::string& from, const std::string& to);

// CopyFileOrThrow for callers that legitimately ignore a failed copy; false on any failure.
bool CopyFileReplacing(const std::string& from, const std::string& to);

// Renames, or copies and removes across file systems. Failure: "Cannot move "<from>" to "<to>".
// <reason>"; the source then stays where it was.
void MoveFileOrThrow(const std::string& from, const std::string& to);

// Creates the folder with its parents; an existing folder is fine.
// Failure: "Cannot create folder "<path>". <reason>".
void CreateFoldersOrThrow(const std::string& path);

// CreateFoldersOrThrow for callers that ignore the failure; false on failure.
bool CreateFolders(const std::string& path);

// Removes a file; false on failure.
bool RemoveFile(const std::string& path);

} // namespace leafsmith
