#pragma once

// `dravik stats`: the chart window's statistics table for a time range, as text.

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "CommandLine.h"

namespace dravik::cli {

struct StatsResult {
    QByteArray text;  // the header row, then a row per graph; cells separated by tabs
    QStringList messages;
    bool allAdded = false;
    std::optional<QString> usageError;
};

StatsResult runStats(const CommandLine &line);

}  // namespace dravik::cli
