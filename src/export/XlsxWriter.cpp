#include "export/XlsxWriter.h"

#include <xlsxwriter.h>

#include <errno.h>
#include <locale.h>
#include <QFile>
#include <algorithm>
#include <new>

#include "common/FileAccess.h"
#include "common/SafeWrite.h"

namespace dravik {

namespace {

constexpr double columnWidth = 18;
// The longest text a cell holds, in UTF-16 code units.
constexpr int cellTextLimit = 32767;
// A packed file past 4 GB needs the zip64 extensions. A cell takes 6 to 15 bytes packed, so
// only workbooks of this many cells come near that; smaller ones stay plain zip files.
constexpr qint64 zip64CellCount = 200'000'000;
// Packing the sheets into the file after the last row takes about one and a half times
// as long as writing the rows: the rows are the first two fifths of the work.
constexpr double rowsShare = 0.4;

// libxlsxwriter prints numbers with the C library's printf, which writes the decimal
// separator of the locale in force. The Qt application sets the user's locale (a comma
// in Russian), which would spoil every number, width and margin of the file, so the
// workbook is written in the "C" locale, for this thread only.
class ClassicLocale final {
public:
    ClassicLocale() : classic_(newlocale(LC_ALL_MASK, "C", locale_t(nullptr))) {
        if (classic_)
            previous_ = uselocale(classic_);
    }
    ~ClassicLocale() {
        if (!classic_)
            return;
        uselocale(previous_);
        freelocale(classic_);
    }
    ClassicLocale(const ClassicLocale &) = delete;
    ClassicLocale &operator=(const ClassicLocale &) = delete;

private:
    locale_t classic_;
    locale_t previous_ = locale_t(nullptr);
};

QByteArray cellText(const QString &text) {
    if (text.size() <= cellTextLimit)
        return text.toUtf8();
    // Cut without splitting a character made of two code units.
    qsizetype length = cellTextLimit;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length).toUtf8();
}

class Writer final {
public:
    Writer(const SpreadsheetModel &model, const XlsxProgress &progress)
        : model_(model),
          progress_(progress),
          total_(model.totalRowCount()),
          step_(std::max<qint64>(1, total_ / 200)) {}

    lxw_error write(lxw_workbook *workbook);

private:
    lxw_error writeSheet(lxw_workbook *workbook, int sheet);
    lxw_error writeCell(lxw_worksheet *worksheet, int sheet, int row, int column);
    void rowWritten() {
        ++written_;
        if (progress_ && written_ >= nextReport_) {
            progress_(rowsShare * double(written_) / double(total_));
            nextReport_ = written_ + step_;
        }
    }

    const SpreadsheetModel &model_;
    const XlsxProgress &progress_;
    lxw_format *timeFormat_ = nullptr;
    lxw_format *valueFormat_ = nullptr;
    const qint64 total_;
    const qint64 step_;
    qint64 written_ = 0;
    qint64 nextReport_ = 0;
};

lxw_error Writer::write(lxw_workbook *workbook) {
    timeFormat_ = workbook_add_format(workbook);
    valueFormat_ = workbook_add_format(workbook);
    if (!timeFormat_ || !valueFormat_)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    format_set_num_format(timeFormat_, "dd.mm.yy hh:mm:ss");
    format_set_num_format(valueFormat_, "0.00");
    for (int sheet = 0; sheet < model_.sheetCount(); ++sheet) {
        if (const lxw_error error = writeSheet(workbook, sheet))
            return error;
    }
    return LXW_NO_ERROR;
}

lxw_error Writer::writeSheet(lxw_workbook *workbook, int sheet) {
    const QByteArray name = QStringLiteral("Лист%1").arg(sheet + 1).toUtf8();
    lxw_worksheet *worksheet = workbook_add_worksheet(workbook, name.constData());
    if (!worksheet)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (int column = 0; column < model_.columnCount(); ++column) {
        lxw_format *format = column % 2 == 0 ? timeFormat_ : valueFormat_;
        const auto col = static_cast<lxw_col_t>(column);
        if (const lxw_error error = worksheet_set_column(worksheet, col, col, columnWidth, format))
            return error;
    }
    // In constant-memory mode a row goes to disk when the next one starts, so the cells
    // are written row by row, left to right.
    const int rows = model_.rowCount(sheet);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < model_.columnCount(); ++column) {
            if (const lxw_error error = writeCell(worksheet, sheet, row, column))
                return error;
        }
        rowWritten();
    }
    return LXW_NO_ERROR;
}

lxw_error Writer::writeCell(lxw_worksheet *worksheet, int sheet, int row, int column) {
    const SpreadsheetCell cell = model_.cell(sheet, row, column);
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(column);
    switch (cell.kind) {
        case SpreadsheetCell::Kind::Empty:
            return LXW_NO_ERROR;
        case SpreadsheetCell::Kind::Text:
            if (cell.text.isEmpty())
                return LXW_NO_ERROR;
            return worksheet_write_string(worksheet, r, c, cellText(cell.text).constData(),
                                          nullptr);
        case SpreadsheetCell::Kind::Time:
            return worksheet_write_number(worksheet, r, c, cell.number, timeFormat_);
        case SpreadsheetCell::Kind::Value:
            return worksheet_write_number(worksheet, r, c, cell.number, valueFormat_);
    }
    return LXW_NO_ERROR;
}

quint64 littleEndian(const QByteArray &bytes, qsizetype at, int size) {
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}

// Whether the file ends as a complete zip package: its central directory runs up to the
// end record. A library that missed a failed write would leave a file cut short, which
// fails this.
bool endsAsWholeZip(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    constexpr int endRecord = 22, locator = 20, zip64Record = 56;
    if (size < endRecord || !file.seek(size - endRecord))
        return false;
    const QByteArray end = file.read(endRecord);
    if (end.size() != endRecord || !end.startsWith("PK\x05\x06"))
        return false;
    quint64 directorySize = littleEndian(end, 12, 4);
    quint64 directoryOffset = littleEndian(end, 16, 4);
    quint64 directoryEnd = size - endRecord;
    if (directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        if (size < endRecord + locator || !file.seek(size - endRecord - locator))
            return false;
        const QByteArray found = file.read(locator);
        if (found.size() != locator || !found.startsWith("PK\x06\x07"))
            return false;
        directoryEnd = littleEndian(found, 8, 8);
        if (directoryEnd > quint64(size) || !file.seek(qint64(directoryEnd)))
            return false;
        const QByteArray record = file.read(zip64Record);
        if (record.size() != zip64Record || !record.startsWith("PK\x06\x06"))
            return false;
        directorySize = littleEndian(record, 40, 8);
        directoryOffset = littleEndian(record, 48, 8);
    }
    return directoryOffset <= directoryEnd && directoryEnd - directoryOffset == directorySize;
}

}  // namespace

std::optional<QString> writeXlsx(const SpreadsheetModel &model, const QString &path,
                                 const XlsxProgress &progress) {
    const ClassicLocale classic;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const qint64 cells = model.totalRowCount() * model.columnCount();
    options.use_zip64 = cells >= zip64CellCount ? LXW_TRUE : LXW_FALSE;

    const QByteArray file = nativeFromPath(path);
    lxw_workbook *workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        return QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    // The document's author names this program. (The library writes its "Application"
    // property itself, as "Microsoft Excel", and offers no way to change it.)
    lxw_doc_properties properties{};
    char author[] = "Dravik Viewer";
    properties.author = author;
    lxw_error written = workbook_set_properties(workbook, &properties);
    try {
        if (written == LXW_NO_ERROR)
            written = Writer(model, progress).write(workbook);
    } catch (const std::bad_alloc &) {
        // The workbook is still closed below, which frees it and its temporary files.
        written = LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    // Closing packs the sheets into the file; it frees the workbook whatever happened.
    errno = 0;
    const lxw_error closed = workbook_close(workbook);
    const int systemError = errno;
    const lxw_error error = written != LXW_NO_ERROR ? written : closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(path);
        // A failed file operation says only "ZIP_ERRNO": the system's reason says more.
        const bool fileError = error == LXW_ERROR_CREATING_XLSX_FILE ||
                               error == LXW_ERROR_ZIP_FILE_OPERATION ||
                               error == LXW_ERROR_ZIP_FILE_ADD || error == LXW_ERROR_ZIP_CLOSE ||
                               error == LXW_ERROR_CREATING_TMPFILE;
        if (fileError && systemError != 0)
            return systemErrorText(systemError);
        return QString::fromUtf8(lxw_strerror(error));
    }
    if (!endsAsWholeZip(path)) {
        QFile::remove(path);
        return QStringLiteral("the workbook was not written whole");
    }
    if (progress)
        progress(1.0);
    return std::nullopt;
}

}  // namespace dravik
