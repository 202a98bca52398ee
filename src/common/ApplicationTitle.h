#pragma once

#include <QString>

#include "common/Version.h"

namespace dravik {

// Caption of the main and chart windows and of every message box.
inline const QString applicationTitle = QStringLiteral("Dravik Viewer " DRAVIK_VERSION);

}  // namespace dravik
