#pragma once

namespace leafsmith {

// Runs the wizard window until it closes; returns the program's exit code.
int RunWindow(int argc, char** argv);

} // namespace leafsmith
