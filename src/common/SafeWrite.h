#pragma once

// Whole-file writes that never leave a half-written file behind. The bytes go to a
// temporary file in the target's folder (an unnamed one where the system offers it, so
// a writer killed halfway leaves nothing behind). Every write is checked; the file is
// synced to disk, and only then does it replace the target in one rename. Any failure
// removes the temporary file and leaves the old file byte for byte.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace dravik {

// Writes the whole file at `path` through `write`, which writes to the device it is given
// and returns false when it could not. A write the device refused is remembered even when
// `write` ignores it (a library that does not check), and fails the whole file. Returns
// nothing on success, else the system's reason ("No space left on device"), to be shown
// with the file's name. A target that exists but is not a regular file (a folder, a pipe,
// a device) is refused: replacing it would be a surprise, writing into it unsafe.
std::optional<QString> writeFileSafely(const QString &path,
                                       const std::function<bool(QIODevice &)> &write);

// Writes `bytes` as the whole content of the file at `path`.
std::optional<QString> writeFileSafely(const QString &path, const QByteArray &bytes);

// Copies the file at `source` to `target` in pieces, so a large file costs no memory.
std::optional<QString> copyFileSafely(const QString &source, const QString &target);

// The text of a system error number, as the system gives it.
QString systemErrorText(int error);

// A scratch file for a library that writes by file name: unnamed where the system offers
// it (a process killed while it works leaves nothing behind), otherwise removed from its
// folder as soon as it is open. `name()` is a path the library can open while this lives.
class ScratchFile final {
public:
    // Makes the file in `folder`; `error()` says why when that failed.
    explicit ScratchFile(const QString &folder);
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString &error() const { return error_; }
    QString name() const;

    // Copies what was written to the file into `target` through writeFileSafely.
    std::optional<QString> copyTo(const QString &target) const;

private:
    int fd_ = -1;
    QString error_;
};

}  // namespace dravik
