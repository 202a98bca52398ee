/*
 * Runs the receiver configuration screen without any window. It keeps two channel grids: conftable
 * for the user's edits and mirror for the values config.log holds. A third grid, namedat, holds
 * the name, ID, clock and path, alongside per-channel colours and selection boxes. Files are
 * located through DevicePaths, with the user asked when one is missing. Loading fills the grids,
 * and each edit is compared with the mirror and marked. Saving validates the table and writes
 * autoconfig.log beside config.log; in immediate mode it also rewrites config.log and waits for
 * the receiver through ProgressState and waitTimer. Comparison reads autoconfig.log back and
 * colours each applied value green or red.
 */
#include "configurator/Configurator.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "common/Dialogs.h"
#include "common/FileAccess.h"
#include "common/ProgressState.h"
#include "common/RuFormat.h"
#include "common/SafeWrite.h"
#include "configurator/DevicePaths.h"
#include "data/GraphRegistry.h"
#include "data/RadioFormat.h"

namespace dravik {

namespace {

const QString configName = QStringLiteral("config.log");
const QString autoconfigName = QStringLiteral("autoconfig.log");
const QString waitCaption = QStringLiteral("Идет конфигурация прибора...");
const QString wrongFormatMessage = QStringLiteral("Неверный формат данных, сохранение невозможно!");

// Builds a filter whose description and pattern are both the file name, such as
// "config.log|config.log", so the dialog offers only that file.
QString filterFor(const QString &fileName) {
    return fileName + QLatin1Char('|') + fileName;
}

bool headerBlockPasses(const RadioLines &lines) {
    GraphRegistry none;  // with both options clear the block reader creates no graphs
    return ReadHeaderBlock(lines, 0, false, false, none).ok;
}

}  // namespace

Configurator::Configurator(Dialogs &dialogs, DevicePaths &paths, ProgressState &progress)
    : dialogs_(dialogs), paths_(paths), progress_(progress), openFilter_(filterFor(configName)) {
    static const char16_t *const captions[configRows] = {
        u"Конфиг. канала",   u"Sensor ID",        u"Период передачи", u"Номер канала",
        u"Символ индикации", u"Код десят. точки", u"Min граница",     u"Max граница",
        u"Измер. значение",  u"Единица измерения"};
    // Both grids get the same captions and widths, so a row or column index means the same cell in
    // either. Channel columns start at 1.
    for (TextGrid *grid : {&conftable, &mirror}) {
        grid->setColumnWidth(0, 150);
        for (int c = 1; c < grid->columnCount(); ++c)
            grid->setColumnWidth(c, 50);
        for (int r = 0; r < configRows; ++r)
            grid->setText(r, 0, QString::fromUtf16(captions[r]));
    }
    static const char16_t *const names[] = {u"Имя", u"ID", u"Дата", u"Путь"};
    // namedat has no header row. Its four rows hold the name, ID, clock and path, with the values
    // in column 1.
    namedat.setFixedRows(0);
    namedat.setColumnWidth(0, 44);
    namedat.setColumnWidth(1, 196);
    for (int r = 0; r < 4; ++r)
        namedat.setText(r, 0, QString::fromUtf16(names[r]));
    for (auto &channel : backColor)
        channel.fill(colorWhite);
    for (auto &channel : fontColor)
        channel.fill(colorBlack);
    // Cancelling only stops the wait: no message follows and no comparison runs.
    progress_.stopDeviceWait = [this] {
        waiting = false;
        if (waitTimer)
            waitTimer(false);
    };
}

// --- Files ---

QString Configurator::FindDeviceFile(const QString &deviceFileName, bool loadTable) {
    // The filter of the last search is kept, and chooseConfigLog offers it again.
    openFilter_ = filterFor(deviceFileName);
    QString path = paths_.existing(deviceFileName);
    if (path.isEmpty()) {
        // A missing autoconfig.log is first looked for beside the recorded config.log. If found
        // there, it is returned without being recorded or loaded.
        if (deviceFileName == autoconfigName) {
            const auto config = paths_.recorded(configName);
            if (config && !config->isEmpty()) {
                const QString beside = QFileInfo(*config).dir().filePath(autoconfigName);
                if (QFileInfo::exists(beside))
                    return beside;
            }
        }
        dialogs_.warning(deviceFileName + QStringLiteral(" НЕ обнаружен! Укажите путь к файлу"));
        const auto chosen = dialogs_.openFile(openFilter_);
        if (!chosen)
            return {};
        // Only a file with exactly the wanted name is accepted. Choosing any other file ends the
        // search with an empty path.
        if (QFileInfo(*chosen).fileName() != deviceFileName) {
            dialogs_.error(QStringLiteral("Открываемый файл не является ") + deviceFileName);
            return {};
        }
        // config.log is recorded through recordConfigLog, which also drops a recorded
        // autoconfig.log from another folder.
        if (deviceFileName == configName)
            recordConfigLog(*chosen);
        else if (const auto failure = paths_.record(deviceFileName, *chosen))
            dialogs_.error(
                QStringLiteral("Не удалось записать %1: %2").arg(paths_.iniPath(), *failure));
        path = *chosen;
    }
    // The visible table is loaded only when asked. An empty return always means nothing was found
    // and nothing was loaded.
    if (loadTable)
        LoadConfigTable(path, Target::Conftable);
    return path;
}

bool Configurator::LoadConfigTable(const QString &path, Target target) {
    TextGrid &grid = target == Target::Conftable ? conftable : mirror;
    const auto lines = readLines(path);
    if (!lines)
        return false;
    const ConfigLogRead read = readConfigLog(*lines);
    switch (read.outcome) {
        case ConfigLogRead::Outcome::HeaderBlock:
            dialogs_.error(QStringLiteral(
                "Ошибка в формате Config.log. Загрузка невозможна, проверьте формат!"));
            // After a failed header check the channel columns are blanked, so the grid shows no
            // values from the unreadable file.
            clearChannelColumns(grid);
            grid.notifyReset();
            return false;
        case ConfigLogRead::Outcome::Content:
            // The block passed its check but a value is not what the table needs: nothing
            // is changed, so the table never holds half of one file and half of another.
            dialogs_.error(QStringLiteral("Ошибка в формате Config.log (%1), %2. Загрузка "
                                          "невозможна, проверьте формат!")
                               .arg(path, read.message));
            return false;
        case ConfigLogRead::Outcome::Read:
            break;
    }
    fillTarget(read.log, target);
    // Only the visible table carries the path, the file age and the edit state. configAge later
    // lets MarkEditedCell tell whether the file has changed since this load.
    if (target == Target::Conftable) {
        namedat.setText(3, 1, path);
        namedat.notifyReset();
        configAge = QFileInfo(path).lastModified();
        saveTimeEnabled = false;
        forgetEdits();
    }
    return true;
}

void Configurator::forgetEdits() {
    // The cells now hold the receiver's values: no edit is left to mark or to send, so a
    // later "Сохранить" cannot re-send what the receiver was just found to hold. The
    // comparison's text colours stay; they describe these very values.
    for (auto &channel : backColor)
        channel.fill(colorWhite);
    checked.fill(false);
    saveEnabled = false;
    repaint();
}

void Configurator::fillTarget(const ConfigLog &log, Target target) {
    TextGrid &grid = target == Target::Conftable ? conftable : mirror;
    if (target == Target::Conftable) {
        namedat.setText(0, 1, log.name);
        namedat.setText(1, 1, log.id);
        times = log.times;
    }
    // Rows 1 to 9 of the current channel columns are blanked first, so a file with shorter rows
    // leaves no old values behind. Row 0 is overwritten only where the log has cells.
    for (int r = 1; r < configRows; ++r)
        for (int c = 1; c < grid.columnCount(); ++c)
            grid.setText(r, c, QString());
    const int n = log.channelCount;
    // The column count follows the log: 3 channels give 4 columns, including the caption column.
    grid.setColumnCount(n + 1);
    for (int c = 1; c <= n; ++c)
        grid.setColumnWidth(c, 50);
    channelCount = n;
    // boxCount is only lowered here, so a smaller file drops its extra boxes at once;
    // createCheckBoxes raises the count again.
    boxCount = std::min(boxCount, n + 1);
    for (int r = 0; r < configRows; ++r)
        for (int i = 0; i < log.rows[r].size(); ++i)
            grid.setText(r, i + 1, log.rows[r].at(i));
    grid.notifyReset();
}

// Blanks rows 0 to 9 of columns 1 to 16 and leaves the captions in column 0.
void Configurator::clearChannelColumns(TextGrid &grid) {
    for (int r = 0; r < configRows; ++r)
        for (int c = 1; c <= receiverChannels; ++c)
            grid.setText(r, c, QString());
}

void Configurator::reloadOnShow() {
    // The visible table is loaded through FindDeviceFile, then the mirror from the same path.
    // After that the boxes are rebuilt for the new channel count and the request is compared.
    ResetCellColors(false);
    const QString path = FindDeviceFile(configName, true);
    if (path.isEmpty()) {
        dialogs_.warning(QStringLiteral("Не удалось найти config.log"));
        return;
    }
    LoadConfigTable(path, Target::Mirror);
    createCheckBoxes();
    CompareWithDevice();
}

void Configurator::chooseConfigLog() {
    const auto chosen = dialogs_.openFile(openFilter_);
    if (!chosen)
        return;
    if (QFileInfo(*chosen).fileName() != configName) {
        dialogs_.error(QStringLiteral("Открываемый файл не является config.log"));
        return;
    }
    // The path is recorded before loading, so that later edit marking and the comparison's file
    // search both find this file.
    recordConfigLog(*chosen);
    loadBothTables(*chosen);
    CompareWithDevice();
}

bool Configurator::loadBothTables(const QString &path) {
    ResetCellColors(false);
    // Both loads run, as when the window is shown, even when the first one fails.
    const bool visible = LoadConfigTable(path, Target::Conftable);
    const bool receiver = LoadConfigTable(path, Target::Mirror);
    createCheckBoxes();
    return visible && receiver;
}

void Configurator::createCheckBoxes() {
    // Makes one box per channel plus box 0, which selects them all. Every box starts clear.
    boxCount = channelCount + 1;
    checked.fill(false);
    repaint();
}

void Configurator::recordConfigLog(const QString &path) {
    // A failure from either step is shown once. The autoconfig entry is forgotten only when
    // recording config.log succeeded.
    auto failure = paths_.record(configName, path);
    // A hand-picked autoconfig.log of another device folder would otherwise win over the
    // one beside this config.log, and the comparison would read the wrong request.
    const auto request = paths_.recorded(autoconfigName);
    if (!failure && request && !request->isEmpty() &&
        QFileInfo(*request).absolutePath() != QFileInfo(path).absolutePath())
        failure = paths_.forget(autoconfigName);
    if (failure)
        dialogs_.error(
            QStringLiteral("Не удалось записать %1: %2").arg(paths_.iniPath(), *failure));
}

QString Configurator::recordedConfigLog() const {
    return paths_.existing(configName);
}

std::optional<RadioLines> Configurator::readLines(const QString &path) {
    try {
        const std::unique_ptr<QFile> file = openRegularFile(path);
        // Never more than one byte past the limit, whatever the file's size says.
        QByteArray bytes = file->read(configFileLimit + 1);
        if (bytes.size() > configFileLimit)
            throw FileError(
                oversizedConfigFileMessage(path, std::max(file->size(), qint64(bytes.size()))));
        return RadioLines(std::move(bytes));
    } catch (const FileError &error) {
        dialogs_.error(error.text());
    }
    return std::nullopt;
}

bool Configurator::writeLines(const QString &path, const QByteArray &bytes) {
    // Returns false after showing the failure, so that callers can skip the steps that depend on
    // the write.
    if (const auto failure = writeFileSafely(path, bytes)) {
        dialogs_.error(QStringLiteral("Не удалось записать %1: %2").arg(path, *failure));
        return false;
    }
    return true;
}

// --- The channel table ---

CellEditor Configurator::editorFor(int column, int row) const {
    // Column 0 holds captions and columns beyond channelCount are unused slots, so neither gets an
    // editor.
    if (column < 1 || column > channelCount)
        return {};
    const auto spin = [](int minimum, int maximum, int step) {
        return CellEditor{CellEditor::Kind::SpinBox, minimum, maximum, step};
    };
    switch (row) {
        case RowPeriod:
            return spin(1, 60, 1);
        case RowChannelNumber:
            return spin(0, 99, 1);
        case RowDecimalCode:
            // A channel without a lower bound has no decimal point to place.
            return conftable.text(RowLowerBound, column).isEmpty() ? CellEditor{} : spin(0, 3, 1);
        case RowLowerBound:
        case RowUpperBound:
            // Only a bound the receiver has can be changed.
            return mirror.text(row, column).isEmpty() ? CellEditor{} : spin(-999, 9999, 100);
        case RowUnit:
            return {CellEditor::Kind::UnitList};
        default:
            return {};
    }
}

void Configurator::chooseUnit(int column, int unitIndex) {
    // Only the symbol row's text changes here. The unit's code goes into unitCode, which
    // FormatChannelLine sends.
    if (column < 1 || column > receiverChannels || unitIndex < 0 || unitIndex >= unitCount)
        return;
    conftable.setText(RowSymbol, column, unitSymbol(unitIndex));
    unitCode[column - 1] = unitIndex;
}

void Configurator::finishEdit(int column, int row, const QString &text) {
    if (column < 1 || column > receiverChannels)
        return;
    // Only texts change: a repaint, not a reset, since a reset would take the editor
    // that is finishing this edit away from the view while the view still closes it.
    conftable.setText(row, column, text);
    repaint();
    // An emptied bound stays as typed and is neither range-checked nor marked as an edit.
    if ((row == RowLowerBound || row == RowUpperBound) && text.isEmpty())
        return;
    struct Range {
        int row;
        int lowest;
        int highest;
    };
    constexpr Range ranges[] = {{RowPeriod, 1, 60},
                                {RowChannelNumber, 0, 99},
                                {RowDecimalCode, 0, 3},
                                {RowLowerBound, -9999, 9999},
                                {RowUpperBound, -9999, 9999}};
    // Rows without a range, such as the sensor ID or the symbol, pass the loop untouched and are
    // marked straight away.
    for (const Range &range : ranges) {
        if (range.row != row)
            continue;
        const auto value = parseInteger(text);
        if (!value) {
            // A non-number ends the edit without marking it, so the cell keeps the text but not a
            // new colour.
            dialogs_.error(QStringLiteral("«%1» не является целым числом.").arg(text));
            return;
        }
        // An out-of-range number is replaced by "1" and then marked. For example, 75 in the period
        // row (1 to 60) becomes 1.
        if (*value < range.lowest || *value > range.highest) {
            conftable.setText(row, column, QStringLiteral("1"));
            repaint();
        }
    }
    MarkEditedCell(column, row);
}

void Configurator::MarkEditedCell(int column, int row) {
    const QString path = recordedConfigLog();
    // Without a recorded config.log there is nothing to compare with, so nothing is marked.
    if (path.isEmpty())
        return;
    // If config.log changed on disk since the visible table was loaded, the mirror is reread, so
    // the edit is judged against the receiver's current values.
    if (QFileInfo(path).lastModified() != configAge)
        LoadConfigTable(path, Target::Mirror);
    auto &colors = backColor[static_cast<size_t>(column - 1)];
    const int color =
        conftable.text(row, column) != mirror.text(row, column) ? colorYellow : colorWhite;
    colors[static_cast<size_t>(row)] = color;
    // The symbol follows the unit, so a changed unit marks both cells with the same colour.
    if (row == RowUnit)
        colors[RowSymbol] = color;
    if (color == colorYellow) {
        // The cell no longer holds the value an earlier comparison judged.
        auto &text = fontColor[static_cast<size_t>(column - 1)];
        text[static_cast<size_t>(row)] = colorBlack;
        if (row == RowUnit)
            text[RowSymbol] = colorBlack;
    }
    repaint();
    // A channel's box is ticked while any of its cells is yellow, and cleared once the last one
    // matches again. The box index is the column number because box 0 is the select-all box.
    checked[static_cast<size_t>(column)] =
        std::find(colors.begin(), colors.end(), colorYellow) != colors.end();
    // A reload leaves "Сохранить" disabled in either mode; the first edit after it
    // enables it again as the mode's rule says.
    UpdateSaveEnabled();
}

void Configurator::clickCheckBox(int column, bool on) {
    if (column < 0 || column >= boxCount)
        return;
    checked[static_cast<size_t>(column)] = on;
    // Box 0 sets every box, itself included, to the same state.
    if (column == 0)
        for (int c = 0; c < boxCount; ++c)
            checked[static_cast<size_t>(c)] = on;
    repaint();
    UpdateSaveEnabled();
}

void Configurator::UpdateSaveEnabled() {
    // In immediate mode saving is always allowed, since saveRequest then rewrites config.log even
    // with no channel selected. Otherwise saving needs a ticked channel box. With no channels at
    // all, the flag is left as it was.
    if (mode == ConfigMode::Immediate) {
        saveEnabled = true;
        return;
    }
    if (channelCount == 0)
        return;
    saveEnabled = std::any_of(checked.begin() + 1, checked.begin() + channelCount + 1,
                              [](bool on) { return on; });
}

void Configurator::chooseMode(ConfigMode newMode) {
    mode = newMode;
    UpdateSaveEnabled();
}

void Configurator::ResetCellColors(bool keepEdited) {
    // Comparison colours are always cleared. keepEdited spares the yellow edit marks but still
    // clears red error marks.
    for (auto &channel : fontColor)
        channel.fill(colorBlack);
    for (auto &channel : backColor)
        for (int &color : channel)
            if (!(keepEdited && color == colorYellow))
                color = colorWhite;
    repaint();
}

bool Configurator::ValidateTable() {
    // Each stage checks the listed rows of every channel, paints failing cells red and shows its
    // message once. The && chain stops at the first failing stage, so later stages never judge
    // cells an earlier one rejected.
    const auto stage = [this](std::initializer_list<int> rows, const auto &passes,
                              const QString &message) {
        bool allPass = true;
        for (int c = 1; c <= channelCount; ++c) {
            for (int row : rows) {
                if (passes(c, row))
                    continue;
                backColor[static_cast<size_t>(c - 1)][static_cast<size_t>(row)] = colorRed;
                allPass = false;
            }
        }
        if (!allPass) {
            dialogs_.error(message);
            repaint();
        }
        return allPass;
    };
    const auto notEmpty = [this](int c, int row) { return !conftable.text(row, c).isEmpty(); };
    const auto integer = [this](int c, int row) {
        return parseInteger(conftable.text(row, c)).has_value();
    };
    // As a side effect, a recognised unit text updates unitCode. The symbol stage, which runs
    // next, is checked against that code, so the two stages must stay in this order.
    const auto knownUnit = [this](int c, int row) {
        const auto code = unitCodeOf(conftable.text(row, c));
        if (code)
            unitCode[static_cast<size_t>(c - 1)] = *code;
        return code.has_value();
    };
    const auto fittingSymbol = [this](int c, int row) {
        return conftable.text(row, c) == unitSymbol(unitCode[static_cast<size_t>(c - 1)]);
    };
    // The bounds are in neither of the first two stages, because an empty bound is allowed;
    // requestFitsFields checks them instead.
    return stage({RowConfiguration, RowSensorId, RowPeriod, RowChannelNumber, RowSymbol,
                  RowDecimalCode, RowUnit},
                 notEmpty, QStringLiteral("Обнаружены пустые строки, сохранение невозможно!")) &&
           stage({RowConfiguration, RowSensorId, RowPeriod, RowChannelNumber, RowDecimalCode},
                 integer, wrongFormatMessage) &&
           stage({RowUnit}, knownUnit,
                 QStringLiteral("Неправильно задана единица измерения! Выберите из выпадающего "
                                "списка символа индикации и повторите попытку")) &&
           stage({RowSymbol}, fittingSymbol,
                 QStringLiteral("Неправильный или несоответствующий ед. изм. символ индикации! "
                                "Выберите из выпадающего списка символ индикации и повторите "
                                "попытку"));
}

bool Configurator::requestFitsFields() {
    struct Field {
        int row;
        int lowest;
        int highest;
    };
    // The widths of autoconfig.log's fields hold exactly these values.
    constexpr Field fields[] = {{RowConfiguration, 0, 99},  {RowChannelNumber, 0, 99},
                                {RowSensorId, 0, 99999},    {RowPeriod, 0, 99},
                                {RowDecimalCode, 0, 9},     {RowLowerBound, -999, 9999},
                                {RowUpperBound, -999, 9999}};
    bool readable = true;
    bool fitting = true;
    for (int c = 1; c <= channelCount; ++c) {
        for (const Field &field : fields) {
            const QString text = conftable.text(field.row, c);
            if (text.isEmpty() && (field.row == RowLowerBound || field.row == RowUpperBound))
                continue;
            const auto value = parseInteger(text);
            if (value && *value >= field.lowest && *value <= field.highest)
                continue;
            (value ? fitting : readable) = false;
            backColor[static_cast<size_t>(c - 1)][static_cast<size_t>(field.row)] = colorRed;
        }
    }
    if (readable && fitting)
        return true;
    // When both kinds of failure occur, the format message wins, because unreadable text is
    // reported first.
    dialogs_.error(!readable ? wrongFormatMessage
                             : QStringLiteral("Значение не помещается в поле autoconfig.log, "
                                              "сохранение невозможно!"));
    repaint();
    return false;
}

std::optional<QString> Configurator::FormatChannelLine(int column) {
    const auto number = [this, column](int row) {
        // Unreadable numbers become 0, but saveRequest only formats lines after ValidateTable and
        // requestFitsFields have passed.
        return parseInteger(conftable.text(row, column)).value_or(0);
    };
    const auto bound = [this, column](int row) {
        return parseInteger(conftable.text(row, column));  // empty: no bound
    };
    ChannelRequest request;
    request.configuration = number(RowConfiguration);
    request.selected = checked[static_cast<size_t>(column)];
    request.channelNumber = number(RowChannelNumber);
    request.sensorId = number(RowSensorId);
    request.period = number(RowPeriod);
    // The unit comes from unitCode, which chooseUnit or ValidateTable's unit stage sets, not from
    // the cell text.
    request.unitCode = unitCode[static_cast<size_t>(column - 1)];
    request.decimalCode = number(RowDecimalCode);
    request.lowerBound = bound(RowLowerBound);
    request.upperBound = bound(RowUpperBound);
    return formatChannelRequest(request);
}

// --- Saving and waiting ---

Configurator::SaveResult Configurator::saveRequest() {
    SaveResult result;
    const QString path = FindDeviceFile(configName, false);
    if (path.isEmpty()) {
        dialogs_.warning(QStringLiteral("Не удалось найти config.log"));
        return result;
    }
    // Edit marks survive, so the user still sees what is being sent. Only stale red and comparison
    // colours are cleared.
    ResetCellColors(true);
    if (!ValidateTable() || !requestFitsFields())
        return result;
    const auto lines = readLines(path);
    if (!lines)
        return result;
    // A file of two or more lines that ends inside the header block gets a message naming both
    // counts. Shorter files are left to the header block check.
    if (const int count = lines->count(); count >= 2 && count < headerBlockLines) {
        dialogs_.error(QStringLiteral("Ошибка в формате Config.log (%1): файл кончается на строке "
                                      "№%2, а строк должно быть %3. Сохранение невозможно!")
                           .arg(path)
                           .arg(count)
                           .arg(headerBlockLines));
        return result;
    }
    if (!headerBlockPasses(*lines)) {
        dialogs_.error(QStringLiteral(
            "Ошибка в формате Config.log. Сохранение невозможно, проверьте формат!"));
        clearChannelColumns(conftable);
        conftable.notifyReset();
        return result;
    }
    QStringList request;
    // A channel whose line cannot be formatted gets a placeholder line. The remaining slots up to
    // 16 are also filled with placeholders, since the comparison expects 16 lines.
    for (int c = 1; c <= channelCount; ++c)
        request.append(FormatChannelLine(c).value_or(placeholderLine()));
    while (request.size() < receiverChannels)
        request.append(placeholderLine());
    const bool anySelected = std::any_of(checked.begin() + 1, checked.begin() + channelCount + 1,
                                         [](bool on) { return on; });

    // The request is written before config.log asks for it: in immediate mode the
    // receiver may read autoconfig.log the moment it sees the asterisk.
    const QString requestPath = QFileInfo(path).dir().filePath(autoconfigName);
    // autoconfig.log is written only when some channel is selected. A failed write ends the save
    // before config.log is touched.
    if (anySelected && !(result.requestWritten = writeLines(requestPath, crLfBytes(request))))
        return result;
    if (mode == ConfigMode::Immediate) {
        QStringList text = decodedLines(*lines);
        text[2] = immediateDateLine(now());
        WriteArchiveTimes(text, times);
        if (!(result.configWritten = writeLines(path, crLfBytes(text))))
            return result;
        // The wait starts only after config.log has been written successfully.
        startWait(path);
    }
    return result;
}

void Configurator::startWait(const QString &path) {
    // The counter starts at deviceWaitSeconds and waitTick lowers it once per tick. waitTimer,
    // when set, is told to start ticking.
    waitCounter = deviceWaitSeconds;
    configPath = path;
    progress_.setCaption(waitCaption);
    progress_.setTimeVisible(true);
    progress_.setCancelVisible(true);
    progress_.show();
    waiting = true;
    if (waitTimer)
        waitTimer(true);
}

void Configurator::waitTick() {
    if (!waiting)
        return;
    --waitCounter;
    progress_.setTimeText(QStringLiteral("Время ожидания: ") + QString::number(waitCounter));
    if (waitCounter >= 0) {
        progress_.setCaption(waitCaption);
        // The file's existence is tested only after the first deviceWaitQuietTicks ticks. With,
        // say, 60 seconds and 5 quiet ticks, testing starts when the counter reaches 54.
        if (waitCounter < deviceWaitSeconds - deviceWaitQuietTicks &&
            QFileInfo::exists(configPath)) {
            endWait();
            CompareWithDevice();
        }
        return;
    }
    // Reaching -1 ends the wait with a timeout message and no comparison.
    endWait();
    dialogs_.error(QStringLiteral(
        "Истекло время ожидания прибора. Файл config.log не найден по заданной директори."));
}

void Configurator::endWait() {
    // Hides the timer and cancel button and closes the progress window, leaving it ready for the
    // next wait.
    waiting = false;
    if (waitTimer)
        waitTimer(false);
    progress_.setTimeVisible(false);
    progress_.setCancelVisible(false);
    progress_.setTimeText(QString());
    progress_.close();
}

// --- Comparing ---

bool Configurator::CheckAutoconfigLine(const RadioLines &lines, int index,
                                       AutoconfigFields &fields) {
    // Turns each check outcome into its own message. fields is written only when the line passes.
    const AutoconfigCheck check = checkAutoconfigFields(lines, index);
    switch (check.outcome) {
        case AutoconfigCheck::Outcome::Fields:
            fields = check.fields;
            return true;
        case AutoconfigCheck::Outcome::FieldCount:
            dialogs_.error(QStringLiteral(
                "Нарушение формата autoconfig.log. Число полей не соответствует 8."));
            return false;
        case AutoconfigCheck::Outcome::FieldWidths:
            dialogs_.error(
                QStringLiteral("Нарушение формата autoconfig.log. Нарушение последовательности "
                               "символов в строке."));
            return false;
        case AutoconfigCheck::Outcome::NotANumber:
            dialogs_.error(
                QStringLiteral(
                    "Нарушение формата autoconfig.log. Поле строки №%1 не является числом.")
                    .arg(index + 1));
            return false;
        case AutoconfigCheck::Outcome::MissingLine:
            dialogs_.error(
                QStringLiteral("Нарушение формата autoconfig.log. В файле %1 строк вместо 16.")
                    .arg(lines.count()));
            return false;
    }
    return false;
}

void Configurator::CompareWithDevice() {
    const QString requestPath = FindDeviceFile(autoconfigName, false);
    if (requestPath.isEmpty()) {
        dialogs_.question(QStringLiteral("Не удалось найти autoconfig.log."));
        return;
    }
    const QString path = FindDeviceFile(configName, false);
    if (path.isEmpty()) {
        dialogs_.question(QStringLiteral("Не удалось найти config.log."));
        return;
    }
    // The mirror is reloaded first, so the comparison sees config.log as it is now.
    if (!LoadConfigTable(path, Target::Mirror))
        return;
    const auto lines = readLines(requestPath);
    if (!lines)
        return;
    std::array<AutoconfigFields, receiverChannels> request;
    // Any bad line among the 16 stops the whole comparison after its message, and no colours
    // change.
    for (int i = 0; i < receiverChannels; ++i)
        if (!CheckAutoconfigLine(*lines, i, request[static_cast<size_t>(i)]))
            return;

    // Channel c is compared with request line c-1. That line's fields 1 to 7 are the channel
    // number, sensor ID, period, unit, decimal code and the two bounds.
    for (int c = 1; c <= channelCount; ++c) {
        const AutoconfigFields &fields = request[static_cast<size_t>(c - 1)];
        auto &colors = fontColor[static_cast<size_t>(c - 1)];
        const auto color = [](bool equal) { return equal ? colorGreen : colorRed; };
        const auto compare = [&](int row, int field) {
            const auto applied = parseInteger(mirror.text(row, c));
            // A mirror value that is not a number counts as different and turns red.
            colors[static_cast<size_t>(row)] = color(applied && *applied == fields.number(field));
        };
        compare(RowChannelNumber, 1);
        compare(RowSensorId, 2);
        compare(RowPeriod, 3);
        // The unit is judged by the symbol the receiver shows, and the unit row takes the same
        // colour.
        colors[RowSymbol] = color(mirror.text(RowSymbol, c) == unitSymbol(fields.number(4)));
        colors[RowUnit] = colors[RowSymbol];
        compare(RowDecimalCode, 5);
        // Bounds the receiver does not have keep their colour.
        if (!mirror.text(RowLowerBound, c).isEmpty())
            compare(RowLowerBound, 6);
        if (!mirror.text(RowUpperBound, c).isEmpty())
            compare(RowUpperBound, 7);
    }
    // The visible table is reloaded last. Through forgetEdits, that clears the edit marks and
    // boxes but keeps the comparison's text colours.
    LoadConfigTable(path, Target::Conftable);
    repaint();
}

void Configurator::compareOnRequest() {
    // Yellow marks survive only when the comparison stops early; a completed comparison reloads
    // the table, and forgetEdits clears them.
    ResetCellColors(true);
    CompareWithDevice();
}

// --- Archive times and clock ---

void Configurator::editArchiveTimes(const ArchiveTimes &newTimes) {
    // Only stores the times and enables their save. Nothing is written until saveArchiveTimes
    // runs.
    times = newTimes;
    saveTimeEnabled = true;
}

void Configurator::saveArchiveTimes() {
    const QString path = recordedConfigLog();
    if (path.isEmpty()) {
        dialogs_.error(QStringLiteral("config.log не найден."));
        return;
    }
    const auto lines = readLines(path);
    if (!lines)
        return;
    QStringList text = decodedLines(*lines);
    if (text.size() < 6) {
        dialogs_.error(QStringLiteral("В файле %1 строк: %2, а время архива пишется в строки 4-6. "
                                      "Запись невозможна.")
                           .arg(path)
                           .arg(text.size()));
        return;
    }
    WriteArchiveTimes(text, times);
    writeLines(path, crLfBytes(text));
}

void Configurator::rewriteConfigLog() {
    const QString path = recordedConfigLog();
    if (path.isEmpty()) {
        dialogs_.error(QStringLiteral("config.log не найден."));
        return;
    }
    // Writes the file back from its decoded lines, with CR LF after every line.
    if (const auto lines = readLines(path))
        writeLines(path, crLfBytes(decodedLines(*lines)));
}

void Configurator::showClock() {
    // Converts now() to the day number the text helpers take, and puts the date and time,
    // separated by 13 spaces, into namedat's clock row.
    const double days = numberFromDateTime(now());
    namedat.setText(2, 1, shortDateText(days) + QString(13, u' ') + longTimeText(days));
    namedat.notifyReset();
}

void Configurator::repaint() {
    // The colour and box changes all concern conftable, so only it is asked to repaint.
    conftable.repaint();
}

}  // namespace dravik
