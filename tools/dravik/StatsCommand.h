#pragma once

// `dravik stats`: the chart window's statistics table for a time range, as text.

#include "CommandLine.h"
#include "TableCommand.h"

namespace dravik::cli {

// Reads the sources and makes the segment choices as `table` does; the text is the
// header row, then a row per graph, cells separated by tabs.
TableResult runStats(const CommandLine &line);

}  // namespace dravik::cli
