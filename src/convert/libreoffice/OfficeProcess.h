// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <sys/types.h>

namespace leafsmith::office {

// The program folder holding soffice.bin and fundamentalrc: the override when given, else $UNO_PATH,
// else the folder of the real soffice on PATH, else the default folder. Empty when none holds the office.
[[nodiscard]] std::string FindProgramFolder(const std::string& override);

struct OfficeStart {
    std::string programFolder;
    std::string pipeName;
    std::string documentFolder; // shown read-only in the jail; "" for none
    std::string writableFolder; // shown read-write in the jail (documents converted into it); "" for none
    std::string profileFolder;  // a prepared profile to use; "" for a fresh private one
    std::string jailProgram;    // bubblewrap to use; "" to look for it
};

// One headless office process of ours: soffice.bin in a jail (bubblewrap, see OfficeJail.h) when one
// can be made, in a session and process group of its own, with a private folder of its own that holds
// its fresh profile, its temporary files, its pipe and the exchange folder through which documents go
// in and exports come out. The destructor ends the office and removes the private folder.
class OfficeProcess {
public:
    explicit OfficeProcess(const OfficeStart& start);
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // False once the process has ended; exitDescription() then tells how.
    [[nodiscard]] bool IsRunning();
    [[nodiscard]] std::string exitDescription() const;
    // The exit code once it ended by itself; -1 while it runs or when a signal ended it.
    [[nodiscard]] int exitCode() const;
    // The last lines the office (or bubblewrap) wrote on its error output, "" when none.
    [[nodiscard]] std::string OwnWords() const;
    [[nodiscard]] const std::string& privateFolder() const { return m_privateFolder; }
    // Read-write for the office: the documents it opens and the exports it writes pass through here.
    [[nodiscard]] std::string exchangeFolder() const { return m_privateFolder + "/work"; }
    // The socket the office accepts its connection on.
    [[nodiscard]] const std::string& socketPath() const { return m_socketPath; }
    [[nodiscard]] const OfficeStart& start() const { return m_start; }
    // Why the office runs without a jail; "" when it runs in one.
    [[nodiscard]] const std::string& jailProblem() const { return m_jailProblem; }
    // Starts the office again when it ended asking for a restart; true when it did.
    bool RestartIfAsked();
    // Waits up to timeout for the process to end by itself; true when it has.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // True while some process of the office is stopped by a signal (SIGSTOP, SIGTSTP, a debugger).
    [[nodiscard]] bool IsSuspended();
    // Sends SIGKILL to the office's process group without waiting; callable from any thread. Once the
    // process has been reaped it signals nothing (its id may belong to another process by then).
    void SignalKill() noexcept;
    // Kills the whole process group and reaps the process. Safe to call more than once.
    void Kill() noexcept;
    // Kills if still running, then removes the private folder. Never throws.
    void End() noexcept;

private:
    void MakePrivateFolder();
    void Launch();
    void ReapLocked(int status);
    void RemoveSocketsOutside() noexcept;

    OfficeStart m_start;
    std::string m_jailProgram; // "" when unjailed
    std::string m_jailProblem;
    std::string m_privateFolder;
    std::string m_profileUrl;
    std::string m_socketPath;
    int m_restarts = 0;

    mutable std::mutex m_mutex; // guards the fields below: reaping and signalling never overlap
    pid_t m_pid = -1;
    bool m_reaped = true;
    int m_exitCode = -1;
    std::string m_exitDescription;
};

// Removes the private folders that killed processes of this program left in the temporary folder.
void RemoveStaleProfiles() noexcept;

} // namespace leafsmith::office
