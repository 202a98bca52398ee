/*
 * Turns the dravik tool's argument list, which does not include the program's own name, into one
 * CommandLine: an action with its sources and options, or an error text for a usage error.
 * parseCommandLine reads only the first argument and passes the rest to a parser per command:
 * parseFiles for the reading commands, parseWriting, which takes the output name first and hands
 * the rest to parseFiles, and separate parsers for receiver and watch. Each parser stops at the
 * first bad argument and returns usageError, and a help flag where it is checked discards whatever
 * was parsed and yields the Help action. helpText builds the usage text around configHelpText().
 */
#include "CommandLine.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>
#include "ConfigCommand.h"
#include "common/RuFormat.h"

namespace dravik::cli {

namespace {

// Starts from a default CommandLine with only error set, so none of the sources or options parsed
// before the failure appear in the result.
CommandLine usageError(const QString &error) {
    CommandLine line;
    line.error = error;
    return line;
}

// A fresh CommandLine with just the action set: it begins a parse, and also replaces one, as when
// a help flag turns a half-parsed line into plain Help.
CommandLine action(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

// Only the two flags; the bare word help counts only as the command itself, in parseCommandLine.
bool isHelp(const QString &argument) {
    return argument == "--help" || argument == "-h";
}

// "G=K" of --segment: two whole numbers.
std::optional<SegmentChoice> parseSegmentChoice(const QString &argument) {
    // Only digits are admitted, so no sign and no spaces: "0=2" matches, while "-1=2", "0 = 2" and
    // "0=" do not.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)=([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(argument);
    if (!match.hasMatch())
        return std::nullopt;
    // toInt can still fail on a run of digits too long for an int, as in "99999999999=1", so both
    // flags are checked and the choice is refused then.
    bool positionOk = false, numberOk = false;
    SegmentChoice choice;
    choice.position = match.captured(1).toInt(&positionOk);
    choice.number = match.captured(2).toInt(&numberOk);
    // The argument is kept as typed next to its two numbers.
    choice.argument = argument;
    if (!positionOk || !numberOk)
        return std::nullopt;
    return choice;
}

// The name used in messages; every action without its own case, Table among them, gives "table".
QString commandName(CommandLine::Action command) {
    switch (command) {
        case CommandLine::Action::Info:
            return QStringLiteral("info");
        case CommandLine::Action::Export:
            return QStringLiteral("export");
        case CommandLine::Action::Archive:
            return QStringLiteral("archive");
        case CommandLine::Action::Print:
            return QStringLiteral("print");
        case CommandLine::Action::Stats:
            return QStringLiteral("stats");
        default:
            return QStringLiteral("table");
    }
}

// The arguments of a command that reads files: `info` also takes --json and --points.
CommandLine parseFiles(const QStringList &arguments, CommandLine::Action command) {
    // info and stats each unlock their own options; for any other command these arguments fall
    // through to the unknown-option branch, since they start with "-".
    const bool info = command == CommandLine::Action::Info;
    const bool stats = command == CommandLine::Action::Stats;
    const QString name = commandName(command);
    CommandLine line = action(command);
    // Once "--" is seen, every later argument, even "-x" or "--help", is a logger file name,
    // because that branch is tested first.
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
        } else if ((argument == "--from" || argument == "--to" || argument == "--at") && stats) {
            // A value is required; without this check "--from" as the last argument would read
            // past the end of the list.
            if (i + 1 == arguments.size())
                return usageError(QStringLiteral("%1 needs a date and time").arg(argument));
            const QString &value = arguments[++i];
            // "25.06.2012 9:30:00", or a date alone for its midnight.
            auto time = parseDateTime(value);
            if (!time)
                time = parseDate(value);
            if (!time)
                return usageError(
                    QStringLiteral("%1 needs dd.mm.yyyy [H:mm:ss]: %2").arg(argument, value));
            // --at collects every value in order; --from and --to keep only the last value given
            // when repeated.
            if (argument == "--at")
                line.at.append(*time);
            else
                (argument == "--from" ? line.from : line.to) = *time;
        } else if (argument == "--radio" || argument == "--archive" || argument == "--segment") {
            // The next argument is the option's value, whatever it looks like.
            if (i + 1 == arguments.size()) {
                return usageError(argument == "--segment"
                                      ? QStringLiteral("--segment needs GRAPH=SEGMENT")
                                      : QStringLiteral("%1 needs a file name").arg(argument));
            }
            // Taken verbatim, so "--radio -a.txt" names a file called "-a.txt" instead of being
            // read as an option.
            const QString &value = arguments[++i];
            if (argument == "--radio") {
                line.sources.append({Source::Kind::RadioArchive, value});
            } else if (argument == "--archive") {
                line.sources.append({Source::Kind::GraphArchive, value});
            } else if (const auto choice = parseSegmentChoice(value)) {
                line.segmentChoices.append(*choice);
            } else {
                return usageError(
                    QStringLiteral(
                        "--segment needs GRAPH=SEGMENT (two whole numbers, as in 0=2): %1")
                        .arg(value));
            }
        } else if (isHelp(argument)) {
            // A help flag anywhere before "--" drops everything parsed so far and asks for the
            // help text instead.
            return action(CommandLine::Action::Help);
        } else if (argument.startsWith('-') && argument != "-") {
            return usageError(QStringLiteral("unknown option for %1: %2").arg(name, argument));
        } else {
            line.sources.append({Source::Kind::LoggerFile, argument});
        }
    }
    // The checks run after the loop so option order does not matter: "--points --json" is as valid
    // as "--json --points".
    if (line.sources.isEmpty())
        return usageError(QStringLiteral("%1 needs at least one file").arg(name));
    // Only info sets points or json, so for the other commands this never fires.
    if (line.points && !line.json)
        return usageError(QStringLiteral("--points needs --json"));
    // Applied only when both bounds are given; equal times pass, so a range of a single moment is
    // allowed.
    if (line.from && line.to && *line.to < *line.from)
        return usageError(QStringLiteral("--to comes before --from"));
    // --at with either bound is refused, whichever comes first on the line.
    if (!line.at.isEmpty() && (line.from || line.to))
        return usageError(QStringLiteral("--at cannot go with --from or --to"));
    return line;
}

// `export OUT.xlsx SOURCE...`, `archive OUT.dvk SOURCE...`, `print OUT.pdf SOURCE...`: the
// name of the file to write comes first, whatever follows.
CommandLine parseWriting(const QStringList &arguments, CommandLine::Action command,
                         const QString &what) {
    // what names the expected file in the messages only, such as "the archive's file name".
    const QString name = commandName(command);
    // With nothing after the command, e.g. "dravik print", the message names both the output file
    // and a source.
    if (arguments.isEmpty())
        return usageError(QStringLiteral("%1 needs %2 and a source").arg(name, what));
    // The output name is always the first argument; parseFiles never sees it, so it is never
    // counted as a source.
    const QString &output = arguments.first();
    // A help flag in the output position gives Help; help flags after it are handled by
    // parseFiles.
    if (isHelp(output))
        return action(CommandLine::Action::Help);
    // An option where the output name should be is refused, except "-", which is taken as a name.
    if (output.startsWith('-') && output != "-") {
        return usageError(
            QStringLiteral("%1 needs %2 before the sources: %3").arg(name, what, output));
    }
    // output is set on whatever parseFiles returns, including a usage error or Help; the error
    // text or the action tells these apart.
    CommandLine line = parseFiles(arguments.mid(1), command);
    line.output = output;
    return line;
}

// `receiver DIR [--channels N] [--period S] [--apply-after S] [--refuse C] [--apply-deferred]`.
CommandLine parseReceiver(const QStringList &arguments) {
    // Each field of receiver keeps its default unless its option is given.
    CommandLine line = action(CommandLine::Action::Receiver);
    ReceiverArguments &receiver = line.receiver;
    // A separate flag, because an empty argument "" still counts as the directory given and fills
    // the one slot.
    bool directoryGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Checked before anything else, so a help flag anywhere among the receiver's arguments
        // gives Help, unless it was consumed as an option's value.
        if (isHelp(argument))
            return action(CommandLine::Action::Help);
        if (argument == "--apply-deferred") {
            receiver.applyDeferred = true;
        } else if (argument == "--channels" || argument == "--apply-after" ||
                   argument == "--refuse" || argument == "--period") {
            if (i + 1 == arguments.size())
                return usageError(QStringLiteral("%1 needs a value").arg(argument));
            // Consumed by ++i, so in "--channels --help" the help flag is read as the channel
            // count and refused as not a number.
            const QString &value = arguments[++i];
            bool ok = false;
            if (argument == "--period") {
                // A hundredth of a second and up; a shorter one would only flood the disk.
                const double seconds = value.toDouble(&ok);
                // NaN fails both bound comparisons, so isfinite is what refuses it; "0.005" is
                // refused as below the hundredth.
                if (!ok || !std::isfinite(seconds) || seconds < 0.01 || seconds > 86400)
                    return usageError(
                        QStringLiteral("--period needs seconds, 0.01 to 86400: %1").arg(value));
                receiver.periodSeconds = seconds;
                // continue skips the whole-number reading below, which only --channels and
                // --refuse use.
                continue;
            }
            if (argument == "--apply-after") {
                // QString::toDouble reads the C locale's form, whatever the user's locale.
                const double seconds = value.toDouble(&ok);
                // Any finite value from 0 up is accepted, with no upper limit.
                if (!ok || !std::isfinite(seconds) || seconds < 0)
                    return usageError(
                        QStringLiteral("--apply-after needs seconds, 0 or more: %1").arg(value));
                receiver.applyAfterSeconds = seconds;
                continue;
            }
            // --channels allows 0 to 16, --refuse 1 to 16, and both read a whole number, so "4.5"
            // is refused.
            const int number = value.toInt(&ok);
            const bool channels = argument == "--channels";
            const int lowest = channels ? 0 : 1;
            // "--refuse 0" gives "--refuse needs a whole number from 1 to 16: 0", the lower bound
            // taken from the option.
            if (!ok || number < lowest || number > 16)
                return usageError(QStringLiteral("%1 needs a whole number from %2 to 16: %3")
                                      .arg(argument)
                                      .arg(lowest)
                                      .arg(value));
            if (channels)
                receiver.channels = number;
            else
                receiver.refuseChannel = number;
        } else if (argument.startsWith('-') && argument != "-") {
            return usageError(QStringLiteral("unknown option for receiver: %1").arg(argument));
        } else if (directoryGiven) {
            // A second directory is refused, not used to replace the first.
            return usageError(QStringLiteral("receiver takes one directory: %1").arg(argument));
        } else {
            receiver.directory = argument;
            directoryGiven = true;
        }
    }
    // Options alone are not enough; the device directory is required.
    if (!directoryGiven)
        return usageError(QStringLiteral("receiver needs the device directory"));
    return line;
}

// `watch [--seconds S] [--json [--points]] --radio FILE`.
CommandLine parseWatch(const QStringList &arguments) {
    // Unlike the file commands, watch takes no positional argument and no "--"; every argument
    // must be one of its four options or a help flag.
    CommandLine line = action(CommandLine::Action::Watch);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (isHelp(argument))
            return action(CommandLine::Action::Help);
        // --json and --points are accepted in any order; their pairing is checked after the loop.
        if (argument == "--json") {
            line.json = true;
        } else if (argument == "--points") {
            line.points = true;
        } else if (argument == "--seconds" || argument == "--radio") {
            if (i + 1 == arguments.size())
                return usageError(QStringLiteral("%1 needs a value").arg(argument));
            // Taken verbatim as for the file commands, so an archive name may start with "-".
            const QString &value = arguments[++i];
            if (argument == "--radio") {
                // A second --radio is refused: watch follows exactly one archive.
                if (!line.sources.isEmpty())
                    return usageError(QStringLiteral("watch follows one archive"));
                line.sources.append({Source::Kind::RadioArchive, value});
                continue;
            }
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            // 0 seconds is accepted; negative numbers, NaN, infinity and text are refused.
            if (!ok || !std::isfinite(seconds) || seconds < 0)
                return usageError(
                    QStringLiteral("--seconds needs a number of seconds: %1").arg(value));
            line.seconds = seconds;
        } else {
            // "-", "--" and a bare file name all end here as unknown arguments.
            return usageError(QStringLiteral("unknown argument for watch: %1").arg(argument));
        }
    }
    if (line.sources.isEmpty())
        return usageError(QStringLiteral("watch needs --radio FILE"));
    // Checked after the loop, as in parseFiles, so "--points --json" passes.
    if (line.points && !line.json)
        return usageError(QStringLiteral("--points needs --json"));
    return line;
}

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments) {
    // An empty list is a usage error rather than Help.
    if (arguments.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString &first = arguments.first();
    // The word help counts only here, as the command; anywhere later it is an ordinary argument,
    // such as a file name.
    if (isHelp(first) || first == "help")
        return action(CommandLine::Action::Help);
    // --version is honoured only as the first argument; later it is an unknown option.
    if (first == "--version")
        return action(CommandLine::Action::Version);
    if (first == "info")
        return parseFiles(arguments.mid(1), CommandLine::Action::Info);
    if (first == "table")
        return parseFiles(arguments.mid(1), CommandLine::Action::Table);
    if (first == "stats")
        return parseFiles(arguments.mid(1), CommandLine::Action::Stats);
    // Checked before plain export, which would otherwise take "--csv" as the output name and
    // refuse it as an option; --csv counts only right after export.
    if (first == "export" && arguments.value(1) == "--csv") {
        // Skipping two arguments makes the argument after --csv the output name, as in "export
        // --csv OUT.csv FILE.dat".
        CommandLine line = parseWriting(arguments.mid(2), CommandLine::Action::Export,
                                        QStringLiteral("the CSV file's name"));
        // csv is set on the result even when it is a usage error or Help.
        line.csv = true;
        return line;
    }
    if (first == "export")
        return parseWriting(arguments.mid(1), CommandLine::Action::Export,
                            QStringLiteral("the workbook's file name"));
    if (first == "archive")
        return parseWriting(arguments.mid(1), CommandLine::Action::Archive,
                            QStringLiteral("the archive's file name"));
    if (first == "print")
        return parseWriting(arguments.mid(1), CommandLine::Action::Print,
                            QStringLiteral("the PDF file's name"));
    if (first == "receiver")
        return parseReceiver(arguments.mid(1));
    if (first == "watch")
        return parseWatch(arguments.mid(1));
    // Any other first word, an option such as --json included, is reported as an unknown command.
    return usageError(QStringLiteral("unknown command: %1").arg(first));
}

// The first raw literal, configHelpText()'s text and the second literal are joined in that order,
// so the config commands' section sits between the command list and the Sources section; inside a
// raw literal quotes and backslashes appear exactly as typed.
QByteArray helpText() {
    return R"(Usage: dravik info [--json [--points]] SOURCE... [--segment G=K]...
       dravik table SOURCE... [--segment G=K]...
       dravik stats [--from DATETIME] [--to DATETIME] SOURCE... [--segment G=K]...
       dravik stats --at DATETIME [--at DATETIME]... SOURCE... [--segment G=K]...
       dravik export OUT.xlsx SOURCE... [--segment G=K]...
       dravik export --csv OUT.csv SOURCE... [--segment G=K]...
       dravik archive OUT.dvk SOURCE... [--segment G=K]...
       dravik print OUT.pdf SOURCE... [--segment G=K]...
       dravik receiver DIR [--channels N] [--period S] [--apply-after S] [--refuse C] [--apply-deferred]
       dravik watch [--seconds S] [--json [--points]] --radio ARCHIVE
       dravik config show [--json] CONFIG.log
       dravik config request DIR [--immediate] [--set C:R=TEXT]... [--select C]... [--unselect C]...
       dravik config compare [--json] DIR
       dravik --help | --version
SOURCE is a logger data file FILE.dat, --radio ARCHIVE for a radio receiver's text
archive, or --archive FILE.dvk for a graph archive.

The command-line companion of Dravik Viewer.

Commands:
  info SOURCE...
      Reads the sources in the order given into one set of graphs, each the way the
      viewer's main window reads it (see "Sources" below), and prints the main
      window's summary table as the viewer then shows it: the header row, then one
      row per graph; the cells of a row are separated by a tab, each cell is the
      table's exact text. The text of every message the viewer would have shown goes
      to the standard error, one per line.
  info --json SOURCE...
      The same reading, printed as one JSON object describing the graphs, the summary
      table and every message the viewer would have shown.
  info --json --points SOURCE...
      The same, and every graph and every segment also lists its points ("data").
  table SOURCE...
      The same reading, then prints the main window's measurement table as the viewer
      shows it half a second after the last source was read (or segment chosen): the
      chart fitted to the whole time range and the chart window's table timer fired.
      After logger files the table is the same as right after adding them; after a
      radio archive the viewer fills it only when that timer fires. Every row from
      row 0 (names) and row 1 (parameter and unit) through row 2 (empty) to the last
      measurement row, every row with all columns, empty cells included, separated by
      tabs. Logger graphs take two columns each (time, value); radio graphs share one
      time column. At most about 5000 rows per graph are listed: longer data is
      thinned to every n-th point. Messages go to the standard error as with info.
  stats [--from DATETIME] [--to DATETIME] SOURCE...
      The same reading, then prints the table the chart window's "Статистика" shows:
      a header row, then for every graph its number, name, parameter, unit, the count
      of its points between DATETIME of --from and of --to (both ends included; the
      whole time range without them), the minimum and the time of its first
      occurrence, the maximum and its time, and the mean, in the graph's own unit.
      DATETIME is "dd.mm.yyyy H:mm:ss" (one argument) or a date alone for its
      midnight. Cells separated by tabs; a graph without values in the range has
      empty figures.
  stats --at DATETIME [--at DATETIME]... SOURCE...
      The same reading, then prints every graph's value at each DATETIME, read as the
      chart window's current-value table and its measuring cursors read it: the first
      point at or after that moment, "no data" before the graph's first point or after
      its last. A header row (number, name, parameter, unit, then each DATETIME in the
      order given), then a row per graph shown, values with two decimals in the graph's
      own unit, cells separated by tabs. Cannot be combined with --from or --to.
  export OUT.xlsx SOURCE...
      The same reading, then writes the workbook the main window's "Экспорт" >
      "Всех знач. в Excel" writes, as OUT.xlsx (".xlsx" is added to a name that does
      not end so, as the viewer's save dialog adds it), and prints its name. The file
      appears only once it is written whole; a failed export leaves no file, and any
      old file of that name as it was. Every graph, in order, takes two columns: row 1
      holds "Время измерения" above the times and the graph's name (the "Имя" of the
      chart window's current-value table) above the values, row 2 the graph's
      parameter and unit joined by ", " above the values, row 3 is empty, and from row
      4 on come all the points of the graph's data, one a row: the times as date-time
      numbers shown as dd.mm.yy hh:mm:ss, the values shown with two decimals (numbers
      that are not finite leave their cell empty). Shorter graphs leave their lower
      cells empty. A graph longer than a sheet's 1,048,576 rows goes on over further
      sheets ("Лист2", ...) under the same three header rows. Messages go to the
      standard error as with info: "Нет данных для экспорта!" when no graph was read,
      "Не удалось сохранить файл OUT.xlsx: REASON" when OUT.xlsx cannot be written
      (REASON is the system's, such as "No space left on device").
  export --csv OUT.csv SOURCE...
      The same table as CSV text, as the main window's "Экспорт" > "В CSV..." writes
      it (".csv" is added to a name that does not end so): UTF-8 with a byte-order
      mark, ";" between cells, CR LF after each row; the two header rows (the third,
      empty one is left out), then the points: times as dd.mm.yyyy H:mm:ss, values
      in full with a decimal comma.
  archive OUT.dvk SOURCE...
      The same reading, then saves every graph into the graph archive OUT.dvk as the
      chart window's "Сохр. граф. в архив" does (".dvk" is added to a name that does
      not end so, so that a logger file named by mistake is never overwritten) and
      prints its name. Radio graphs cannot be kept in an archive: the
      save is refused with "Присутсвуют графики радиозмерителя! Возможно сохранение
      только графиков логгеров." and exit status 1, and so is a save with no graphs
      ("Нет данных для сохранения"). The file appears only once written whole.
  print OUT.pdf SOURCE...
      The same reading, then writes the page "Печать" shows in its preview as the PDF
      file OUT.pdf (".pdf" is added to a name that does not end so): landscape A4, the chart as it looks in a 1240 x 750 chart window on
      the left, the table of the graphs shown on the right. Needs no display.
  receiver DIR [--channels N] [--period S] [--apply-after S] [--refuse C] [--apply-deferred]
      Emulates the radio receiver in the device directory DIR (created when missing),
      for trying the configurator without the device, until interrupted (Ctrl+C or
      SIGTERM; exit status 0). It creates DIR/config.log when there is none, with N
      sensors (--channels, 0 to 16, default 4). When the configurator asks for an
      immediate configuration ("*" on config.log's date line), the emulator removes
      config.log at once and writes the new one S seconds later (--apply-after,
      default 20) with autoconfig.log's selected lines and config.log's archive times
      applied. An autoconfig.log newer than config.log (a deferred request) is applied
      at start, and while running too with --apply-deferred. A config.log rewritten
      without "*" gives its archive start, stop and period. With --refuse C channel C
      keeps its transmission period, so that the configurator shows a refusal.
      autoconfig.log is only read. The emulator records DIR/archive.txt, a radio
      archive: a header block at start and after each change, then one line of
      readings every archive period between archive start and stop; --period S
      (seconds, fractions allowed, 0.01 to 86400) records every S seconds instead, so
      that a followed archive (watch, "Следить за архивом RF...") grows quickly. Every event is
      printed on the standard output as one line, after the time of day. A config.log
      that cannot be read or used ends the command at once with exit status 1.
  watch [--seconds S] [--json [--points]] --radio ARCHIVE
      Follows a radio archive the receiver is still writing, for S seconds (a
      fraction allowed) or, without --seconds, until SIGINT or SIGTERM; then prints
      what info with the same options prints for the archive as it then stands. The
      file is looked at 10 times a second and only the bytes appended are read: a
      line is taken once its line break has come, with everything the import does
      (pause markers, midnight, new header blocks and segments). Each update writes
      a line to the standard error: the time of the newest reading and how many lines
      came ("+12 строк"). A file truncated or replaced by another archive (another
      file under the name, a smaller one, or one with other first bytes) is read again
      from its start, and the standard error says so. A file removed or unreadable
      ("Не удалось прочитать файл!"), or a line that breaks the format (the import's
      message, naming the line), stops the following at once: the graphs read so far
      are printed, with the message among the messages, and the exit status is 1.

)" + configHelpText() +
           R"(
Sources:
  FILE.dat
      A logger data file, added the way "Добавить" > "График" adds it.
  --radio ARCHIVE
      A radio receiver's archive (Windows-1251 text), imported the way
      "Добавить" > "Архив RF" imports it when its question is answered Yes: when
      graphs are loaded, the question "Внимание! Текущие данные будут удалены. Хотите
      продолжить?" is shown (its text is among the messages) and every loaded graph is
      deleted; then the archive's channels become the graphs. An archive that cannot
      be opened ("Не удалось прочитать файл!") or whose format is broken (the message
      names the line) is refused and leaves no graphs at all. The argument after
      --radio is the archive's name even if it starts with "-".
  --archive FILE.dvk
      A graph archive, loaded the way "Загрузить архив" adds it: its graphs are added
      to those read before; a graph already present (the same file name and channel)
      is skipped with "ВНИМАНИЕ! Обнаружены одинаковые графики! Их повторное
      добавление невозможно."; at 16 graphs the rest is left with "Достигнут лимит
      графиков!". A name that does not end exactly in ".dvk" is not read, as in the
      viewer. A file that is no archive ("Несоответствие в структуре архива.
      Невозможно загрузить файл!") or a damaged one ("Загрузка остановлена. Файл
      поврежден", after which no graph is left at all) counts as refused.
  Logger files after a radio archive are added to its graphs. The viewer's rules for
  logger files apply unchanged:
        - at most 16 graphs: the limit is tested once before each file, so a
          two-channel file added to 15 graphs gives 17 and every later file is
          refused with "Превышен лимит графиков";
        - a file whose name without its folder equals the name of a file already
          read is refused (letter case matters, the folder does not);
        - a file that cannot be opened, that is shorter than its 56-byte header plus
          the descriptor of its logger type, or whose type byte is 8 (the mark of
          radio graphs) is refused with an error message.
  "--" ends the options; a later argument is a logger file name even if it starts
  with "-".

Options:
  --segment G=K
      After every source is read, shows segment K (numbered from 1) in the graph at
      position G (numbered from 0, as "position" in the JSON), the way picking it from
      the graph's list in the chart window's current-value table does: the segment's
      points become the graph's data, its parameter and unit the graph's, and every
      view is refreshed. Only a radio graph cut into segments (segmentCount > 0) has
      such a list. May be given more than once; the choices are made in the order
      given. A choice that cannot be made (no graph at G, a graph without segments,
      no segment K) is a usage error.
  --points
      With info --json only: adds "data" to every graph and every segment.

Output of info --json:
  UTF-8 JSON, one object; keys in this order; later versions may add keys, existing
  keys keep their meaning. The object's keys:
    graphs ([GRAPH, ...])
        one object per graph, in the viewer's graph order
    messages ([TEXT, ...])
        the text of every message box shown, in order (questions included)
    title (text)
        the chart title: the common parameter and its unit, "Отн. ед." when the graphs
        are drawn in relative units, "" without graphs
    summary ([ROW, ...])
        the summary table as info prints it: the header row, then one row per graph;
        ROW is an array of the seven cell texts
  GRAPH is an object with these keys:
    position (integer)
        position in the graph list, from 0 (table row = position + 1)
    fileName (string)
        the data file's name without its folder ("" for radio graphs)
    loggerName (string)
        logger name (header bytes 30-49 up to the first zero byte)
    loggerType (integer)
        logger type (header byte 50); 0-7 are the logger types, 8 marks a radio graph
    channel (integer)
        1 for the file's first channel, 2 for its second
    paramName (string)
        parameter name ("" when the type names none; a radio graph's indication
        symbol, or its chosen segment's)
    unit (string)
        unit ("" for types 0-3, whose unit the type implies)
    coeff (number)
        relative-units scale: relative = coeff * (value - offset); a single-precision
        value, printed as that exact double
    offset (number)
        value subtracted before scaling
    color (integer)
        curve colour, red + 256 * green + 65536 * blue
    points (integer)
        number of points in the graph's data
    firstTime (number|null)
        time of the earliest point (null without points)
    lastTime (number|null)
        time of the latest point (null without points)
    firstValue (number|null)
        value of the earliest point (null without points)
    lastValue (number|null)
        value of the latest point (null without points)
    segmentCount (integer)
        radio pieces of the graph (0 for logger files)
    isRelative (boolean)
        the chart draws the graph in relative units: true as soon as the graphs
        measure more than one parameter
    displayFirstValue (number|null)
        value of the earliest point as the chart draws it
    displayLastValue (number|null)
        value of the latest point as the chart draws it (relative units when
        isRelative; null without points)
    scaleText (string)
        the "М. коэфф." cell of the graph's row in the chart window's current-value
        table, as the viewer writes it before the mouse first moves over the chart (""
        when it writes none)
    sensorId (string)
        radio: the channel's sensor ID from the archive
    transmitPeriod (integer)
        radio: the sensor's transmission period
    radioChannel (string)
        radio: the receiver's channel number
    radioIndex (integer)
        radio: the channel's index, from 0, under which its segments are kept
    configChanged (boolean)
        radio: a header block changed the channel's configuration and no measurement
        line followed it for the channel
    segments ([SEGMENT, ...])
        the graph's segments, segment 1 first (a number missing from the viewer's
        segment map is left out)
    data ([[T, V], ...])
        with --points only: the graph's data, every point as [time, value], in order
  Logger graphs have "" for the radio texts, 0 for the radio integers, false for
  configChanged and [] for segments.
  SEGMENT is an object with these keys:
    number (integer)
        the segment's number, from 1 (K of --segment)
    paramName (string)
        the indication symbol in force for the segment
    unit (string)
        the unit in force for the segment
    points (integer)
        number of the segment's points
    firstTime (number|null)
        time of its earliest point (null without points)
    lastTime (number|null)
        time of its latest point (null without points)
    data ([[T, V], ...])
        with --points only: the segment's points
  Times are date-time numbers: days since 30.12.1899 00:00, the time of day as the
  fraction. Points are in time order; records with equal times keep their file order.
  Numbers are printed in the shortest form that reads back to the same double
  (whole numbers without a fraction); NaN and infinities are printed as null.

Exit status:
  0  every source was read and its graphs added (export, archive, print: and the
     file written); receiver: stopped by SIGINT or SIGTERM
  1  at least one logger file was refused or could not be read, or a radio archive
     could not be imported (see "messages"); the graphs that were read are still
     listed (export: still written); or export, archive or print wrote no file; or
     the receiver emulator could not start (the reason on the standard error); or
     watch stopped on a file removed or unreadable or a line breaking the format; or
     the standard output could not be written whole ("dravik: write error: REASON").
     A file that cannot be written leaves the old file of that name as it was and
     no temporary file; the message names the file and the system's reason.
  2  usage error: unknown command or option, no sources, export without the
     workbook's name, a malformed or impossible --segment, receiver without its
     directory or with a value out of range; nothing is printed on the standard output
     and no workbook is written then

Files:
  FILE.dat, *.dvk, radio archives
      Only read; a source is never written.
  OUT.xlsx, OUT.csv, OUT.dvk, OUT.pdf
      Written through a temporary file in the same folder that takes the name only
      once it is complete, so an old file of that name stays as it was when writing
      fails.
  DIR/config.log, DIR/autoconfig.log, DIR/archive.txt
      The receiver's device directory: read and written by config and receiver.

Examples:
  Print the summary of two logger files and keep them in one graph archive:
    $ dravik info sklad1.dat nasosnaya2.dat
    $ dravik archive sklad.dvk sklad1.dat nasosnaya2.dat
  Every point of a radio archive as JSON, and its page as a PDF:
    $ dravik info --json --points --radio arhiv_rf.txt > arhiv.json
    $ dravik print arhiv.pdf --radio arhiv_rf.txt
  A receiver to try the configurator on, and a request it answers in 5 seconds:
    $ dravik receiver /tmp/rf --channels 8 --apply-after 5 &
    $ dravik config request /tmp/rf --immediate --set 1:2=30
)";
}

}  // namespace dravik::cli
