// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/PreparedProfile.h"

#include "common/Error.h"
#include "common/Files.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

// Locking off: the office then writes no ".~lock.<name>#" beside the documents it opens, so even a
// killed office leaves none behind.
const char* const kProfileSettings =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="UseLocking" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Save/Document"><prop oor:name="CreateBackup" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/RecoveryInfo"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
)";

const char* const kMarkName = "leafsmith-profile";

// $XDG_CACHE_HOME/leafsmith, else ~/.cache/leafsmith; "" when neither names an absolute folder.
std::string CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/leafsmith";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/leafsmith";
    return {};
}

std::string ReadOrEmpty(const std::string& path) {
    try {
        return FileExists(path) ? ReadWholeFile(path) : std::string();
    } catch (const Error&) {
        return {};
    }
}

// The office's own version ("7.4"), as its shared settings name it; "" when they cannot be read.
std::string OfficeVersion(const std::string& programFolder) {
    const std::string settings = ReadOrEmpty(programFolder + "/../share/registry/main.xcd");
    const std::string property = "<prop oor:name=\"ooSetupVersion\">";
    const std::size_t at = settings.find(property);
    const std::size_t begin = at == std::string::npos ? at : settings.find("<value>", at);
    const std::size_t end = begin == std::string::npos ? begin : settings.find("</value>", begin);
    if (end == std::string::npos || end - begin > 32)
        return {};
    const std::string version = settings.substr(begin + 7, end - begin - 7);
    const bool plain = !version.empty() && version.find_first_not_of("0123456789.") == std::string::npos;
    return plain ? version : std::string();
}

} // namespace

std::string ProfileSettings(const std::string& programFolder) {
    std::string settings = kProfileSettings;
    // An office that has not seen its own version in the profile takes itself for an upgrade and runs
    // its graphics self-tests at every start (seconds of drawing); only a window would record it.
    if (const std::string version = OfficeVersion(programFolder); !version.empty())
        settings += "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                    "oor:op=\"fuse\"><value>" +
                    version + "</value></prop></item>\n";
    return settings + "</oor:items>\n";
}

std::unique_ptr<PreparedProfile> PreparedProfile::Take(const std::string& programFolder) {
    const std::string cache = CacheFolder();
    std::error_code error;
    if (cache.empty() || (!fs::create_directories(cache, error) && error))
        return nullptr;
    ::chmod(cache.c_str(), 0700);
    const int lock = ::open((cache + "/office.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return nullptr;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) { // another build's office uses it
        ::close(lock);
        return nullptr;
    }
    const std::string folder = cache + "/office";
    // Sound: made by an office of this installation with these settings, and left by one that ended.
    const std::string ourSettings = ProfileSettings(programFolder);
    const std::string mark = "Leafsmith office profile 1\n" + programFolder + "\n" +
                             ReadOrEmpty(programFolder + "/versionrc") + ourSettings;
    const std::string settings = ReadOrEmpty(folder + "/user/registrymodifications.xcu");
    const bool sound =
        ReadOrEmpty(folder + "/" + kMarkName) == mark && settings.find("</oor:items>") != std::string::npos;
    try {
        // While an office uses it, it is not marked sound: an office killed meanwhile leaves it unmarked.
        RemoveFile(folder + "/" + kMarkName);
        if (!sound) {
            fs::remove_all(folder, error);
            CreateFoldersOrThrow(folder + "/user");
            WriteWholeFile(folder + "/user/registrymodifications.xcu", ourSettings);
        }
    } catch (const Error&) {
        ::close(lock);
        return nullptr;
    }
    return std::unique_ptr<PreparedProfile>(new PreparedProfile(lock, folder, mark, sound));
}

PreparedProfile::PreparedProfile(int lock, std::string folder, std::string mark, bool reused)
    : m_lock(lock), m_folder(std::move(folder)), m_mark(std::move(mark)), m_reused(reused) {}

PreparedProfile::~PreparedProfile() {
    ::close(m_lock);
}

void PreparedProfile::MarkSound() noexcept {
    try {
        WriteFileAtomically(m_folder + "/" + kMarkName, m_mark);
    } catch (const Error&) {
        // Unmarked, the next build makes it anew.
    }
}

} // namespace leafsmith::office
