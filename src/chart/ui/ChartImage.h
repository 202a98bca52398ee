#pragma once

// The chart as a picture: for the clipboard, or as the bytes of a PNG, SVG or PDF file
// (the file's extension chooses). SVG and PDF keep the curves as lines, so they scale.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace dravik {

class ChartView;

enum class ImageKind { Png, Svg, Pdf };

// By the path's extension, in any letter case; nothing for any other extension.
std::optional<ImageKind> imageKindOf(const QString &path);
// The filter of the save dialog: the three kinds.
QString chartImageFilter();

QImage chartImage(ChartView &view);
QByteArray chartImageBytes(ChartView &view, ImageKind kind);
// Writes the picture into `path` in the kind its extension names, safely. Returns the
// message to show when it was not saved.
std::optional<QString> saveChartImage(ChartView &view, const QString &path);

}  // namespace dravik
