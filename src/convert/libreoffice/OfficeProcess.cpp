// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/OfficeProcess.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/WorkFolder.h"
#include "convert/libreoffice/OfficeJail.h"
#include "convert/libreoffice/PreparedProfile.h"
#include "convert/libreoffice/UnoText.h"

#include <rtl/digest.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

const char* const kProfilePrefix = "leafsmith-office-";

// A folder counts as an installation only when it holds both soffice.bin and fundamentalrc as
// regular files.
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
    // The <= makes a trailing ':' yield one more, empty entry. That entry gives the bare name,
    // which access checks relative to the current folder.
    while (start <= entries.size()) {
        const std::size_t end = std::min(entries.find(':', start), entries.size());
        const fs::path candidate = fs::path(entries.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return "";
}

// A parent-death signal follows the thread that forked, not the process: an office forked from a
// short-lived thread (a build's, a background start's) would be killed with it. Every office is forked
// from this one thread, which lives until the process ends.
void OnLauncherThread(const std::function<void()>& work) {
    // The queue holds pointers to functions owned by the callers. Each caller blocks until its own
    // entry has been run and popped, so each pointer stays valid while queued.
    struct Launcher {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::function<void()>*> queue;
    };
    static Launcher* const launcher = [] {
        auto* made = new Launcher(); // never destroyed: the thread uses it until the process ends
        std::thread([made] {
            std::unique_lock<std::mutex> lock(made->mutex);
            for (;;) {
                made->changed.wait(lock, [made] { return !made->queue.empty(); });
                std::function<void()>* next = made->queue.front();
                lock.unlock();
                (*next)();
                lock.lock();
                // The entry is popped only after it has run. A waiting caller that no longer finds
                // its pointer therefore knows its work is finished.
                made->queue.pop_front();
                made->changed.notify_all();
            }
        }).detach();
        return made;
    }();
    std::function<void()> task = work;
    std::unique_lock<std::mutex> lock(launcher->mutex);
    launcher->queue.push_back(&task);
    launcher->changed.notify_all();
    launcher->changed.wait(lock, [&] {
        for (const auto* queued : launcher->queue)
            if (queued == &task)
                return false;
        return true;
    });
}

std::string UserName(uid_t uid, gid_t gid, std::string& groupName) {
    // The same buffer serves both lookups. The user name is copied into a std::string before
    // getgrgid_r reuses the buffer. When a lookup fails, "user" or "group" is used instead.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::string name = "user";
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        name = found->pw_name;
    struct group groupEntry {};
    struct group* groupFound = nullptr;
    groupName = "group";
    if (::getgrgid_r(gid, &groupEntry, buffer.data(), buffer.size(), &groupFound) == 0 &&
        groupFound != nullptr)
        groupName = groupFound->gr_name;
    return name;
}

// The name LibreOffice gives the pipe that makes a second start hand over to the first: the MD5 of its
// profile's URL in UTF-16, each byte in hex without leading zeros.
std::string SingleInstancePipe(const std::string& profileUrl) {
    const OUString url = ToOUString(profileUrl);
    sal_uInt8 digest[RTL_DIGEST_LENGTH_MD5];
    // The length is in bytes: the number of UTF-16 units times sizeof(sal_Unicode). If the digest
    // fails, "" is returned, and RemoveSocketsOutside then skips this name.
    if (rtl_digest_MD5(url.getStr(), static_cast<sal_uInt32>(url.getLength()) * sizeof(sal_Unicode), digest,
                       sizeof digest) != rtl_Digest_E_None)
        return {};
    std::string hex;
    char part[4];
    for (const sal_uInt8 byte : digest) {
        // "%x" prints no leading zero, so a byte 0x0a adds "a" and the name's length varies.
        std::snprintf(part, sizeof part, "%x", byte);
        hex += part;
    }
    return "SingleOfficeIPC_" + hex;
}

// Keeps the last count non-empty lines, with trailing '\r' and spaces trimmed, joined by single
// spaces. For example "a\n\nb \r\nc" with count 2 gives "b c".
std::string LastLines(const std::string& text, int count) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    std::string result;
    for (std::size_t i = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0;
         i < lines.size(); ++i)
        result += (result.empty() ? "" : " ") + lines[i];
    return result;
}

} // namespace

// A given folder is used only if it holds an office, with no fallback. Otherwise the search tries
// UNO_PATH, then soffice on PATH resolved through links to its real program folder, then the
// folder fixed at build time.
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

OfficeProcess::OfficeProcess(const OfficeStart& start) : m_start(start) {
    // A missing or failing jail does not stop the start. The office then runs unjailed and
    // jailProblem says why.
    const JailCheck jail = CheckJail(start.jailProgram);
    m_jailProgram = jail.program;
    m_jailProblem = jail.problem;
    MakePrivateFolder();
    m_profileUrl = FileUrl(start.profileFolder.empty() ? m_privateFolder : start.profileFolder);
    const std::string socket = "OSL_PIPE_" + std::to_string(::getuid()) + "_" + start.pipeName;
    // Unjailed, the office makes its pipe in /tmp as OSL_PIPE_<uid>_<name>. Jailed, it uses
    // kJailPipeFolder, which is this private folder's "pipe" subfolder on the host.
    m_socketPath = (m_jailProgram.empty() ? std::string("/tmp") : m_privateFolder + "/pipe") + "/" + socket;
    try {
        Launch();
    } catch (...) {
        // End kills whatever Launch started and removes the private folder before the error
        // reaches the caller.
        End();
        throw;
    }
}

void OfficeProcess::MakePrivateFolder() {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    // For example /tmp/leafsmith-office-1234-XXXXXX, whose last six characters mkdtemp replaces.
    // The prefix is what RemoveStaleProfiles looks for later.
    std::string pattern = (temp / (kProfilePrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw Error("LibreOffice could not be started: no private folder for it could be made in " +
                    temp.string() + " (" + std::strerror(errno) + ").");
    m_privateFolder = pattern;
    try {
        for (const char* folder : {"user", "tmp", "pipe", "work"})
            CreateFoldersOrThrow(m_privateFolder + "/" + folder);
        std::string group;
        const std::string user = UserName(::getuid(), ::getgid(), group);
        const char* home = std::getenv("HOME");
        // The line has the form name:x:uid:gid::home:/bin/sh. It becomes the jail's /etc/passwd,
        // so the office sees only this user's entry.
        WriteWholeFile(m_privateFolder + "/passwd", user + ":x:" + std::to_string(::getuid()) + ":" +
                                                        std::to_string(::getgid()) +
                                                        "::" + (home ? home : "/") + ":/bin/sh\n");
        WriteWholeFile(m_privateFolder + "/group", group + ":x:" + std::to_string(::getgid()) + ":\n");
        // Settings are written only into a fresh private profile. A prepared profile is used as it
        // is.
        if (m_start.profileFolder.empty())
            WriteWholeFile(m_privateFolder + "/user/registrymodifications.xcu",
                           ProfileSettings(m_start.programFolder));
    } catch (const Error& failure) {
        // End removes the half-made folder, then the error is rethrown with the folder's location
        // added.
        End();
        throw Error("LibreOffice could not be started: its private folder in " + temp.string() +
                    " could not be made. " + failure.what());
    }
}

bool OfficeProcess::RestartIfAsked() {
    // Exit code 81: the office set up a fresh profile and asks to be started again (its launcher would).
    if (IsRunning() || m_restarts >= 2)
        return false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_exitCode != 81)
            return false;
    }
    ++m_restarts;
    Launch();
    return true;
}

void OfficeProcess::Launch() {
    const std::string program = m_start.programFolder + "/soffice.bin";
    // UserInstallation points the office at this process's profile. The accept string opens the
    // named pipe that Connect later uses.
    std::vector<std::string> office{program,
                                    "-env:UserInstallation=" + m_profileUrl,
                                    "--headless",
                                    "--invisible",
                                    "--nologo",
                                    "--nodefault",
                                    "--norestore",
                                    "--nolockcheck",
                                    "--accept=pipe,name=" + m_start.pipeName +
                                        ";urp;StarOffice.ComponentContext"};
    std::vector<std::string> args = office;
    if (!m_jailProgram.empty()) {
        JailView view;
        view.programFolder = m_start.programFolder;
        view.privateFolder = m_privateFolder;
        view.profileFolder = m_start.profileFolder;
        view.documentFolder = m_start.documentFolder;
        view.writableFolder = m_start.writableFolder;
        view.pipeFolder = m_privateFolder + "/pipe";
        view.passwdFile = m_privateFolder + "/passwd";
        view.groupFile = m_privateFolder + "/group";
        const char* home = std::getenv("HOME");
        view.home = home != nullptr && home[0] == '/' ? home : "";
        args = JailCommand(m_jailProgram, view, office);
    }
    // argv and envp are built before the fork, because between fork and exec the child may only
    // make async-signal-safe calls and cannot allocate.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The office's temporary files go into the private folder, so that they go with it even when the
    // office is killed or crashes.
    std::vector<std::string> environment;
    for (char** each = environ; *each != nullptr; ++each) {
        const std::string entry = *each;
        bool replaced = false;
        for (const char* name : {"TMPDIR=", "TMP=", "TEMP=", "OSL_SOCKET_PATH=", "PATH="})
            replaced = replaced || entry.rfind(name, 0) == 0;
        // The temporary-folder variables and OSL_SOCKET_PATH are always replaced. PATH is kept
        // only when unjailed, because inside the jail only the system folders exist.
        if (!replaced || (entry.rfind("PATH=", 0) == 0 && m_jailProgram.empty()))
            environment.push_back(entry);
    }
    for (const char* name : {"TMPDIR=", "TMP=", "TEMP="})
        environment.push_back(name + m_privateFolder + "/tmp");
    if (!m_jailProgram.empty()) {
        environment.push_back(std::string("OSL_SOCKET_PATH=") + kJailPipeFolder);
        environment.push_back("PATH=/usr/bin:/bin");
    }
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // The log is opened in the parent with O_CLOEXEC. dup2 onto stderr in the child gives a copy
    // without that flag, so only the office's stderr keeps it.
    const int log =
        ::open((m_privateFolder + "/office.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    int failure[2];
    // The failure pipe is O_CLOEXEC. A successful exec closes the child's end, and the parent's
    // read below returns 0. A failed exec writes errno into it instead.
    if (::pipe2(failure, O_CLOEXEC) != 0) {
        if (log >= 0)
            ::close(log);
        throw Error("LibreOffice could not be started (" + std::string(std::strerror(errno)) + ").");
    }
    pid_t pid = -1;
    int forkError = 0;
    OnLauncherThread([&] {
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid < 0) {
            forkError = errno;
            return;
        }
        if (pid == 0) {
            // The child: only async-signal-safe calls until exec. A session of its own: no terminal
            // to reach, and one process group that ends with one signal.
            ::setsid();
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the forking process had already died before prctl took effect, no death signal
            // would come, so the child gives up at once.
            if (::getppid() != parent)
                ::_exit(127);
            const int devNull = ::open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(log >= 0 ? log : devNull, STDERR_FILENO);
            }
            // Closes every descriptor from 3 up except the write end of the failure pipe. For
            // example, with failure[1] equal to 7, descriptors 3 to 6 and 8 onward are closed.
            if (failure[1] > 3)
                ::syscall(SYS_close_range, 3U, static_cast<unsigned>(failure[1]) - 1U, 0U);
            ::syscall(SYS_close_range, static_cast<unsigned>(failure[1]) + 1U, ~0U, 0U);
            ::execve(argv[0], argv.data(), envp.data());
            const int error = errno;
            (void)!::write(failure[1], &error, sizeof error);
            ::_exit(127);
        }
    });
    ::close(failure[1]);
    if (log >= 0)
        ::close(log);
    if (pid < 0) {
        ::close(failure[0]);
        throw Error("LibreOffice could not be started (" + std::string(std::strerror(forkError)) +
                    "). Close some programs and try again.");
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pid = pid;
        m_reaped = false;
    }
    int execError = 0;
    ssize_t got = 0;
    // This blocks until the exec either succeeds or fails, and retries after a signal
    // interruption.
    while ((got = ::read(failure[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(failure[0]);
    if (got == sizeof execError) {
        // Kill waits for the failed child and reaps it.
        Kill();
        throw Error("LibreOffice could not be started: " + std::string(argv[0]) + " could not be run (" +
                    std::strerror(execError) + ").");
    }
}

OfficeProcess::~OfficeProcess() {
    End();
}

void OfficeProcess::ReapLocked(int status) {
    m_reaped = true;
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // bubblewrap ends with 128 + N when the office ended by signal N.
    int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (!m_jailProgram.empty() && m_exitCode > 128 && m_exitCode < 128 + 65)
        signal = m_exitCode - 128;
    if (signal != 0)
        m_exitDescription = "it ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
    else if (WIFEXITED(status))
        m_exitDescription = "it ended with exit code " + std::to_string(m_exitCode);
}

bool OfficeProcess::IsRunning() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_reaped)
        return false;
    int status = 0;
    // ECHILD means the child can no longer be waited for, so it is treated as ended with no exit
    // recorded.
    const pid_t result = ::waitpid(m_pid, &status, WNOHANG);
    if (result == m_pid)
        ReapLocked(status);
    else if (result < 0 && errno == ECHILD)
        m_reaped = true;
    return !m_reaped;
}

std::string OfficeProcess::exitDescription() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_exitDescription;
}

int OfficeProcess::exitCode() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A code is returned only after an exit that was not read as a signal. An office that ended by
    // a signal gives -1 even when bubblewrap exited normally.
    return m_reaped && m_exitDescription.rfind("it ended with exit code", 0) == 0 ? m_exitCode : -1;
}

std::string OfficeProcess::OwnWords() const {
    std::ifstream log(m_privateFolder + "/office.log", std::ios::binary | std::ios::ate);
    if (!log)
        return {};
    const std::streamoff size = log.tellg();
    // Only the last 4096 bytes are read, so a large log does not get loaded whole. The first line
    // read may be cut short.
    const std::streamoff from = size > 4096 ? size - 4096 : 0;
    log.seekg(from);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    return LastLines(text, 3);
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

bool OfficeProcess::IsSuspended() {
    // The setsid in Launch makes the child's pid its process group id. A stopped process in that
    // group is therefore one of the office's.
    const std::lock_guard<std::mutex> lock(m_mutex); // not reaped meanwhile: the group is still ours
    if (m_reaped)
        return false;
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string stat, reason; // a process that ends while read is simply passed over
        if (!ReadRegularFile((it->path() / "stat").string(), stat, reason))
            continue;
        // The fields are read after the last ')' because the command name before it may itself
        // contain spaces or parentheses. The next three fields are the state, the parent and the
        // process group.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 4 >= stat.size())
            continue;
        char state = 0;
        long parent = 0;
        long group = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %ld %ld", &state, &parent, &group) == 3 &&
            group == m_pid && (state == 'T' || state == 't'))
            return true;
    }
    return false;
}

void OfficeProcess::SignalKill() noexcept {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A pid of 0 or less means no process was launched.
    if (m_reaped || m_pid <= 0)
        return;
    ::kill(-m_pid, SIGKILL); // the session's group: bubblewrap, the office and its helpers
    ::kill(m_pid, SIGKILL);  // before the child made its group
}

void OfficeProcess::Kill() noexcept {
    pid_t pid = -1;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_reaped)
            return;
        pid = m_pid;
    }
    SignalKill();
    // Waits without reaping, so that a signal sent meanwhile still finds the unreaped process.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    (void)IsRunning();
}

void OfficeProcess::RemoveSocketsOutside() noexcept {
    if (!m_jailProgram.empty())
        return; // a jailed office's pipes stay in its private folder
    const std::string prefix = "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_";
    // Unjailed, the office also leaves its single-instance pipe in /tmp. lstat does not follow
    // links, and only sockets owned by this user are unlinked.
    for (const std::string& name : {m_start.pipeName, SingleInstancePipe(m_profileUrl)}) {
        struct stat info {};
        const std::string path = prefix + name;
        if (!name.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
}

void OfficeProcess::End() noexcept {
    Kill();
    RemoveSocketsOutside();
    if (!m_privateFolder.empty()) {
        std::error_code ignored;
        // remove_all also takes the log, the pipes and the temporary files made under this folder.
        // Clearing the path makes a second End skip this step.
        fs::remove_all(m_privateFolder, ignored);
        m_privateFolder.clear();
    }
}

void RemoveStaleProfiles() noexcept {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (!error)
        WorkFolder::RemoveStale(temp.string(), kProfilePrefix);
}

} // namespace leafsmith::office
