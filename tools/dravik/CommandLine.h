#pragma once

// What the user asked `dravik` to do, read from the arguments after the program name.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace dravik::cli {

// One file to read, in the order given: a logger data file, a radio archive named with
// --radio, or a graph archive named with --archive.
struct Source {
    enum class Kind { LoggerFile, RadioArchive, GraphArchive };
    Kind kind = Kind::LoggerFile;
    QString path;
};

// --segment G=K: show segment `number` (from 1) in the graph at `position` (from 0).
struct SegmentChoice {
    int position = 0;
    int number = 0;
    QString argument;  // "G=K" as typed, for the error message
};

// `receiver DIR`: the receiver emulator's device directory and options.
struct ReceiverArguments {
    QString directory;
    int channels = 4;                     // --channels N: sensors of a new config.log, 0..16
    double applyAfterSeconds = 20;        // --apply-after S: delay of an immediate request
    std::optional<int> refuseChannel;     // --refuse C: this channel (1..16) keeps its period
    bool applyDeferred = false;           // --apply-deferred: deferred requests while running
    std::optional<double> periodSeconds;  // --period S: a line every S seconds
};

struct CommandLine {
    enum class Action {
        Help,
        Version,
        Info,
        Table,
        Stats,
        Export,
        Archive,
        Print,
        Receiver,
        Watch,
        UsageError
    };
    Action action = Action::UsageError;
    QList<Source> sources;                // info, table, export: the files in the order given
    QList<SegmentChoice> segmentChoices;  // info, table, export: applied after every source
    QString output;                       // export, archive, print: the file to write
    bool json = false;                    // info: JSON instead of the summary table as text
    bool points = false;                  // info --json: every series' points as well
    bool csv = false;                     // export --csv: CSV text instead of a workbook
    std::optional<double> from;           // stats --from: start of the time range
    std::optional<double> to;             // stats --to: its end
    QList<double> at;                     // stats --at: the moments to read every graph at
    ReceiverArguments receiver;           // receiver: what to emulate where
    std::optional<double> seconds;        // watch --seconds: how long to follow
    QString error;                        // usage error: what was wrong
};

CommandLine parseCommandLine(const QStringList &arguments);

// The text of `dravik --help`.
QByteArray helpText();

}  // namespace dravik::cli
