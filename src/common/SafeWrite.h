#pragma once

// Whole-file writes that never leave a half-written file behind: the bytes go to a
// temporary file beside the target, which replaces the target only once everything
// was written. A failed or interrupted write leaves the old file as it was.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace dravik {

// Writes the whole file at `path` through `write`, which writes to the device it is given
// and returns false when it could not (the device's error then says why). Returns
// nothing on success, else the reason (the platform's text), to be shown in an error box.
std::optional<QString> writeFileSafely(const QString &path,
                                       const std::function<bool(QIODevice &)> &write);

// Writes `bytes` as the whole content of the file at `path`.
std::optional<QString> writeFileSafely(const QString &path, const QByteArray &bytes);

// Copies the file at `source` to `target` in pieces, so a large file costs no memory.
std::optional<QString> copyFileSafely(const QString &source, const QString &target);

}  // namespace dravik
