// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/StopToken.h"
#include "convert/WordProcessor.h"

#include <ostream>
#include <string>
#include <vector>

namespace leafsmith {

// The exit codes of the command line.
enum ExitCode : int { kExitBuilt = 0, kExitFailed = 1, kExitUsage = 2, kExitStopped = 130 };

// Where the command line runs: whether err is a terminal, and what stops a build.
struct Console {
    bool progressInPlace = false; // one progress line rewritten in place instead of a line per change
    StopToken* stop = nullptr;    // a stop request ends a running build with kExitStopped
};

// True when the arguments ask for the command line; false for none or a single project file, which
// the window opens.
[[nodiscard]] bool IsCommandLine(const std::vector<std::string>& args);

// Runs "build [--quiet] PROJECT.lfp...", "--help" or "--version" (args without the program name). The
// projects are built in order with word processors from startWordProcessor; a stop request ends the run.
// Results go to out; progress, warnings and errors to err. Returns an ExitCode, of several projects the
// worst (built < failed < stopped).
int RunCommandLine(const std::vector<std::string>& args, const WordProcessorFactory& startWordProcessor,
                   std::ostream& out, std::ostream& err, const Console& console = {});

// Opens each of the standard descriptors 0, 1 and 2 that is closed on /dev/null, so that no file the
// program opens later takes their place (and a message meant for standard error never lands in it).
// Called first thing in main, before any file is opened.
void OpenStandardDescriptors();

// RunCommandLine for the program's main: standard output and error, progress in place when standard
// error is a terminal, and SIGINT or SIGTERM stopping the build (a second one ends the process at once).
// An output closed by its reader (a pipe into "head") ends the printing, never the build or its cleanup.
int RunCommandLineProcess(const std::vector<std::string>& args,
                          const WordProcessorFactory& startWordProcessor);

} // namespace leafsmith
