#include "export/CsvWriter.h"

#include <limits>

#include "common/RuFormat.h"

namespace dravik {

namespace {

QString quoted(const QString &text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString escaped = text;
    escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace

QString csvField(const SpreadsheetCell &cell) {
    switch (cell.kind) {
        case SpreadsheetCell::Kind::Empty:
            return {};
        case SpreadsheetCell::Kind::Text:
            return quoted(cell.text);
        case SpreadsheetCell::Kind::Time:
            return shortDateText(cell.number) + QLatin1Char(' ') + longTimeText(cell.number);
        case SpreadsheetCell::Kind::Value:
            return generalNumberText(cell.number);
    }
    return {};
}

bool writeCsv(const GraphRegistry &graphs, const TextGrid &currentTable, QIODevice &out) {
    // One sheet as long as the longest graph: CSV has no row limit.
    const SpreadsheetModel model(graphs, currentTable, std::numeric_limits<int>::max());
    QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF");
    const auto writeRow = [&](int row) {
        QString line;
        for (int c = 0; c < model.columnCount(); ++c) {
            if (c > 0)
                line += QLatin1Char(';');
            line += csvField(model.cell(0, row, c));
        }
        bytes += line.toUtf8();
        bytes += "\r\n";
        // Written in pieces, so a million rows never sit in memory at once.
        if (bytes.size() < (1 << 20))
            return true;
        const bool written = out.write(bytes) == bytes.size();
        bytes.clear();
        return written;
    };
    // The two header rows; the spreadsheet's empty third row is left out.
    if (!writeRow(0) || !writeRow(1))
        return false;
    for (int row = SpreadsheetModel::headerRows; row < model.rowCount(0); ++row)
        if (!writeRow(row))
            return false;
    return out.write(bytes) == bytes.size();
}

}  // namespace dravik
