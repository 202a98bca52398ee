#pragma once

// Pictures of the windows for the demonstration without a display: the main window
// with each of its tabs, the chart window and the configurator, saved as PNG files.

#include <QString>
#include <QStringList>

namespace dravik {

struct Workspace;

struct Windows;

// Shows the windows (the chart window at 1280 x 800 rather than maximised), lets them
// settle and saves the pictures into `dir`, which is created when missing. Returns the
// paths written; throws std::runtime_error when a picture cannot be saved.
QStringList takeScreenshots(Workspace &workspace, Windows &windows, const QString &dir);

}  // namespace dravik
