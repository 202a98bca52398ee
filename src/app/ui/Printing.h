#pragma once

// "Печать": the chart drawn as it looks in a 1240 x 750 chart window, and the page with
// it and the table of graphs shown in a print preview, which prints it or saves it as
// PDF.

#include <QImage>
#include <QString>
#include <optional>

class QWidget;

namespace dravik {

struct Workspace;
class TGForm;

// Closes the chart window (it stays closed), draws its chart at the size the chart takes
// in a 1240 x 750 window and leaves the picture on the clipboard.
QImage chartPictureForPrint(TGForm &chartWindow);

// The whole of "Печать": the picture, then the preview.
void printReport(Workspace &workspace, TGForm &chartWindow, QWidget *parent);

// Writes the page to a PDF file through a safe write; the reason when it failed.
std::optional<QString> writeReportPdf(const QString &path, const QImage &chart,
                                      const Workspace &workspace);

}  // namespace dravik
