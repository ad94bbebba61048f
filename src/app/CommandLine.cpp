// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "app/Version.h"
#include "common/Error.h"
#include "project/ProjectFile.h"
#include "site/BuildSite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <set>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith {
namespace {

// Printed after every usage error and at the head of the help text.
const char* const kSynopsis = "Usage: leafsmith [PROJECT.lfp]\n"
                              "       leafsmith build [--quiet] PROJECT.lfp...\n"
                              "       leafsmith --help | --version\n";

const char* const kHelp =
    "\n"
    "Without arguments Leafsmith opens its window; given a project file, the window opens that project.\n"
    "  build PROJECT.lfp...\n"
    "                     builds each project's site without a window, in order, with one\n"
    "                     LibreOffice; each ends with its own result line\n"
    "  -q, --quiet        with build: prints only errors and the build's warnings\n"
    "  -h, --help         shows this text\n"
    "  --version          shows the version\n"
    "\n"
    "Relative paths in a project file are taken relative to the project file's folder.\n"
    "Ctrl-C stops the run (projects after the stopped one are not built); a second Ctrl-C ends\n"
    "the program at once.\n"
    "\n"
    "Exit status (of several projects, the worst):\n"
    "  0    every site was built\n"
    "  1    a build failed\n"
    "  2    usage error (unknown option, missing argument)\n"
    "  130  the run was stopped by Ctrl-C\n";

struct Arguments {
    bool help = false;
    bool version = false;
    bool quiet = false;
    std::vector<std::string> operands;
    std::string usageError; // why the arguments cannot run; "" when they can
};

// Options are taken anywhere until "--", after which everything, "-x" too, is an operand; a lone
// "-" is always an operand. An unknown option returns fresh Arguments holding only the error, so
// flags seen before it are dropped. For "build -q a.lfp", quiet is set and the operands are
// "build" and "a.lfp".
Arguments Parse(const std::vector<std::string>& args) {
    Arguments parsed;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--")
            options = false;
        else if (options && (arg == "--help" || arg == "-h"))
            parsed.help = true;
        else if (options && arg == "--version")
            parsed.version = true;
        else if (options && (arg == "--quiet" || arg == "-q"))
            parsed.quiet = true;
        else if (options && arg.size() > 1 && arg[0] == '-')
            return {false, false, false, {}, "unknown option '" + arg + "'"};
        else
            parsed.operands.push_back(arg);
    }
    // Help and version are answered before the command is checked, so "leafsmith --help" needs no
    // "build".
    if (parsed.help || parsed.version)
        return parsed;
    // The first operand must be "build" and at least one project must follow it.
    if (parsed.operands.empty())
        parsed.usageError = "missing command";
    else if (parsed.operands[0] != "build")
        parsed.usageError = "unknown command '" + parsed.operands[0] + "'";
    else if (parsed.operands.size() == 1)
        parsed.usageError = "missing PROJECT.lfp after 'build'";
    return parsed;
}

// The build's phases on err: on a terminal one line rewritten in place and cleared at the end,
// otherwise one line per change, and a phase without a count once.
class ProgressLine {
public:
    // inPlace: rewrite one terminal line with carriage returns; otherwise every change gets its
    // own line.
    ProgressLine(std::ostream& err, bool inPlace) : m_err(err), m_inPlace(inPlace) {}
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(BuildPhase phase, int done, int total) {
        const std::string text = PhaseText(phase, done, total);
        // Repeated text is dropped, and a phase reported without a count is shown only the first
        // time, since the set's insert fails for it afterwards.
        if (text == m_last || (total == 0 && !m_uncounted.insert(phase).second))
            return;
        m_last = text;
        // The carriage return goes back to the line's start and ESC [K clears what a longer
        // earlier text left behind.
        if (m_inPlace)
            m_err << "\r" << text << "\x1b[K" << std::flush;
        else
            m_err << text << "\n" << std::flush;
    }
    void Clear() {
        // Only a line written in place is wiped; plain output gets nothing extra.
        if (m_inPlace && !m_last.empty())
            m_err << "\r\x1b[K" << std::flush;
        m_last.clear();
    }

private:
    std::ostream& m_err;
    bool m_inPlace;
    std::string m_last;
    std::set<BuildPhase> m_uncounted;
};

// name: what failures start with, to tell the projects of a run apart ("" for a single project).
int Build(const std::string& projectPath, const std::string& name, bool quiet,
          const WordProcessorFactory& startWordProcessor, std::ostream& out, std::ostream& err,
          const Console& console) {
    // Returns kExitFailed for a file that does not load or a failed check, kExitBuilt after a
    // build; exceptions from BuildSite go to the caller.
    ProjectSettings settings;
    if (!LoadProject(projectPath, settings)) {
        err << "leafsmith: " << name << "\"" << projectPath
            << "\" is not a Leafsmith project file (its first line is not \"" << kProjectVersionLine
            << "\").\n";
        return kExitFailed;
    }
    // Paths are resolved against the project file before CheckBuild and the build see them.
    ResolveProjectPaths(settings, projectPath);
    const std::string warning = CheckBuild(settings, projectPath);
    if (!warning.empty()) {
        err << "leafsmith: " << name << warning << "\n";
        return kExitFailed;
    }
    if (!quiet)
        out << "Building " << settings.DocumentPath << "\n";
    BuildResult result;
    {
        // The scope makes ProgressLine's destructor clear the in-place line before the warnings
        // and result lines are printed, and also when BuildSite throws.
        ProgressLine progress(err, console.progressInPlace);
        BuildProgress show;
        // With quiet, show stays empty and BuildSite gets no progress callback.
        if (!quiet)
            show = [&progress](BuildPhase phase, int done, int total) { progress.Show(phase, done, total); };
        result = BuildSite(settings, startWordProcessor, show, console.stop);
    }
    // Warnings go to err even with quiet, as the help text promises.
    for (const std::string& text : result.warnings)
        err << text << "\n";
    if (!quiet) {
        out << "Built " << result.pages << (result.pages == 1 ? " page" : " pages") << " in "
            << settings.OutputFolder << "\n"
            << "Open " << (fs::path(settings.OutputFolder) / "index.htm").string() << "\n";
        if (!result.firstPageAddress.empty())
            out << "Web address " << result.firstPageAddress << "\n";
    }
    return kExitBuilt;
}

// While it lives, SIGINT and SIGTERM request a stop; a second one ends the process at once. The
// handler only writes to a pipe (async-signal-safe); a thread turns that into the request, which locks.
class StopOnSignals {
public:
    // The pipe is made and the watching thread started before the handlers go in, so a signal's
    // byte always has a reader. O_CLOEXEC keeps the pipe out of programs the build starts.
    explicit StopOnSignals(StopToken& token) : m_token(token) {
        if (::pipe2(s_pipe, O_CLOEXEC) != 0)
            throw Error("The command line could not set up Ctrl-C.");
        s_signals.store(0);
        m_thread = std::thread([this] { Watch(); });
        struct sigaction action {};
        action.sa_handler = &StopOnSignals::OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, &m_previousInt);
        ::sigaction(SIGTERM, &action, &m_previousTerm);
    }
    // Handlers are restored first so no new byte arrives; then 'q' ends Watch, written again on
    // EINTR, and the thread is joined before the pipe's ends are closed.
    ~StopOnSignals() {
        ::sigaction(SIGINT, &m_previousInt, nullptr);
        ::sigaction(SIGTERM, &m_previousTerm, nullptr);
        const char quit = 'q';
        while (::write(s_pipe[1], &quit, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
        ::close(s_pipe[0]);
        ::close(s_pipe[1]);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    // Uses only async-signal-safe calls. The first signal writes 's' for Watch; any later one
    // prints a message and ends with _exit, which skips exit handlers. errno is saved and restored
    // for the interrupted code, since write may change it.
    static void OnSignal(int) {
        const int savedErrno = errno;
        if (s_signals.fetch_add(1) > 0) {
            const char message[] = "\nStopped.\n";
            (void)!::write(STDERR_FILENO, message, sizeof message - 1);
            ::_exit(kExitStopped);
        }
        const char stop = 's';
        (void)!::write(s_pipe[1], &stop, 1);
        errno = savedErrno;
    }
    // Each 's' requests a stop; a read interrupted by a signal is retried, and 'q', end of file or
    // a read error ends the thread.
    void Watch() {
        char c = 0;
        for (;;) {
            const ssize_t n = ::read(s_pipe[0], &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || c == 'q')
                return;
            m_token.RequestStop();
        }
    }

    // Static because a signal handler has no instance to reach; every StopOnSignals shares them.
    static inline int s_pipe[2] = {-1, -1};
    static inline std::atomic<int> s_signals{0};
    static_assert(std::atomic<int>::is_always_lock_free, "used in a signal handler");

    StopToken& m_token;
    std::thread m_thread;
    struct sigaction m_previousInt {};
    struct sigaction m_previousTerm {};
};

} // namespace

// For each of descriptors 0, 1 and 2 that is closed (F_GETFD fails with EBADF), /dev/null is
// opened in its place, read-only for input and write-only for output, so later opens cannot land
// on a standard descriptor.
void OpenStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is taken, which is fd: the ones below it are open by now.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // dup2 only covers the case where open returned another descriptor than fd.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

// No arguments, or a single one not starting with '-' and not "build", opens the window. ["x.lfp"]
// gives false; ["build"], ["--help"] and ["a", "b"] give true.
bool IsCommandLine(const std::vector<std::string>& args) {
    const bool projectForTheWindow =
        args.size() == 1 && !args[0].empty() && args[0][0] != '-' && args[0] != "build";
    return !args.empty() && !projectForTheWindow;
}

// Usage errors return 2 before help, version or any build; help and version return 0.
int RunCommandLine(const std::vector<std::string>& args, const WordProcessorFactory& startWordProcessor,
                   std::ostream& out, std::ostream& err, const Console& console) {
    const Arguments parsed = Parse(args);
    if (!parsed.usageError.empty()) {
        err << "leafsmith: " << parsed.usageError << "\n"
            << kSynopsis << "Try 'leafsmith --help' for more.\n";
        return kExitUsage;
    }
    if (parsed.help) {
        out << kSynopsis << kHelp;
        return kExitBuilt;
    }
    if (parsed.version) {
        out << "Leafsmith Version " << kVersion << "\n";
        return kExitBuilt;
    }
    // Several projects: each failure names its project, and the worst result is the run's.
    const std::vector<std::string> projects(parsed.operands.begin() + 1, parsed.operands.end());
    int worst = kExitBuilt;
    for (const std::string& project : projects) {
        // The project prefix is used only with several projects; a single one gets an empty name.
        const std::string name = projects.size() > 1 ? project + ": " : std::string();
        try {
            worst =
                std::max(worst, Build(project, name, parsed.quiet, startWordProcessor, out, err, console));
        } catch (const Stopped& stopped) {
            err << stopped.what() << "\n";
            return kExitStopped;
        } catch (const std::exception& error) {
            err << "leafsmith: " << name << MessageForDisplay(error.what()) << "\n";
            worst = std::max<int>(worst, kExitFailed);
        }
        // A stop requested while a build went on to finish still ends the run with 130 after that
        // project.
        if (console.stop != nullptr && console.stop->StopRequested()) {
            err << Stopped().what() << "\n";
            return kExitStopped;
        }
    }
    return worst;
}

// An empty handler rather than SIG_IGN, because a caught signal goes back to its default in a
// program started with exec, while an ignored one stays ignored.
int RunCommandLineProcess(const std::vector<std::string>& args,
                          const WordProcessorFactory& startWordProcessor) {
    // A write to a closed pipe then fails with EPIPE, which only ends the printing. A handler instead
    // of SIG_IGN: the office started by the build gets the default action back when it is executed.
    struct sigaction brokenPipe {};
    brokenPipe.sa_handler = [](int) {};
    sigemptyset(&brokenPipe.sa_mask);
    brokenPipe.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &brokenPipe, nullptr);
    StopToken stop;
    // Lives until RunCommandLine returns; its destructor then restores the previous handlers and
    // stops the watching thread.
    const StopOnSignals signals(stop);
    Console console;
    // A dumb terminal cannot clear to the end of a line.
    const char* const term = std::getenv("TERM");
    // The line is rewritten in place only when stderr is a terminal and TERM is not "dumb"; an
    // unset TERM counts as a capable terminal.
    console.progressInPlace = ::isatty(STDERR_FILENO) != 0 && !(term && std::string(term) == "dumb");
    console.stop = &stop;
    return RunCommandLine(args, startWordProcessor, std::cout, std::cerr, console);
}

} // namespace leafsmith
