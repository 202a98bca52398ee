#include "common/SafeWrite.h"

#include <QFile>
#include <QSaveFile>

namespace dravik {

std::optional<QString> writeFileSafely(const QString &path,
                                       const std::function<bool(QIODevice &)> &write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!write(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> writeFileSafely(const QString &path, const QByteArray &bytes) {
    return writeFileSafely(path,
                           [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

std::optional<QString> copyFileSafely(const QString &source, const QString &target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    std::optional<QString> readFailure;
    const std::optional<QString> failure = writeFileSafely(target, [&](QIODevice &out) {
        QByteArray piece(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 read = in.read(piece.data(), piece.size());
            if (read < 0) {
                readFailure = in.errorString();
                return false;
            }
            if (read == 0)
                return true;
            if (out.write(piece.constData(), read) != read)
                return false;
        }
    });
    return readFailure ? readFailure : failure;
}

}  // namespace dravik
