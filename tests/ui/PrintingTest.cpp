// "Печать" through the real windows: the chart picture at the size of a 1240 x 750
// window, the chart window closed, the picture left on the clipboard, and the page
// painted with the picture, the heading and the table where the template puts them.

#include "app/ui/Printing.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "app/Workspace.h"
#include "app/ui/Windows.h"
#include "chart/AxisRanges.h"
#include "chart/CurrentValues.h"
#include "chart/RelativeUnits.h"
#include "chart/ui/ChartView.h"
#include "chart/ui/GraphicForm.h"
#include "common/ScriptedDialogs.h"
#include "report/ReportPage.h"
#include "report/ui/ReportPainter.h"
#include "support/GraphMaker.h"

namespace dravik {
namespace {

class PrintingTest : public testing::Test {
protected:
    PrintingTest() {
        test::addLoggerGraph(workspace, 1, 1, "Склад", test::minutes(41085.4, 300, 20, 0.01));
        test::addLoggerGraph(workspace, 1, 1, "Цех", test::minutes(41085.4, 300, 25, -0.01));
        RebuildRelativeUnits(workspace.graphs, workspace.chart, workspace.progress);
        FillCurrentTable(workspace.graphs, workspace.ttemp, workspace.chartWindow);
        FitAll(workspace.chart, workspace.chartWindow);
    }

    static bool isWhite(QRgb pixel) {
        return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
    }
    // Whether the page has anything but white inside `rect` (report units mapped at 96 dpi).
    static bool inked(const QImage &page, const QRectF &rect) {
        const QRect r = rect.translated(reportUnits(10), reportUnits(10)).toRect();
        for (int y = std::max(0, r.top()); y <= std::min(page.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(page.width() - 1, r.right()); ++x)
                if (!isWhite(page.pixel(x, y)))
                    return true;
        return false;
    }

    ScriptedDialogs dialogs;
    Workspace workspace{dialogs};
    Windows windows = createWindows(workspace);
    TGForm &chart = *windows.GForm;
};

TEST_F(PrintingTest, TheChartIsDrawnAsInA1240By750WindowAndTheWindowCloses) {
    chart.setWindowState(Qt::WindowNoState);
    chart.resize(1000, 650);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const QImage picture = chartPictureForPrint(chart);
    EXPECT_FALSE(chart.isVisible());
    EXPECT_EQ(chart.size(), QSize(1000, 650));  // its own size back
    // The window's panels take their fixed widths; the chart has the rest.
    EXPECT_EQ(picture.height(), 750 - 4);
    EXPECT_GT(picture.width(), 700);
    EXPECT_LT(picture.width(), 800);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), picture.size());
}

TEST_F(PrintingTest, ThePageHoldsThePictureTheHeadingAndTheTable) {
    const QImage picture = chartPictureForPrint(chart);
    const std::vector<ReportCell> cells = reportCells(workspace.graphs, workspace.ttemp);
    const QImage page = reportPageImage(picture, cells);
    ASSERT_EQ(page.size(), QSize(1123, 794));  // A4 landscape at 96 dots per inch

    // The picture starts at the paper's left edge.
    EXPECT_TRUE(inked(page, QRectF(-37.7953, 0, 30, picture.height())));
    EXPECT_TRUE(inked(page, ReportTemplate::heading));
    // The colour squares in the graphs' colours, the names in their cells.
    for (const ReportCell &cell : cells) {
        const QPoint centre =
            cell.rect.translated(reportUnits(10), reportUnits(10)).center().toPoint();
        if (cell.column == 0) {
            const QColor expected(*cell.fill & 0xFF, (*cell.fill >> 8) & 0xFF,
                                  (*cell.fill >> 16) & 0xFF);
            EXPECT_EQ(QColor(page.pixel(centre)), expected) << cell.row;
        } else if (!cell.text.isEmpty()) {
            EXPECT_TRUE(inked(page, cell.rect.adjusted(3, 3, -3, -3))) << cell.row << cell.column;
        }
    }
    // Nothing right of the table's last column.
    EXPECT_FALSE(inked(page, QRectF(1045, 200, 30, 300)));
}

TEST_F(PrintingTest, ThePageIsWrittenAsPdfThroughASafeWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    const QImage picture = chartPictureForPrint(chart);
    ASSERT_EQ(writeReportPdf(path, picture, workspace), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // The chart's picture is kept without loss: no JPEG in the file.
    EXPECT_TRUE(pdf.contains("/Subtype /Image"));
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
    EXPECT_TRUE(writeReportPdf(dir.filePath("no/folder/page.pdf"), picture, workspace).has_value());
}

}  // namespace
}  // namespace dravik
