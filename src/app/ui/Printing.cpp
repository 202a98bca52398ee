#include "app/ui/Printing.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "app/Workspace.h"
#include "chart/ui/ChartView.h"
#include "chart/ui/GraphicForm.h"
#include "common/FileAccess.h"
#include "common/SafeWrite.h"
#include "report/ReportPage.h"
#include "report/ui/ReportPainter.h"

namespace dravik {

namespace {

const QString pdfFilter = QStringLiteral("PDF|*.pdf");

QPageLayout a4Landscape() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
}

// Paints the page on a printer or PDF writer whose page is the whole sheet. False when
// the painter could not start or finish (the PDF writer then has not written the file).
bool paintOn(QPaintDevice &device, const QImage &chart, const Workspace &workspace) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paintReportPage(painter, QRectF(0, 0, device.width(), device.height()), chart,
                    reportCells(workspace.graphs, workspace.ttemp));
    return painter.end();
}

}  // namespace

QImage chartPictureForPrint(TGForm &chartWindow) {
    chartWindow.setWindowState(Qt::WindowNoState);
    if (chartWindow.isVisible())
        chartWindow.close();
    // A closed window lays itself out only when shown again: lay it out by hand, so the
    // chart takes the place it has in a window of that size.
    const QSize before = chartWindow.size();
    const auto layOut = [&chartWindow](QSize size) {
        chartWindow.resize(size);
        chartWindow.layout()->setGeometry(QRect(QPoint(0, 0), size));
    };
    layOut(QSize(ReportTemplate::chartWidth, ReportTemplate::chartHeight));
    const QSize chartSize = chartWindow.Fullchart->size();
    // A chart never shown has not taken over its curves and axes yet.
    chartWindow.Fullchart->refreshNow();
    const QImage picture =
        chartWindow.Fullchart->toPixmap(chartSize.width(), chartSize.height()).toImage();
    layOut(before);
    QGuiApplication::clipboard()->setImage(picture);
    return picture;
}

std::optional<QString> writeReportPdf(const QString &path, const QImage &chart,
                                      const Workspace &workspace) {
    return writeFileSafely(path, [&](QIODevice &file) {
        QPdfWriter writer(&file);
        writer.setPageLayout(a4Landscape());
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("Dravik Viewer"));
        return paintOn(writer, chart, workspace);
    });
}

void printReport(Workspace &workspace, TGForm &chartWindow, QWidget *parent) {
    const QImage chart = chartPictureForPrint(chartWindow);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(a4Landscape());
    printer.setFullPage(true);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Печать"));
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&chart, &workspace](QPrinter *target) { paintOn(*target, chart, workspace); });
    // Saving as PDF, beside printing.
    if (auto *tools = preview.findChild<QToolBar *>()) {
        QAction *savePdf = tools->addAction(QStringLiteral("Сохранить в PDF..."));
        QObject::connect(savePdf, &QAction::triggered, &preview, [&workspace, &chart] {
            const std::optional<QString> path = workspace.dialogs.saveFile(pdfFilter);
            if (!path)
                return;
            const QString target = pathWithExtension(*path, QStringLiteral(".pdf"));
            if (const auto failure = writeReportPdf(target, chart, workspace))
                workspace.dialogs.error(
                    QStringLiteral("Cannot save file \"%1\". %2").arg(target, *failure));
        });
    }
    preview.exec();
}

}  // namespace dravik
