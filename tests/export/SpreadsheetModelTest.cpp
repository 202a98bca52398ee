#include "export/SpreadsheetModel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>

#include "app/RadioArchive.h"
#include "common/ScriptedDialogs.h"
#include "radio/RadioImport.h"
#include "support/GraphMaker.h"
#include "support/RadioArchiveBuilder.h"

namespace dravik::test {
namespace {

QString exactText(double number) {
    return QString::number(number, 'g', 17);
}

// A cell as one text: "" empty, "'text" a text, "T:time" a time, "V:number" a value.
QString cellText(const SpreadsheetCell &cell,
                 const std::function<QString(double)> &timeText = exactText) {
    switch (cell.kind) {
        case SpreadsheetCell::Kind::Empty:
            return {};
        case SpreadsheetCell::Kind::Text:
            return QLatin1Char('\'') + cell.text;
        case SpreadsheetCell::Kind::Time:
            return QStringLiteral("T:") + timeText(cell.number);
        case SpreadsheetCell::Kind::Value:
            return QStringLiteral("V:") + exactText(cell.number);
    }
    return {};
}

// Every written row of a sheet, its cells joined by "|".
QStringList sheetRows(const SpreadsheetModel &model, int sheet,
                      const std::function<QString(double)> &timeText = exactText) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(sheet); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells.append(cellText(model.cell(sheet, r, c), timeText));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// Times as minutes after `origin`, to the nearest thousandth.
std::function<QString(double)> minutesAfter(double origin) {
    return [origin](double time) {
        return QString::number(std::round((time - origin) * 1440 * 1000) / 1000);
    };
}

// The current-value table with the name, parameter and unit columns of graphs 0, 1, ...
struct CurrentTable {
    explicit CurrentTable(const QList<QStringList> &rows) {
        for (int p = 0; p < rows.size(); ++p) {
            grid.setText(p + 1, 1, rows[p][0]);
            grid.setText(p + 1, 2, rows[p][1]);
            grid.setText(p + 1, 4, rows[p][2]);
        }
    }
    TextGrid grid{17, 6};
};

TEST(SpreadsheetModel, GivesEachGraphATimeAndAValueColumnUnderThreeHeaderRows) {
    GraphRegistry graphs;
    addLoggerGraph(graphs, 0, 1, "A", {{41085.5, 20.25}, {41085.75, -3}, {41086, 21}});
    addLoggerGraph(graphs, 1, 1, "B", {{41090, 4.5}});
    addLoggerGraph(graphs, 1, 1, "C");
    // The names, parameters and units are the table's, not the graphs'.
    const CurrentTable table(
        {{"Склад-1", "Температура", " °C"}, {"Холод", "Влажность", "  %"}, {"Пусто", "", ""}});
    const SpreadsheetModel model(graphs, table.grid);

    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.longestSeries(), 3);
    EXPECT_EQ(model.sheetCount(), 1);
    EXPECT_EQ(sheetRows(model, 0),
              (QStringList{
                  "'Время измерения|'Склад-1|'Время измерения|'Холод|'Время измерения|'Пусто",
                  "|'Температура,  °C||'Влажность,   %||', ",
                  "|||||",
                  "T:41085.5|V:20.25|T:41090|V:4.5||",
                  "T:41085.75|V:-3||||",
                  "T:41086|V:21||||",
              }));
    // Outside the sheet: empty.
    EXPECT_EQ(cellText(model.cell(0, 6, 0)), "");
    EXPECT_EQ(cellText(model.cell(0, 3, 6)), "");
    EXPECT_EQ(cellText(model.cell(1, 3, 0)), "");
}

TEST(SpreadsheetModel, KeepsThePointsInTimeOrderAndLeavesNumbersASpreadsheetCannotHoldEmpty) {
    GraphRegistry graphs;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Added out of order: the full data puts them in order, NaN times last.
    addLoggerGraph(graphs, 1, 1, "A",
                   {{41086, nan}, {nan, 1}, {41085, 2}, {41087, -inf}, {-1.5, 1e300}});
    const CurrentTable table({{"A", "Температура", "°C"}});
    const SpreadsheetModel model(graphs, table.grid);
    EXPECT_EQ(sheetRows(model, 0).mid(SpreadsheetModel::headerRows),
              (QStringList{"T:-1.5|V:1.0000000000000001e+300", "T:41085|V:2", "T:41086|",
                           "T:41087|", "|V:1"}));
}

TEST(SpreadsheetModel, ContinuesLongGraphsOnFurtherSheetsUnderTheSameHeader) {
    GraphRegistry graphs;
    addLoggerGraph(graphs, 1, 1, "A", minutes(41085, 5, 10));
    addLoggerGraph(graphs, 1, 1, "B", minutes(41090, 2, 20));
    // Sheets of five rows: the header and two points.
    const CurrentTable table({{"A", "P", "u"}, {"B", "Q", "v"}});
    const SpreadsheetModel model(graphs, table.grid, 5);
    ASSERT_EQ(model.sheetCount(), 3);
    const QStringList header = {"'Время измерения|'A|'Время измерения|'B", "|'P, u||'Q, v", "|||"};
    const auto rows = [&](int sheet) { return sheetRows(model, sheet, minutesAfter(41085)); };
    // B starts 5 days (7200 minutes) after A.
    EXPECT_EQ(rows(0), header + (QStringList{"T:0|V:10|T:7200|V:20", "T:1|V:11|T:7201|V:21"}));
    EXPECT_EQ(rows(1), header + (QStringList{"T:2|V:12||", "T:3|V:13||"}));
    EXPECT_EQ(rows(2), header + QStringList{"T:4|V:14||"});
    EXPECT_EQ(model.totalRowCount(), 3 * 3 + 5);
}

TEST(SpreadsheetModel, NeedsAnotherSheetOnlyWhenTheLongestGraphPassesTheLastRow) {
    struct Case {
        int points;
        int rowsPerSheet;
        int sheets;
        int lastSheetRows;
    };
    const int limit = SpreadsheetModel::sheetRowLimit;
    const Case cases[] = {
        {0, 5, 1, 3},                  // headers only
        {2, 5, 1, 5},                  // exactly full
        {3, 5, 2, 4},                  // one point over
        {4, 5, 2, 5},                  // two sheets exactly full
        {limit - 3, limit, 1, limit},  // a real sheet, full to its last row
        {limit - 2, limit, 2, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, sheets of " << c.rowsPerSheet);
        GraphRegistry graphs;
        graphs.append(makeFilledGraph(1, "A", c.points, 41085, 1e-5, [](int i) { return i; }));
        const TextGrid table(17, 6);
        const SpreadsheetModel model(graphs, table, c.rowsPerSheet);
        ASSERT_EQ(model.sheetCount(), c.sheets);
        EXPECT_EQ(model.rowCount(c.sheets - 1), c.lastSheetRows);
        for (int s = 0; s + 1 < c.sheets; ++s)
            EXPECT_EQ(model.rowCount(s), c.rowsPerSheet);
        // The last point is on the last row of the last sheet, once.
        if (c.points > 1) {
            const SpreadsheetCell last = model.cell(c.sheets - 1, c.lastSheetRows - 1, 1);
            EXPECT_EQ(last.kind, SpreadsheetCell::Kind::Value);
            EXPECT_EQ(last.number, c.points - 1);
        }
        EXPECT_EQ(model.cell(c.sheets - 1, c.lastSheetRows, 1).kind, SpreadsheetCell::Kind::Empty);
    }
}

// A radio archive whose channel 1 changes from "I" to "H" at 9:03: the graph's full data
// keeps its readings before the change, the rest is kept in its segments only. Channel 2
// pauses between 9:02 and 9:10 and gets pause markers on both sides of the gap.
TEST(SpreadsheetModel, ExportsARadioGraphsFullDataOnlyPauseMarkersIncluded) {
    QTemporaryDir dir;
    std::vector<RadioChannel> changed = radioChannels({"I", "T"});
    changed[0].symbol = "H";
    RadioArchiveBuilder archive;
    archive.block(radioChannels({"I", "T"}))
        .measurement("9:00:00", {"4", "20"})
        .measurement("9:01:00", {"5", "21"})
        .measurement("9:02:00", {"6", "22"})
        .block(changed)
        .measurement("9:10:00", {"50", "23"})
        .measurement("9:11:00", {"51", "24"});
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    ASSERT_TRUE(importRadioArchiveFile(workspace, archive.writeTo(dir, "arhiv.txt")));
    ASSERT_EQ(workspace.graphs.count(), 2);
    ASSERT_GT(workspace.graphs.at(0).segmentCount, 0);

    const SpreadsheetModel model(workspace.graphs, workspace.ttemp);
    // Times as minutes after 9:00 of 25.06.2012.
    const QStringList rows = sheetRows(model, 0, minutesAfter(at(2012, 6, 25, 9)));
    EXPECT_EQ(rows[0], "'Время измерения|'1/1021|'Время измерения|'2/1022");
    EXPECT_EQ(rows[1], "|'I, u1||'T, u2");
    const QString marker = exactText(pauseMarkerValue);
    EXPECT_EQ(
        rows.mid(SpreadsheetModel::headerRows),
        (QStringList{"T:0|V:4|T:0|V:20", "T:1|V:5|T:1|V:21", "T:2|V:6|T:2|V:22",
                     "||T:3|V:" + marker, "||T:9|V:" + marker, "||T:10|V:23", "||T:11|V:24"}));
}

}  // namespace
}  // namespace dravik::test
