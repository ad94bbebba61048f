// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <sys/types.h>

namespace leafsmith::office {

// The program folder holding soffice.bin and fundamentalrc: the override when given, else $UNO_PATH,
// else the folder of the real soffice on PATH, else the default folder. Empty when none holds the office.
[[nodiscard]] std::string FindProgramFolder(const std::string& override);

// One headless office process of ours: soffice.bin in its own process group, on a private profile in a
// fresh temporary folder that also takes its temporary files, accepting one pipe. The destructor ends
// the group and removes the profile.
class OfficeProcess {
public:
    OfficeProcess(const std::string& programFolder, const std::string& pipeName);
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // False once the process has ended; exitDescription() then tells how.
    [[nodiscard]] bool IsRunning();
    [[nodiscard]] const std::string& exitDescription() const { return m_exitDescription; }
    // The private profile's folder; also holds our scratch files, removed with it.
    [[nodiscard]] const std::string& profileFolder() const { return m_profileFolder; }
    // Starts the office again when it ended asking for a restart; true when it did.
    bool RestartIfAsked();
    // Waits up to timeout for the process to end by itself; true when it has.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // Kills the whole process group and reaps the process. Safe to call more than once.
    void Kill() noexcept;
    // Sends SIGKILL to the process group without waiting; callable from another thread.
    void SignalKill() noexcept;
    // Kills if still running, then removes the profile folder. Never throws.
    void End() noexcept;

private:
    void Launch();
    void Reap(int status);

    std::string m_programFolder;
    std::string m_pipeName;
    int m_exitCode = -1;
    int m_restarts = 0;
    std::atomic<pid_t> m_pid{-1};
    bool m_running = false;
    std::string m_profileFolder;
    std::string m_exitDescription;
};

// Removes the profile folders that killed processes of this program left in the temporary folder.
void RemoveStaleProfiles() noexcept;

} // namespace leafsmith::office
