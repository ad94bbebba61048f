// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace leafsmith::office {

// Where the office's pipes go inside its jail: /tmp and /var/tmp are read-only there, so the office
// falls back to the folder that OSL_SOCKET_PATH names.
inline constexpr const char* kJailPipeFolder = "/run/leafsmith";

// What the office sees in its jail besides the system's programs, libraries, settings it needs and fonts.
// Every folder keeps its own path inside, so that file URLs mean the same on both sides.
struct JailView {
    std::string programFolder;  // read-only, with the rest of its installation (its parent folder)
    std::string privateFolder;  // read-write: profile, temporary files and exchange folder of this office
    std::string profileFolder;  // read-write when outside privateFolder (a prepared profile); else ""
    std::string documentFolder; // read-only; "" for none
    std::string writableFolder; // read-write; "" for none
    std::string pipeFolder;     // read-write, seen as kJailPipeFolder
    std::string passwdFile;     // seen as /etc/passwd and /etc/group: the user's own lines only
    std::string groupFile;
    std::string home; // the user's home: only its fonts and font settings are seen, read-only
};

// Whether the office can be jailed here: the bubblewrap program to use, or why not.
struct JailCheck {
    std::string program; // "" when no jail can be made
    std::string problem; // why not, for the build's warning
};

// Finds bubblewrap (jailProgram when given, else "bwrap" on PATH, else /usr/bin/bwrap) and makes one
// trial jail with it; the answer is kept per program for the life of the process.
[[nodiscard]] JailCheck CheckJail(const std::string& jailProgram);

// The bubblewrap command line that runs command in a jail with nothing but view and no network.
[[nodiscard]] std::vector<std::string> JailCommand(const std::string& bwrap, const JailView& view,
                                                   const std::vector<std::string>& command);

// The warning a build gives when its office runs without a jail.
[[nodiscard]] std::string UnjailedWarning(const std::string& problem);

} // namespace leafsmith::office
