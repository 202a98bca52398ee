#pragma once

#include <QString>

namespace dravik {

// Caption of the main and chart windows and of every message box.
inline const QString applicationTitle = QStringLiteral("Dravik Viewer 1.3");

}  // namespace dravik
