#pragma once

// Paints the printed page on any device: the preview, a printer or a PDF file all go
// through this one function, so the three agree.

#include <QImage>
#include <QRectF>
#include <vector>

#include "report/ReportPage.h"

class QPainter;

namespace dravik {

// `paper` is the whole sheet in the device's pixels; report units are converted with
// the sheet's width, fonts are given in points.
void paintReportPage(QPainter &painter, const QRectF &paper, const QImage &chart,
                     const std::vector<ReportCell> &cells);

// The page alone as a picture at `dotsPerInch` (for tests and the command line).
QImage reportPageImage(const QImage &chart, const std::vector<ReportCell> &cells,
                       int dotsPerInch = 96);

}  // namespace dravik
