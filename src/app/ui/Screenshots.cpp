/*
 * Puts the windows into the states the demonstration pictures need and saves each one as a PNG in
 * one folder, returning the paths in the order they were taken. takeScreenshots shows the windows,
 * then after each change of state calls settle, which runs the event loop so that queued layouts
 * and replots finish before a grab. The printed page is drawn by the report painter, as the print
 * preview draws it, instead of being grabbed from a window. A folder that cannot be made, or any
 * save that fails, throws std::runtime_error, so no partial list is returned.
 */
#include "app/ui/Screenshots.h"

#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <stdexcept>

#include "app/Workspace.h"
#include "app/ui/Printing.h"
#include "app/ui/Windows.h"
#include "chart/ui/CursorWindow.h"
#include "chart/ui/GraphicForm.h"
#include "chart/ui/StatisticsWindow.h"
#include "configurator/ui/RadioForm.h"
#include "mainwin/ui/MainForm.h"
#include "report/ReportPage.h"
#include "report/ui/ReportPainter.h"

namespace dravik {

namespace {

// Lets queued layouts and replots run.
void settle(int milliseconds) {
    // A local loop that a single-shot timer quits, so events posted in the meantime are processed
    // before the caller goes on.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QString save(QWidget *window, const QDir &dir, const QString &name) {
    const QString path = dir.absoluteFilePath(name + QStringLiteral(".png"));
    // grab paints the widget as it looks now; a failed write stops the whole run with the path in
    // the message.
    if (!window->grab().save(path, "PNG"))
        throw std::runtime_error("Cannot save " + path.toStdString());
    return path;
}

}  // namespace

QStringList takeScreenshots(Workspace &workspace, Windows &windows, const QString &dir) {
    QDir folder(dir);
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create the folder " + dir.toStdString());

    windows.MainForm->show();
    windows.GForm->setWindowState(Qt::WindowNoState);
    windows.GForm->resize(1280, 800);
    windows.GForm->show();
    windows.RFForm->show();
    windows.GForm->statisticsWindow->show();
    settle(700);  // the chart window's 500 ms table timer fills the measurement table

    QStringList paths;
    QTabWidget *tabs = windows.MainForm->PageControl;
    tabs->setCurrentIndex(0);
    // Each tab switch is followed by a settle, so the newly current page is laid out and painted
    // before it is grabbed.
    settle(50);
    paths << save(windows.MainForm.get(), folder, QStringLiteral("main-general"));
    tabs->setCurrentIndex(1);
    settle(50);
    paths << save(windows.MainForm.get(), folder, QStringLiteral("main-table"));
    tabs->setCurrentIndex(0);
    paths << save(windows.GForm.get(), folder, QStringLiteral("chart"));
    paths << save(windows.RFForm.get(), folder, QStringLiteral("configurator"));
    paths << save(windows.GForm->statisticsWindow, folder, QStringLiteral("statistics"));
    // The printed page, as the print preview shows it.
    const QImage page = reportPageImage(chartPictureForPrint(*windows.GForm),
                                        reportCells(workspace.graphs, workspace.ttemp));
    const QString pagePath = folder.absoluteFilePath(QStringLiteral("print-page.png"));
    if (!page.save(pagePath, "PNG"))
        throw std::runtime_error("Cannot save " + pagePath.toStdString());
    paths << pagePath;

    // The measuring cursors, switched on where they start, with their table.
    windows.GForm->statisticsWindow->hide();
    windows.GForm->CursorsClick();
    settle(50);
    paths << save(windows.GForm.get(), folder, QStringLiteral("chart-cursors"));
    paths << save(windows.GForm->cursorWindow, folder, QStringLiteral("cursors"));
    windows.GForm->CursorsClick();
    return paths;
}

}  // namespace dravik
