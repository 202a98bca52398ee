#include "common/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dravik {

namespace {

constexpr char16_t firstEscapedByte = 0xDC80;  // byte 0x80
constexpr char16_t lastEscapedByte = 0xDCFF;   // byte 0xFF

// The length of the UTF-8 sequence at `i` when it is well formed (no overlong forms, no
// surrogates, nothing past U+10FFFF), else 0.
int sequenceLength(QByteArrayView bytes, qsizetype i) {
    const auto at = [&bytes](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    int length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (int k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

FileError openError(const QString &path, int error) {
    return FileError(QStringLiteral("Cannot open file \"%1\". %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

}  // namespace

QString pathFromNative(QByteArrayView bytes) {
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = sequenceLength(bytes, i);
        if (length == 0) {
            path.append(
                QChar(char16_t(firstEscapedByte - 0x80 + static_cast<unsigned char>(bytes[i]))));
            ++i;
        } else {
            path.append(QString::fromUtf8(bytes.sliced(i, length)));
            i += length;
        }
    }
    return path;
}

QByteArray nativeFromPath(const QString &path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(QStringView(path).sliced(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        if (c < firstEscapedByte || c > lastEscapedByte)
            continue;
        // The second half of a character beyond U+FFFF is no escaped byte.
        if (i > 0 && path[i - 1].isHighSurrogate())
            continue;
        flush(i);
        bytes.append(static_cast<char>(c - firstEscapedByte + 0x80));
        runStart = i + 1;
    }
    flush(path.size());
    return bytes;
}

QString pathWithExtension(const QString &chosen, const QString &extension) {
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    return chosen + extension;
}

std::unique_ptr<QFile> openRegularFile(const QString &path) {
    const QByteArray native = nativeFromPath(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0)
        throw openError(path, errno);
    if (!S_ISREG(status.st_mode)) {
        throw FileError(
            QStringLiteral("Невозможно прочитать \"%1\": это не обычный файл.").arg(path));
    }
    // Non-blocking, in case the name was swapped for a pipe since the check.
    const int handle = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0)
        throw openError(path, errno);
    auto file = std::make_unique<QFile>();
    if (!file->open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw openError(path, EIO);
    }
    return file;
}

SmallFileRead readSmallRegularFile(const QString &path, qint64 limit) {
    SmallFileRead result;
    const auto systemReason = [&result](int error) {
        result.reason = QString::fromLocal8Bit(std::strerror(error));
        return result;
    };
    const auto notRegular = [&result] {
        result.reason = QStringLiteral("not a regular file");
        return result;
    };
    const auto tooLarge = [&result, limit] {
        result.reason = QStringLiteral("larger than %1 bytes").arg(limit);
        return result;
    };
    const QByteArray native = nativeFromPath(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) {
        result.missing = errno == ENOENT;
        return systemReason(errno);
    }
    if (!S_ISREG(status.st_mode))
        return notRegular();
    if (status.st_size > limit)
        return tooLarge();
    const int handle = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0)
        return systemReason(errno);
    // What was opened is checked again: the name may have changed since the check above.
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return notRegular();
    }
    // A file that grows while it is read stops being read one byte past the limit.
    QByteArray bytes(static_cast<qsizetype>(std::min<qint64>(status.st_size, limit) + 1),
                     Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit)
                break;
            bytes.resize(std::min<qint64>(2 * bytes.size(), limit + 1));
        }
        const ssize_t count =
            ::read(handle, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            ::close(handle);
            return systemReason(error);
        }
        if (count == 0)
            break;
        filled += count;
    }
    ::close(handle);
    if (filled > limit)
        return tooLarge();
    bytes.truncate(filled);
    result.bytes = std::move(bytes);
    return result;
}

bool fitsInMemory(qint64 bytes) {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return true;  // unknown: let the allocation decide
    return bytes >= 0 && bytes / pageSize < pages;
}

QString byteCountText(qint64 bytes) {
    const qint64 lastTwo = bytes % 100;
    const qint64 last = bytes % 10;
    QString word = QStringLiteral("байт");
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = QStringLiteral("байт");
        else if (last >= 2 && last <= 4)
            word = QStringLiteral("байта");
    }
    return QString::number(bytes) + QLatin1Char(' ') + word;
}

}  // namespace dravik
