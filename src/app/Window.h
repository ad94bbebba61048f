#pragma once

#include "convert/WordProcessor.h"

namespace leafsmith {

// Runs the wizard window until it closes; returns the program's exit code. With the environment
// variable LEAFSMITH_SCREENSHOTS set to a folder, it saves step1.png to step4.png there and ends.
int RunWindow(int argc, char** argv, const WordProcessorFactory& startWordProcessor);

} // namespace leafsmith
