// The CSV text byte by byte for a small fixture: the byte-order mark, the two header
// rows, ";" between cells, times and decimal commas the Russian way, a shorter graph's
// empty cells, and quoting.

#include <gtest/gtest.h>

#include <QBuffer>

#include "data/Graphclass.h"
#include "export/CsvWriter.h"
#include "support/GraphMaker.h"

namespace dravik::test {
namespace {

TEST(CsvWriter, WritesTheSpreadsheetLayoutAsText) {
    GraphRegistry graphs;
    // Times 25.06.2012 9:30:00 and a minute later; then a graph of one point.
    const double start = 41085.0 + 9.5 / 24;
    graphs.append(makeFilledGraph(1, QStringLiteral("A"), 2, start, 1.0 / 1440,
                                  [](int i) { return i == 0 ? -20.5 : 1e-7; }));
    graphs.append(makeFilledGraph(1, QStringLiteral("B"), 1, start, 1.0, [](int) { return 3.0; }));
    TextGrid currentTable(3, 6);
    currentTable.setText(1, 1, QStringLiteral("Склад;1"));
    currentTable.setText(1, 2, QStringLiteral("Температура"));
    currentTable.setText(1, 4, QStringLiteral("°C"));
    currentTable.setText(2, 1, QStringLiteral("Насос \"2\""));
    currentTable.setText(2, 2, QStringLiteral("Ток"));
    currentTable.setText(2, 4, QStringLiteral("мА"));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeCsv(graphs, currentTable, buffer));
    const QByteArray expected =
        "\xEF\xBB\xBF" + QStringLiteral(
                             "Время измерения;\"Склад;1\";Время измерения;\"Насос \"\"2\"\"\"\r\n"
                             ";Температура, °C;;Ток, мА\r\n"
                             "25.06.2012 9:30:00;-20,5;25.06.2012 9:30:00;3\r\n"
                             "25.06.2012 9:31:00;1E-7;;\r\n")
                             .toUtf8();
    EXPECT_EQ(bytes, expected) << bytes.toStdString();
}

TEST(CsvWriter, NoGraphsGiveTheMarkAndTwoEmptyRows) {
    GraphRegistry graphs;
    TextGrid currentTable(1, 6);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeCsv(graphs, currentTable, buffer));
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF\r\n\r\n"));
}

}  // namespace
}  // namespace dravik::test
