#include "ConfigCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTime>
#include <optional>
#include <vector>

#include "Json.h"
#include "TextOutput.h"
#include "common/FileAccess.h"
#include "common/ProgressState.h"
#include "common/ScriptedDialogs.h"
#include "configurator/Configurator.h"
#include "configurator/DevicePaths.h"

namespace dravik::cli {

namespace {

const QString configName = QStringLiteral("config.log");
const QString autoconfigName = QStringLiteral("autoconfig.log");

// --set C:R=TEXT: the edit of one cell of the channel table.
struct CellEdit {
    int column = 0;
    int row = 0;
    QString text;
    QString argument;  // as typed, for the error message
};

// --select C or --unselect C.
struct BoxClick {
    int column = 0;
    bool on = false;
};

struct ConfigArguments {
    QString command;  // show, request or compare
    QString path;     // show: the config.log; request, compare: the device directory
    bool json = false;
    bool immediate = false;
    std::vector<CellEdit> edits;
    std::vector<BoxClick> boxes;
    std::optional<QString> error;  // a usage error
};

ConfigOutput usageError(const QString &error) {
    return {2, {}, "dravik: " + error.toUtf8() + "\nTry 'dravik --help'.\n"};
}

QString shownPath(const QString &path) {
    return escapedText(path);
}

// A column or row number as typed: digits only, small enough to compare without overflow.
std::optional<int> smallNumber(QStringView text) {
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "C:R=TEXT"; TEXT may be empty and may hold any character, '=' included.
std::optional<CellEdit> cellEdit(const QString &argument) {
    const qsizetype equals = argument.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QStringView cell = QStringView(argument).first(equals);
    const qsizetype colon = cell.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const auto column = smallNumber(cell.first(colon));
    const auto row = smallNumber(cell.sliced(colon + 1));
    if (!column || !row)
        return std::nullopt;
    return CellEdit{*column, *row, argument.sliced(equals + 1), argument};
}

ConfigArguments parseArguments(const QStringList &arguments) {
    ConfigArguments parsed;
    // The first usage error counts; `option` errors name the command in front.
    const auto fail = [&parsed](const QString &error, bool option = true) {
        if (!parsed.error)
            parsed.error =
                option ? QStringLiteral("config %1: %2").arg(parsed.command, error) : error;
    };
    if (arguments.isEmpty()) {
        fail(QStringLiteral("config needs a command: show, request or compare"), false);
        return parsed;
    }
    parsed.command = arguments.first();
    const QString &command = parsed.command;
    if (command != u"show" && command != u"request" && command != u"compare") {
        fail(QStringLiteral("unknown config command: %1 (the commands are show, request and "
                            "compare)")
                 .arg(escapedText(command)),
             false);
        return parsed;
    }
    const bool request = command == u"request";
    bool optionsEnded = false;
    bool havePath = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool option = !optionsEnded && argument.size() > 1 && argument.startsWith(u'-');
        if (!option) {
            if (havePath)
                fail(QStringLiteral("config %1 takes one %2: %3")
                         .arg(command,
                              command == u"show" ? QStringLiteral("file")
                                                 : QStringLiteral("directory"),
                              shownPath(argument)),
                     false);
            parsed.path = argument;
            havePath = true;
            continue;
        }
        // The value of an option that takes one, or nothing after its usage error.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 < arguments.size())
                return arguments[++i];
            fail(QStringLiteral("%1 needs a value").arg(argument));
            return std::nullopt;
        };
        if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--json" && !request) {
            parsed.json = true;
        } else if (argument == u"--immediate" && request) {
            parsed.immediate = true;
        } else if (argument == u"--set" && request) {
            const auto text = value();
            if (!text)
                continue;
            const auto edit = cellEdit(*text);
            if (!edit) {
                fail(QStringLiteral("--set wants C:R=TEXT (channel column C from 1, row R from "
                                    "0 to 9): %1")
                         .arg(escapedText(*text)));
            } else if (edit->row >= configRows) {
                fail(QStringLiteral("--set %1: row %2 is outside 0..9")
                         .arg(escapedText(*text), QString::number(edit->row)));
            } else if (edit->row == RowUnit && !unitCodeOf(edit->text)) {
                fail(QStringLiteral("--set %1: \"%2\" is not in the unit list (%3)")
                         .arg(escapedText(*text), escapedText(edit->text),
                              unitList().join(QStringLiteral(", "))));
            } else {
                parsed.edits.push_back(*edit);
            }
        } else if ((argument == u"--select" || argument == u"--unselect") && request) {
            const auto text = value();
            if (!text)
                continue;
            const auto column = smallNumber(*text);
            if (!column)
                fail(QStringLiteral("%1 wants a channel column number: %2")
                         .arg(argument, escapedText(*text)));
            else
                parsed.boxes.push_back({*column, argument == u"--select"});
        } else {
            fail(QStringLiteral("unknown option: %1").arg(escapedText(argument)));
        }
    }
    if (!havePath || parsed.path.isEmpty())
        fail(command == u"show"
                 ? QStringLiteral("config show needs a config.log")
                 : QStringLiteral("config %1 needs the device directory").arg(command),
             false);
    return parsed;
}

// `name` inside `directory`, as the user spelled the directory.
QString inDirectory(const QString &directory, const QString &name) {
    QString path = directory;
    while (path.endsWith(u'/'))
        path.chop(1);
    return path + u'/' + name;
}

// Whether something exists at `path`, by its bytes as the system spells them.
bool exists(const QString &path, bool directory) {
    struct stat status {};
    if (::stat(nativeFromPath(path).constData(), &status) != 0)
        return false;
    return !directory || S_ISDIR(status.st_mode);
}

QString absolutePath(const QString &path) {
    if (path.startsWith(u'/'))
        return path;
    QByteArray cwd(4096, '\0');
    if (!::getcwd(cwd.data(), static_cast<size_t>(cwd.size())))
        return QDir::current().absoluteFilePath(path);
    return inDirectory(pathFromNative(cwd.constData()), path);
}

// The configurator over a device directory, with a path.ini of its own in a temporary
// folder that records the directory's config.log: the user's path.ini is never read nor
// written. path.ini keeps one path a line as UTF-8 and the configurator tests files by
// name, so a directory whose name cannot pass that way (a line break, leading blanks,
// bytes that are not UTF-8) is reached through a link in the temporary folder.
class DeviceSession final {
    QTemporaryDir temp_;  // made first: path.ini lives in it

public:
    DeviceSession() = default;
    DeviceSession(const DeviceSession &) = delete;
    DeviceSession &operator=(const DeviceSession &) = delete;
    ~DeviceSession() {
        // Only the link goes; the folder it points to must stay as it is.
        if (linked_)
            ::unlink(nativeFromPath(coreDirectory_).constData());
    }

    // Records `directory`'s config.log. Returns why it cannot.
    std::optional<QString> open(const QString &directory) {
        if (!temp_.isValid())
            return QStringLiteral("cannot make a temporary folder: %1").arg(temp_.errorString());
        userDirectory_ = directory;
        while (userDirectory_.endsWith(u'/'))
            userDirectory_.chop(1);
        coreDirectory_ = directory;
        if (recordConfigLog())
            return std::nullopt;
        coreDirectory_ = temp_.filePath(QStringLiteral("device"));
        if (::symlink(nativeFromPath(absolutePath(directory)).constData(),
                      nativeFromPath(coreDirectory_).constData()) != 0)
            return QStringLiteral("cannot link to %1 from %2")
                .arg(shownPath(directory), shownPath(coreDirectory_));
        linked_ = true;
        if (recordConfigLog())
            return std::nullopt;
        return QStringLiteral("cannot record %1 in %2")
            .arg(shownPath(inDirectory(directory, configName)), shownPath(paths.iniPath()));
    }

    QString configPath() const { return inDirectory(coreDirectory_, configName); }
    // A message with the configurator's spelling of the directory put back as the user's.
    QString userText(QString text) const {
        if (linked_)
            text.replace(coreDirectory_, userDirectory_);
        return text;
    }

    DevicePaths paths{temp_.filePath(QStringLiteral("path.ini"))};
    ScriptedDialogs dialogs;
    ProgressState progress;
    Configurator configurator{dialogs, paths, progress};

private:
    // Records config.log and tells whether path.ini and the file tests give it back as is.
    bool recordConfigLog() {
        const QString path = configPath();
        if (paths.record(configName, path))
            return false;
        return paths.recorded(configName) == path && nativeFromPath(path) == path.toUtf8();
    }

    QString userDirectory_;
    QString coreDirectory_;
    bool linked_ = false;
};

// --- Output ---

QString dateText(const QDate &date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString timeText(const QTime &time, const QString &format) {
    return time.isValid() ? time.toString(format) : QString();
}

// The texts of the archive pickers: dates as the date pickers show them, start and stop
// times as the time pickers, the period with two-digit hours as its own picker.
struct HeaderFacts {
    QString name, id, startDate, startTime, stopDate, stopTime, period;
};

HeaderFacts headerFacts(const Configurator &configurator) {
    const ArchiveTimes &times = configurator.times;
    return {configurator.namedat.text(0, 1),
            configurator.namedat.text(1, 1),
            dateText(times.startDate),
            timeText(times.startTime, QStringLiteral("H:mm:ss")),
            dateText(times.stopDate),
            timeText(times.stopTime, QStringLiteral("H:mm:ss")),
            timeText(times.period, QStringLiteral("HH:mm:ss"))};
}

// The ten rows of the visible table, columns 0 (captions) to channelCount.
std::vector<QStringList> tableRows(const Configurator &configurator) {
    std::vector<QStringList> rows;
    for (int r = 0; r < configRows; ++r) {
        QStringList cells;
        for (int c = 0; c <= configurator.channelCount; ++c)
            cells.append(configurator.conftable.text(r, c));
        rows.push_back(cells);
    }
    return rows;
}

QString colorName(int color) {
    if (color == colorGreen)
        return QStringLiteral("green");
    if (color == colorRed)
        return QStringLiteral("red");
    return {};
}

QByteArray stringArray(const QStringList &texts) {
    QByteArray out = "[";
    for (qsizetype i = 0; i < texts.size(); ++i)
        out.append(i > 0 ? ", " : "").append(jsonString(texts[i]));
    return out.append(']');
}

QByteArray tableJson(const Configurator &configurator) {
    QList<QByteArray> rows;
    for (const QStringList &row : tableRows(configurator))
        rows.append(stringArray(row));
    return jsonLines(rows);
}

// Builds a JSON object with one key a line, keys in the order they are added.
class JsonObject final {
public:
    JsonObject &field(const char *key, const QByteArray &value) {
        out_.append(out_.size() > 2 ? ",\n  \"" : "  \"").append(key).append("\": ").append(value);
        return *this;
    }
    QByteArray finish() { return out_.append("\n}\n"); }

private:
    QByteArray out_ = "{\n";
};

// The receiver's name and ID and the archive times, with the captions the window gives
// them, then an empty line.
QByteArray headerText(const Configurator &configurator) {
    const HeaderFacts facts = headerFacts(configurator);
    return tabbedRow({QStringLiteral("Имя"), facts.name}) +
           tabbedRow({QStringLiteral("ID"), facts.id}) +
           tabbedRow({QStringLiteral("Старт архива"), facts.startDate, facts.startTime}) +
           tabbedRow({QStringLiteral("Стоп архива"), facts.stopDate, facts.stopTime}) +
           tabbedRow({QStringLiteral("Период архива"), facts.period}) + '\n';
}

// The table as text; with `marked`, every cell the comparison coloured ends with "+"
// (green: the receiver applied the request) or "!" (red: it did not).
QByteArray tableText(const Configurator &configurator, bool marked) {
    QByteArray out;
    const std::vector<QStringList> rows = tableRows(configurator);
    for (int r = 0; r < configRows; ++r) {
        QStringList cells = rows[static_cast<size_t>(r)];
        for (int c = 1; marked && c < cells.size(); ++c) {
            const int color =
                configurator.fontColor[static_cast<size_t>(c - 1)][static_cast<size_t>(r)];
            if (color == colorGreen)
                cells[c] += u'+';
            else if (color == colorRed)
                cells[c] += u'!';
        }
        out += tabbedRow(cells);
    }
    return out;
}

QByteArray messagesText(const QStringList &messages) {
    QByteArray out;
    for (const QString &text : messages)
        out += escapedText(text).toUtf8() + '\n';
    return out;
}

QStringList userMessages(const DeviceSession &session) {
    QStringList messages;
    for (const QString &text : session.dialogs.messages())
        messages.append(session.userText(text));
    return messages;
}

// --- The commands ---

ConfigOutput runShow(const ConfigArguments &arguments) {
    // The configurator needs a path.ini, though loading a table never reads it.
    QTemporaryDir settings;
    DevicePaths paths(settings.filePath(QStringLiteral("path.ini")));
    ScriptedDialogs dialogs;
    ProgressState progress;
    Configurator configurator(dialogs, paths, progress);
    const bool loaded =
        configurator.LoadConfigTable(arguments.path, Configurator::Target::Conftable);
    const QStringList messages = dialogs.messages();

    ConfigOutput output;
    output.exitCode = loaded ? 0 : 1;
    if (arguments.json) {
        const HeaderFacts facts = headerFacts(configurator);
        output.out = JsonObject()
                         .field("name", jsonString(facts.name))
                         .field("id", jsonString(facts.id))
                         .field("startDate", jsonString(facts.startDate))
                         .field("startTime", jsonString(facts.startTime))
                         .field("stopDate", jsonString(facts.stopDate))
                         .field("stopTime", jsonString(facts.stopTime))
                         .field("period", jsonString(facts.period))
                         .field("channelCount", jsonInteger(configurator.channelCount))
                         .field("table", tableJson(configurator))
                         .field("messages", jsonStringLines(messages))
                         .finish();
    } else {
        output.out = headerText(configurator) + tableText(configurator, false);
        output.err = messagesText(messages);
    }
    return output;
}

// The device directory of `request` and `compare` must hold a config.log.
std::optional<QString> deviceDirectoryError(const QString &command, const QString &directory) {
    if (!exists(directory, true))
        return QStringLiteral("config %1: no directory %2").arg(command, shownPath(directory));
    if (!exists(inDirectory(directory, configName), false))
        return QStringLiteral("config %1: no config.log in %2").arg(command, shownPath(directory));
    return std::nullopt;
}

ConfigOutput runRequest(const ConfigArguments &arguments) {
    if (const auto error = deviceDirectoryError(arguments.command, arguments.path))
        return usageError(*error);
    DeviceSession session;
    if (const auto failure = session.open(arguments.path))
        return {1, {}, "dravik: config request: " + failure->toUtf8() + '\n'};
    Configurator &configurator = session.configurator;
    ConfigOutput output;
    const auto refused = [&](const QString &why) {
        output.exitCode = 1;
        output.err =
            messagesText(userMessages(session)) + "dravik: config request: " + why.toUtf8() + '\n';
        return output;
    };

    // As when the window is shown: both tables from config.log, every box off.
    if (!configurator.loadBothTables(session.configPath()))
        return refused(QStringLiteral("config.log could not be loaded; nothing written"));

    const int channels = configurator.channelCount;
    const auto outside = [channels](int column) {
        return QStringLiteral("column %1 is outside 1..%2 (config.log has %2 channel%3)")
            .arg(QString::number(column), QString::number(channels),
                 channels == 1 ? QString() : QStringLiteral("s"));
    };
    // Each edit ends in the window's editor of its cell: the unit list for row 9, a spin
    // box where the row has one, nothing where it has none.
    for (const CellEdit &edit : arguments.edits) {
        if (edit.column < 1 || edit.column > channels)
            return usageError(QStringLiteral("config request: --set %1: %2")
                                  .arg(escapedText(edit.argument), outside(edit.column)));
        switch (configurator.editorFor(edit.column, edit.row).kind) {
            case CellEditor::Kind::None:
                return usageError(
                    QStringLiteral("config request: --set %1: cell %2:%3 (\"%4\" of channel %2) "
                                   "cannot be edited")
                        .arg(escapedText(edit.argument), QString::number(edit.column),
                             QString::number(edit.row), configurator.conftable.text(edit.row, 0)));
            case CellEditor::Kind::UnitList:
                configurator.chooseUnit(edit.column, unitCodeOf(edit.text).value_or(0));
                configurator.finishEdit(edit.column, edit.row, edit.text);
                break;
            case CellEditor::Kind::SpinBox:
                configurator.finishEdit(edit.column, edit.row, edit.text);
                break;
        }
    }
    for (const BoxClick &box : arguments.boxes) {
        // Column 0 is the box that selects or clears them all.
        if (box.column > channels)
            return usageError(
                QStringLiteral("config request: %1 %2: %3")
                    .arg(box.on ? QStringLiteral("--select") : QStringLiteral("--unselect"),
                         QString::number(box.column), outside(box.column)));
        configurator.clickCheckBox(box.column, box.on);
    }
    configurator.chooseMode(arguments.immediate ? ConfigMode::Immediate : ConfigMode::Deferred);
    if (!configurator.saveEnabled)
        return refused(
            QStringLiteral("no channel is selected, and in deferred mode "
                           "\"Сохранить\" needs one; nothing written"));

    // The wait for the receiver that an immediate request starts is not awaited.
    const Configurator::SaveResult saved = configurator.saveRequest();
    if (!saved.requestWritten && !saved.configWritten)
        return refused(QStringLiteral("nothing written"));
    output.err = messagesText(userMessages(session));
    if (saved.requestWritten)
        output.out += escapedText(inDirectory(arguments.path, autoconfigName)).toUtf8() + '\n';
    else
        output.err +=
            "dravik: config request: no channel is selected: autoconfig.log not "
            "written\n";
    if (saved.configWritten)
        output.out += escapedText(inDirectory(arguments.path, configName)).toUtf8() + '\n';
    return output;
}

ConfigOutput runCompare(const ConfigArguments &arguments) {
    if (const auto error = deviceDirectoryError(arguments.command, arguments.path))
        return usageError(*error);
    DeviceSession session;
    if (const auto failure = session.open(arguments.path))
        return {1, {}, "dravik: config compare: " + failure->toUtf8() + '\n'};
    Configurator &configurator = session.configurator;
    configurator.CompareWithDevice();
    // The comparison ends by loading config.log into the visible table, the only load
    // here that records the path in namedat; every refusal stops before it.
    const bool compared = !configurator.namedat.text(3, 1).isEmpty();
    const QStringList messages = userMessages(session);

    ConfigOutput output;
    output.exitCode = compared ? 0 : 1;
    if (arguments.json) {
        QList<QByteArray> colors;
        for (int c = 1; c <= configurator.channelCount; ++c) {
            QStringList names;
            for (int r = 0; r < configRows; ++r)
                names.append(colorName(
                    configurator.fontColor[static_cast<size_t>(c - 1)][static_cast<size_t>(r)]));
            colors.append(stringArray(names));
        }
        output.out = JsonObject()
                         .field("colors", jsonLines(colors))
                         .field("table", tableJson(configurator))
                         .field("messages", jsonStringLines(messages))
                         .finish();
    } else {
        output.out = headerText(configurator) + tableText(configurator, true);
        output.err = messagesText(messages);
    }
    return output;
}

}  // namespace

ConfigOutput runConfig(const QStringList &arguments) {
    if (arguments.size() == 1 && (arguments[0] == u"--help" || arguments[0] == u"-h"))
        return {0, configHelpText(), {}};
    const ConfigArguments parsed = parseArguments(arguments);
    if (parsed.error)
        return usageError(*parsed.error);
    if (parsed.command == u"show")
        return runShow(parsed);
    if (parsed.command == u"request")
        return runRequest(parsed);
    return runCompare(parsed);
}

QByteArray configHelpText() {
    return R"(Receiver configurator (the "Конфиг RF" window without the window):
  config show [--json] CONFIG.log
      Loads CONFIG.log into the channel table as the configurator does and prints the
      receiver's name and ID ("Имя", "ID"), the archive start, stop and period as the
      time pickers show them, an empty line, then the table's ten rows (captions, then
      one column per channel), cells separated by a tab. Messages go to the standard
      error. With --json: one object with the keys name, id, startDate, startTime,
      stopDate, stopTime, period (dates dd.MM.yyyy, start and stop times H:mm:ss, the
      period HH:mm:ss), channelCount, table (the ten rows, each an array of the texts of
      columns 0 to channelCount) and messages (the texts of the message boxes shown).
      Exit status 1 when the file cannot be loaded (its message says why).
  config request DIR [--immediate] [--set C:R=TEXT]... [--select C]... [--unselect C]...
      "Сохранить" in the device directory DIR, which must hold config.log: loads it
      into both tables as the window does when shown, then edits cells, sets selection
      boxes, chooses the mode and saves. --set ends an edit of the cell in channel
      column C (from 1) and row R (0 to 9) with TEXT, as the cell's editor would: row 9
      takes a unit of the list (oC, mA, mV, %, kgs, mPa, lux, m, Hz, Rpm), which also
      sets the indication symbol; rows 2, 3, 5, 6 and 7 take a number, repaired to "1"
      when out of its row's range; an edited cell that differs from config.log selects
      its channel. A cell without an editor (rows 0, 1, 4 and 8, a bound the receiver
      does not have, the decimal-point code of a channel without a lower bound) is a
      usage error. --select C and --unselect C then set channel C's box (0: all of
      them), in the order given. Deferred mode (the default) writes DIR/autoconfig.log
      and needs a selected channel; --immediate also rewrites DIR/config.log with "*"
      on its date line and the archive times, and does not wait for the receiver.
      Prints the names of the files written. path.ini is never read nor written.
      Exit status 1 when nothing was written (the reason goes to the standard error).
  config compare [--json] DIR
      "Сверить" in DIR: compares autoconfig.log with config.log and prints the table as
      show does, each compared cell marked at its end with "+" (green: the receiver
      applied the requested value) or "!" (red: it did not). With --json: one object
      with the keys colors (one array a channel of its ten rows' text colours: "green",
      "red" or "" where the cell was not compared), table and messages. Exit status 1
      when the comparison was refused (a missing or broken file).
)";
}

}  // namespace dravik::cli
