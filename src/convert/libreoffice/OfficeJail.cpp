// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/OfficeJail.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

// Splits PATH on ':' and takes the first folder holding an executable with this name. Only
// absolute entries are tried, so with PATH "bin:/usr/local/bin" the "bin" entry is passed over.
// When nothing matches, it falls back to /usr/bin/bwrap whatever name was asked for.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string entries = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start < entries.size()) {
        // The last entry has no ':' after it, so find returns npos and min turns that into the
        // string's end.
        const std::size_t end = std::min(entries.find(':', start), entries.size());
        const std::string folder = entries.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') {
            const std::string candidate = folder + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return ::access("/usr/bin/bwrap", X_OK) == 0 ? "/usr/bin/bwrap" : "";
}

// The "/" appended to folder keeps "/usrlocal" from counting as under "/usr", while "/usr" itself
// and "/usr/lib" do.
bool IsUnder(const std::string& path, const std::string& folder) {
    return path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0;
}

// The system's own folders: /usr, and the old top-level folders as /usr has them (links on a merged /usr).
void AddSystem(std::vector<std::string>& args) {
    // On a merged /usr, /lib is a link such as usr/lib. Recreating it as a link inside the jail
    // makes it resolve into the /usr bound here. A real folder is bound read-only instead, and a
    // missing one is skipped.
    args.insert(args.end(), {"--ro-bind", "/usr", "/usr"});
    for (const char* top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(top, error);
        if (fs::is_symlink(status)) {
            const fs::path target = fs::read_symlink(top, error);
            if (!error)
                args.insert(args.end(), {"--symlink", target.string(), top});
        } else if (fs::is_directory(status)) {
            args.insert(args.end(), {"--ro-bind", top, top});
        }
    }
}

// Runs the trial jail; "" when it ran, else what bubblewrap said.
std::string TryJail(const std::string& bwrap) {
    // Uses the same unsharing and capability flags as the real jail around /usr/bin/true.
    // Namespaces that are switched off or forbidden therefore show up here, before any office is
    // started.
    std::vector<std::string> args{bwrap};
    AddSystem(args);
    args.insert(args.end(), {"--tmpfs", "/tmp", "--dev", "/dev", "--proc", "/proc", "--unshare-all",
                             "--die-with-parent", "--cap-drop", "ALL", "--", "/usr/bin/true"});
    // argv points into the strings in args, which stay alive in this frame until execv.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return std::strerror(errno);
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(output[0]);
        ::close(output[1]);
        return std::strerror(error);
    }
    // The child sends its output into the pipe and closes every other descriptor from 3 up before
    // exec. Exit code 127 means execv itself failed.
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::syscall(SYS_close_range, 3U, ~0U, 0U);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    std::string said;
    char buffer[512];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    ::fcntl(output[0], F_SETFL, O_NONBLOCK);
    int status = 0;
    for (;;) {
        ssize_t n = 0;
        // Keeps about the first 4096 bytes. Later reads still drain the pipe so the child never
        // blocks on a full pipe, but their bytes are dropped.
        while ((n = ::read(output[0], buffer, sizeof buffer)) > 0 && said.size() < 4096)
            said.append(buffer, static_cast<std::size_t>(n));
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // The loop ends when the child is reaped, or when waitpid fails for a reason other than a
        // signal interruption.
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ::close(output[0]);
            return "it did not answer within 20 seconds";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(output[0]);
    // A zero exit means the trial jail worked. Any other end is reported by bwrap's own words with
    // trailing newlines and spaces trimmed, or else by its exit code or signal.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    while (!said.empty() && (said.back() == '\n' || said.back() == ' '))
        said.pop_back();
    if (said.empty())
        said = WIFEXITED(status) ? "it ended with exit code " + std::to_string(WEXITSTATUS(status))
                                 : "it ended by a signal";
    return said;
}

} // namespace

JailCheck CheckJail(const std::string& jailProgram) {
    static std::mutex mutex;
    // The map is kept on the heap so it outlives any static destructor that might still call this
    // function during exit.
    static auto& known = *new std::map<std::string, JailCheck>(); // never destroyed: used until exit
    // The lock is held through the whole trial, so each key runs the trial at most once, and a
    // concurrent caller waits for that answer.
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = known.find(jailProgram); found != known.end())
        return found->second;
    JailCheck check;
    const std::string program = jailProgram.empty() ? FindOnPath("bwrap") : jailProgram;
    if (program.empty() || ::access(program.c_str(), X_OK) != 0)
        check.problem = "bubblewrap (bwrap) is not installed";
    else if (const std::string said = TryJail(program); !said.empty())
        check.problem = "bubblewrap (" + program + ") cannot make a jail here: " + said;
    else
        check.program = program;
    // The result is stored under the key the caller gave, so "" caches whatever the PATH search
    // found. A failure is cached too: a later bwrap install is not noticed until the process
    // restarts.
    known[jailProgram] = check;
    return check;
}

// bubblewrap applies its options in order. /tmp and /var/tmp start as empty tmpfs folders and are
// made read-only only at the end. This lets the private, profile and pipe folders be bound inside
// them first.
std::vector<std::string> JailCommand(const std::string& bwrap, const JailView& view,
                                     const std::vector<std::string>& command) {
    std::vector<std::string> args{bwrap};
    AddSystem(args);
    // --ro-bind-try skips a path that does not exist, so systems lacking some of these files still
    // get a jail. The passwd and group files below use --ro-bind and must exist.
    for (const char* etc : {"/etc/fonts", "/etc/libreoffice", "/etc/ld.so.cache", "/etc/localtime",
                            "/etc/timezone", "/etc/papersize", "/etc/dconf"})
        args.insert(args.end(), {"--ro-bind-try", etc, etc});
    args.insert(args.end(),
                {"--ro-bind", view.passwdFile, "/etc/passwd", "--ro-bind", view.groupFile, "/etc/group"});
    for (const char* system : {"/var/cache/fontconfig", "/var/lib/libreoffice", "/var/spool/libreoffice",
                               "/sys/devices/system/cpu"})
        args.insert(args.end(), {"--ro-bind-try", system, system});
    args.insert(args.end(), {"--tmpfs", "/tmp", "--tmpfs", "/var/tmp"});
    if (!view.home.empty()) {
        for (const char* fonts : {"/.local/share/fonts", "/.fonts", "/.config/fontconfig",
                                  "/.cache/fontconfig", "/.fonts.conf", "/.fonts.conf.d"})
            args.insert(args.end(), {"--ro-bind-try", view.home + fonts, view.home + fonts});
    }
    // Fonts where the user's XDG folders point elsewhere.
    for (const auto& [variable, part] :
         {std::pair{"XDG_DATA_HOME", "/fonts"}, std::pair{"XDG_CONFIG_HOME", "/fontconfig"},
          std::pair{"XDG_CACHE_HOME", "/fontconfig"}}) {
        const char* value = std::getenv(variable);
        // Only absolute XDG values are used, since a relative one has no fixed meaning inside the
        // jail.
        if (value != nullptr && value[0] == '/')
            args.insert(args.end(), {"--ro-bind-try", value + std::string(part), value + std::string(part)});
    }
    // The whole installation: its program folder's parent holds its shared files.
    const std::string installation = fs::path(view.programFolder).parent_path().string();
    // An installation under /usr is already visible through AddSystem. Another one, such as
    // /opt/x/program, has its parent /opt/x bound read-only here.
    if (!IsUnder(installation, "/usr"))
        args.insert(args.end(), {"--ro-bind", installation, installation});
    if (!view.documentFolder.empty()) {
        std::error_code error;
        // When the folder cannot be resolved, for example because it is missing, nothing of it is
        // shown and the office cannot read from it.
        const fs::path real = fs::canonical(view.documentFolder, error);
        if (!error) {
            args.insert(args.end(), {"--ro-bind", real.string(), real.string()});
            // A document folder reached through a link is shown both at its real path and at the
            // given one. File URLs built from either path then open the same files.
            if (real.string() != view.documentFolder)
                args.insert(args.end(), {"--ro-bind-try", real.string(), view.documentFolder});
        }
    }
    if (!view.writableFolder.empty()) {
        std::error_code error;
        const fs::path real = fs::canonical(view.writableFolder, error);
        // The writable folder is shown read-write only at its resolved path.
        if (!error)
            args.insert(args.end(), {"--bind", real.string(), real.string()});
    }
    args.insert(args.end(), {"--dev", "/dev", "--proc", "/proc"});
    args.insert(args.end(), {"--bind", view.privateFolder, view.privateFolder});
    if (!view.profileFolder.empty())
        args.insert(args.end(), {"--bind", view.profileFolder, view.profileFolder});
    // The host folder view.pipeFolder appears at kJailPipeFolder. The office makes its pipe there,
    // and the host reaches it through view.pipeFolder.
    args.insert(args.end(), {"--bind", view.pipeFolder, kJailPipeFolder});
    args.insert(args.end(), {"--remount-ro", "/tmp", "--remount-ro", "/var/tmp", "--unshare-all",
                             "--die-with-parent", "--cap-drop", "ALL", "--chdir", view.privateFolder, "--"});
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

std::string UnjailedWarning(const std::string& problem) {
    return "LibreOffice ran without its jail (" + problem +
           "): a document could make it read files outside the document's folder and reach the network. "
           "Build only documents you trust, or install bubblewrap (Debian package bubblewrap) and allow "
           "user namespaces; see \"Untrusted documents\" in the README.";
}

} // namespace leafsmith::office
