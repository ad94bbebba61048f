// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/OfficeProcess.h"

#include "common/Error.h"
#include "common/WorkFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

const char* const kProfilePrefix = "leafsmith-office-";

bool HoldsOffice(const fs::path& folder) {
    std::error_code ignored;
    return !folder.empty() && fs::is_regular_file(folder / "soffice.bin", ignored) &&
           fs::is_regular_file(folder / "fundamentalrc", ignored);
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return "";
    std::string entries = path;
    std::size_t start = 0;
    while (start <= entries.size()) {
        const std::size_t end = std::min(entries.find(':', start), entries.size());
        const fs::path candidate = fs::path(entries.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return "";
}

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
</oor:items>
)";

std::string MakeProfileFolder() {
    std::string pattern =
        (fs::temp_directory_path() / (kProfilePrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw Error(
            "LibreOffice could not be started: no temporary folder for its profile could be created (" +
            std::string(std::strerror(errno)) + "). Check the free space of " +
            fs::temp_directory_path().string() + ".");
    fs::create_directories(fs::path(pattern) / "user");
    fs::create_directories(fs::path(pattern) / "tmp");
    std::ofstream(fs::path(pattern) / "user" / "registrymodifications.xcu") << kProfileSettings;
    return pattern;
}

} // namespace

std::string FindProgramFolder(const std::string& override) {
    if (!override.empty())
        return HoldsOffice(override) ? override : "";
    if (const char* unoPath = std::getenv("UNO_PATH"); unoPath != nullptr && HoldsOffice(unoPath))
        return unoPath;
    std::error_code ignored;
    if (const std::string soffice = FindOnPath("soffice"); !soffice.empty()) {
        const fs::path real = fs::canonical(soffice, ignored);
        if (!ignored && HoldsOffice(real.parent_path()))
            return real.parent_path().string();
    }
    return HoldsOffice(LEAFSMITH_LIBREOFFICE_PROGRAM_DIR) ? LEAFSMITH_LIBREOFFICE_PROGRAM_DIR : "";
}

OfficeProcess::OfficeProcess(const std::string& programFolder, const std::string& pipeName)
    : m_programFolder(programFolder), m_pipeName(pipeName), m_profileFolder(MakeProfileFolder()) {
    Launch();
}

bool OfficeProcess::RestartIfAsked() {
    // Exit code 81: the office set up a fresh profile and asks to be started again (its launcher would).
    if (IsRunning() || m_exitCode != 81 || m_restarts >= 2)
        return false;
    ++m_restarts;
    Launch();
    return true;
}

void OfficeProcess::Launch() {
    const std::string program = m_programFolder + "/soffice.bin";
    const std::string& pipeName = m_pipeName;
    std::vector<std::string> args{program,
                                  "-env:UserInstallation=file://" + m_profileFolder,
                                  "--headless",
                                  "--invisible",
                                  "--nologo",
                                  "--nodefault",
                                  "--norestore",
                                  "--nolockcheck",
                                  "--accept=pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The office's temporary files (lu*.tmp folders) go into the profile folder, so that they go with it
    // even when the office is killed or crashes.
    std::vector<std::string> environment;
    for (char** each = environ; *each != nullptr; ++each) {
        const std::string entry = *each;
        if (entry.rfind("TMPDIR=", 0) != 0 && entry.rfind("TMP=", 0) != 0 && entry.rfind("TEMP=", 0) != 0)
            environment.push_back(entry);
    }
    for (const char* name : {"TMPDIR=", "TMP=", "TEMP="})
        environment.push_back(name + m_profileFolder + "/tmp");
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        const std::string reason = std::strerror(errno);
        End();
        throw Error("LibreOffice could not be started (" + reason + "). Close some programs and try again.");
    }
    if (pid == 0) {
        // The child: only async-signal-safe calls until exec.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid); // also from the parent, so Kill() works even before the child ran
    m_pid = pid;
    m_running = true;
}

OfficeProcess::~OfficeProcess() {
    End();
}

void OfficeProcess::Reap(int status) {
    m_running = false;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (WIFEXITED(status))
        m_exitDescription = "it ended with exit code " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        m_exitDescription = "it ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                            ::strsignal(WTERMSIG(status)) + ")";
}

bool OfficeProcess::IsRunning() {
    if (!m_running)
        return false;
    int status = 0;
    const pid_t result = ::waitpid(m_pid, &status, WNOHANG);
    if (result == m_pid)
        Reap(status);
    else if (result < 0 && errno == ECHILD)
        m_running = false;
    return m_running;
}

bool OfficeProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (IsRunning()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void OfficeProcess::SignalKill() noexcept {
    if (const pid_t pid = m_pid.load(); pid > 0)
        ::kill(-pid, SIGKILL); // the group: helpers the office started go with it
}

void OfficeProcess::Kill() noexcept {
    if (m_pid <= 0)
        return;
    SignalKill();
    if (m_running) {
        int status = 0;
        if (::waitpid(m_pid, &status, 0) == m_pid)
            Reap(status);
        m_running = false;
    }
    m_pid = -1; // a reaped id may be reused by an unrelated process: never signal it again
}

void OfficeProcess::End() noexcept {
    Kill();
    if (!m_profileFolder.empty()) {
        std::error_code ignored;
        fs::remove_all(m_profileFolder, ignored);
        m_profileFolder.clear();
    }
}

void RemoveStaleProfiles() noexcept {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (!error)
        WorkFolder::RemoveStale(temp.string(), kProfilePrefix);
}

} // namespace leafsmith::office
