#pragma once

// Whole-file writes that never leave a half-written file behind: the bytes go to a
// temporary file beside the target, which replaces the target only once everything
// was written. A failed or interrupted write leaves the old file as it was.

#include <QByteArray>
#include <QString>
#include <optional>

namespace dravik {

// Writes `bytes` as the whole content of the file at `path`. Returns nothing on
// success, else the reason (the platform's text), to be shown in an error box.
std::optional<QString> writeFileSafely(const QString &path, const QByteArray &bytes);

}  // namespace dravik
