#pragma once

// `dravik receiver DIR`: the receiver emulator on the computer's clock, ticking in the
// event loop until SIGINT or SIGTERM, with every event printed as a line.

#include "CommandLine.h"

namespace dravik::cli {

// Makes SIGINT and SIGTERM write a byte into a pipe instead of ending the program; the
// pipe's reading end, or -1 when the signals cannot be caught.
int catchStopSignals();

// Runs until a signal stops it (exit status 0) or the emulator cannot start (1).
int runReceiver(const CommandLine &line);

}  // namespace dravik::cli
