#pragma once

// `dravik watch --radio FILE`: following a radio archive the receiver is still writing,
// then describing the graphs as `info` does.

#include "CommandLine.h"
#include "InfoCommand.h"

namespace dravik::cli {

// Follows the archive for --seconds (without it, until SIGINT or SIGTERM), writing a
// line to the standard error at each update; then describes the graphs read as `info`
// with the same options. allAdded is false when the following stopped on an unreadable
// file or a line that broke the format (the graphs read before stay).
InfoResult runWatch(const CommandLine &line);

}  // namespace dravik::cli
