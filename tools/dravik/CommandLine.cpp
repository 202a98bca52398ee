#include "CommandLine.h"

#include <QRegularExpression>
#include <optional>

namespace dravik::cli {

namespace {

CommandLine usageError(const QString &error) {
    CommandLine line;
    line.error = error;
    return line;
}

CommandLine action(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

bool isHelp(const QString &argument) {
    return argument == "--help" || argument == "-h";
}

// "G=K" of --segment: two whole numbers.
std::optional<SegmentChoice> parseSegmentChoice(const QString &argument) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)=([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(argument);
    if (!match.hasMatch())
        return std::nullopt;
    bool positionOk = false, numberOk = false;
    SegmentChoice choice;
    choice.position = match.captured(1).toInt(&positionOk);
    choice.number = match.captured(2).toInt(&numberOk);
    choice.argument = argument;
    if (!positionOk || !numberOk)
        return std::nullopt;
    return choice;
}

// The arguments of a command that reads files: `info` also takes --json and --points.
CommandLine parseFiles(const QStringList &arguments, CommandLine::Action command) {
    const bool info = command == CommandLine::Action::Info;
    const QString name = info ? QStringLiteral("info") : QStringLiteral("table");
    CommandLine line = action(command);
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded) {
            line.sources.append({Source::Kind::LoggerFile, argument});
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json" && info) {
            line.json = true;
        } else if (argument == "--points" && info) {
            line.points = true;
        } else if (argument == "--radio" || argument == "--segment") {
            // The next argument is the option's value, whatever it looks like.
            if (i + 1 == arguments.size()) {
                return usageError(argument == "--radio"
                                      ? QStringLiteral("--radio needs a file name")
                                      : QStringLiteral("--segment needs GRAPH=SEGMENT"));
            }
            const QString &value = arguments[++i];
            if (argument == "--radio") {
                line.sources.append({Source::Kind::RadioArchive, value});
            } else if (const auto choice = parseSegmentChoice(value)) {
                line.segmentChoices.append(*choice);
            } else {
                return usageError(
                    QStringLiteral(
                        "--segment needs GRAPH=SEGMENT (two whole numbers, as in 0=2): %1")
                        .arg(value));
            }
        } else if (isHelp(argument)) {
            return action(CommandLine::Action::Help);
        } else if (argument.startsWith('-') && argument != "-") {
            return usageError(QStringLiteral("unknown option for %1: %2").arg(name, argument));
        } else {
            line.sources.append({Source::Kind::LoggerFile, argument});
        }
    }
    if (line.sources.isEmpty())
        return usageError(QStringLiteral("%1 needs at least one file").arg(name));
    if (line.points && !line.json)
        return usageError(QStringLiteral("--points needs --json"));
    return line;
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments) {
    if (arguments.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString &first = arguments.first();
    if (isHelp(first) || first == "help")
        return action(CommandLine::Action::Help);
    if (first == "--version")
        return action(CommandLine::Action::Version);
    if (first == "info")
        return parseFiles(arguments.mid(1), CommandLine::Action::Info);
    if (first == "table")
        return parseFiles(arguments.mid(1), CommandLine::Action::Table);
    return usageError(QStringLiteral("unknown command: %1").arg(first));
}

QByteArray helpText() {
    return R"(Usage: dravik info [--json] [--] FILE...
       dravik table [--] FILE...
       dravik --help | --version

The command-line companion of Dravik Viewer.

Commands:
  info FILE...
      Reads the logger data files (.dat) in the order given into one set of graphs,
      the way the viewer's main window adds them with "Добавить" > "График" one after
      the other, and prints the main window's summary table as the viewer then shows
      it: the header row, then one row per graph; the cells of a row are separated by
      a tab, each cell is the table's exact text. The text of every message the viewer
      would have shown goes to the standard error, one per line.
  info --json FILE...
      The same reading, printed as one JSON object describing the graphs, the summary
      table and every message the viewer would have shown.
  table FILE...
      The same reading, then prints the main window's measurement table as the viewer
      fills it right after the files were added (the chart fitted to the whole time
      range): every row from row 0 (names) and row 1 (parameter and unit) through
      row 2 (empty) to the last measurement row, every row with all columns, empty
      cells included, separated by tabs. Logger graphs take two columns each (time,
      value); radio graphs share one time column. At most about 5000 rows per graph
      are listed: longer data is thinned to every n-th point. Messages go to the
      standard error as with info.
  The viewer's rules for reading apply unchanged:
        - at most 16 graphs: the limit is tested once before each file, so a
          two-channel file added to 15 graphs gives 17 and every later file is
          refused with "Превышен лимит графиков";
        - a file whose name without its folder equals the name of a file already
          read is refused (letter case matters, the folder does not);
        - a file that cannot be opened, that is shorter than its 56-byte header plus
          the descriptor of its logger type, or whose type byte is 8 (the mark of
          radio graphs) is refused with an error message.
      "--" ends the options; a later argument is a file name even if it starts with "-".

Output of info --json (UTF-8 JSON; keys in this order; later versions may add keys,
existing keys keep their meaning):
  {
    "graphs": [ GRAPH, ... ],   one object per graph, in the viewer's graph order
    "messages": [ TEXT, ... ],  the text of every message box shown, in order
    "title": TEXT,              the chart title: the common parameter and its unit,
                                "Отн. ед." when the graphs are drawn in relative units,
                                "" without graphs
    "summary": [ ROW, ... ]     the summary table as info prints it: the header row,
                                then one row per graph; ROW is an array of the seven
                                cell texts
  }
  GRAPH is an object with these keys:
    position      integer       position in the graph list, from 0 (table row = position + 1)
    fileName      string        the data file's name without its folder
    loggerName    string        logger name (header bytes 30-49 up to the first zero byte)
    loggerType    integer       logger type (header byte 50); 0-7 are the logger types
    channel       integer       1 for the file's first channel, 2 for its second
    paramName     string        parameter name ("" when the type names none)
    unit          string        unit ("" for types 0-3, whose unit the type implies)
    coeff         number        relative-units scale: relative = coeff * (value - offset);
                                a single-precision value, printed as that exact double
    offset        number        value subtracted before scaling
    color         integer       curve colour, red + 256 * green + 65536 * blue
    points        integer       number of points read for this channel
    firstTime     number|null   time of the earliest point (null without points)
    lastTime      number|null   time of the latest point (null without points)
    firstValue    number|null   value of the earliest point (null without points)
    lastValue     number|null   value of the latest point (null without points)
    segmentCount  integer       radio pieces of the graph (0 for logger files)
    isRelative    boolean       the chart draws the graph in relative units: true as soon
                                as the graphs measure more than one parameter
    displayFirstValue number|null  value of the earliest point as the chart draws it
    displayLastValue  number|null  value of the latest point as the chart draws it
                                (relative units when isRelative; null without points)
    scaleText     string        the "М. коэфф." cell of the graph's row in the chart
                                window's current-value table, as the viewer writes it
                                before the mouse first moves over the chart ("" when
                                it writes none)
  Times are date-time numbers: days since 30.12.1899 00:00, the time of day as the
  fraction. Points are in time order; records with equal times keep their file order.
  Numbers are printed in the shortest form that reads back to the same double
  (whole numbers without a fraction); NaN and infinities are printed as null.

Exit status:
  0  every file was read and its graphs added
  1  at least one file was refused or could not be read (see "messages"); the
     graphs of the other files are still listed
  2  usage error: unknown command or option, no files
)";
}

}  // namespace dravik::cli
