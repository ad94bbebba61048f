#pragma once

#include "convert/WordProcessor.h"

#include <ostream>
#include <string>
#include <vector>

namespace leafsmith {

// True when the arguments ask for the command line rather than the window.
[[nodiscard]] bool IsCommandLine(const std::vector<std::string>& args);

// Runs "build PROJECT.lfp", "--help" or "--version" (args without the program name). Progress and
// results go to out, warnings and errors to err; returns the exit code.
int RunCommandLine(const std::vector<std::string>& args, const WordProcessorFactory& startWordProcessor,
                   std::ostream& out, std::ostream& err, bool interactive = false);

} // namespace leafsmith
