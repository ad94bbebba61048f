#pragma once

#include "convert/WordProcessor.h"

namespace leafsmith {

// Runs the wizard window until it closes; returns the program's exit code. With the environment
// variable LEAFSMITH_SCREENSHOTS set to a folder, it saves step1.png to step4.png there (names prefixed
// by LEAFSMITH_SCREENSHOT_PREFIX), then, given LEAFSMITH_SCREENSHOT_PROJECT, builds that project into
// LEAFSMITH_SCREENSHOT_OUTPUT and saves built.png, and ends. LEAFSMITH_PALETTE=dark: a dark palette.
int RunWindow(int argc, char** argv, const WordProcessorFactory& startWordProcessor);

} // namespace leafsmith
