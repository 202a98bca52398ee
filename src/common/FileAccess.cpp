/*
 * Converts file names between the system's bytes and QString, opens and reads regular files
 * without blocking on pipes or devices, and estimates whether memory can hold a file.
 * pathFromNative decodes well-formed UTF-8 sequences and turns every other byte into one character
 * in U+DC80..U+DCFF. nativeFromPath and sameFileName find those characters through isEscapedByte
 * and turn them back into their bytes or into Windows-1251 letters. Both openers stat the path
 * before a non-blocking open, and readSmallRegularFile checks the opened handle again.
 * fitsInMemory takes the lowest of MemAvailable and what the address-space and data limits still
 * allow.
 */
#include "common/FileAccess.h"

#include "common/RuFormat.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "common/Cp1251.h"
#include "common/RuFormat.h"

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
    // The allowed range of the second byte. The leads E0, ED, F0 and F4 narrow it to shut out
    // overlong forms, surrogates and values past U+10FFFF. For example, E0 80 80 would be an
    // overlong U+0000, and low = 0xA0 rejects it.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong two-byte forms. Continuation bytes and F5..FF used as
    // leads fall through to the else branch.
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
    // A sequence cut short by the end of the name is not well formed. The caller then keeps its
    // lead as an escaped byte and tries again from the next byte.
    if (i + length > bytes.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (int k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

bool isEscapedByte(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    // The second half of a character beyond U+FFFF is no escaped byte.
    return c >= firstEscapedByte && c <= lastEscapedByte &&
           !(i > 0 && text[i - 1].isHighSurrogate());
}

// The name with every kept byte read as its Windows-1251 character.
QString windows1251Name(QStringView name) {
    // Indexes into name and text stay aligned, because each escaped unit is replaced by exactly
    // one decoded character. For example, U+DCC0 stands for byte 0xC0 and becomes А.
    QString text = name.toString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscapedByte(name, i)) {
            const char byte = static_cast<char>(text[i].unicode() - firstEscapedByte + 0x80);
            text[i] = decode1251(QByteArrayView(&byte, 1)).at(0);
        }
    }
    return text;
}

// The number of kilobytes on the line "KEY:   N kB" of a file in /proc.
std::optional<qint64> procKilobytes(const char *file, QByteArrayView key) {
    const int handle = ::open(file, O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return std::nullopt;
    // At most 16 KiB is read, so a key beyond that is reported as absent. A short read is
    // continued until end of file or a full buffer.
    char buffer[16384];
    qsizetype size = 0;
    while (size < qsizetype(sizeof buffer)) {
        const ssize_t n = ::read(handle, buffer + size, sizeof buffer - size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += n;
    }
    ::close(handle);
    const QByteArrayView text(buffer, size);
    for (qsizetype line = 0; line < size;) {
        qsizetype end = text.indexOf('\n', line);
        if (end < 0)
            end = size;
        const QByteArrayView row = text.sliced(line, end - line);
        // The key must be followed at once by ':', so a longer name that merely begins with the
        // key does not match.
        if (row.startsWith(key) && row.size() > key.size() && row[key.size()] == ':') {
            const char *first = row.data() + key.size() + 1;
            const char *last = row.data() + row.size();
            while (first < last && (*first == ' ' || *first == '\t'))
                ++first;
            qint64 value = 0;
            // from_chars stops at the space before "kB". "MemAvailable:   123456 kB" gives 123456,
            // while a line without digits gives nothing rather than 0.
            if (std::from_chars(first, last, value).ec == std::errc())
                return value;
            return std::nullopt;
        }
        line = end + 1;
    }
    return std::nullopt;
}

// The bytes this process can still take, or nothing when the system tells nothing.
std::optional<qint64> availableBytes() {
    std::optional<qint64> available;
    // Keeps the smallest figure seen so far; the first figure simply sets it.
    const auto lower = [&available](qint64 bytes) {
        available = std::min(available.value_or(bytes), bytes);
    };
    if (const auto kilobytes = procKilobytes("/proc/meminfo", "MemAvailable"))
        lower(*kilobytes * 1024);
    // Each limit counts what the process holds already: all its address space, or its
    // data (heap and private mappings).
    const std::pair<int, const char *> limits[] = {{RLIMIT_AS, "VmSize"}, {RLIMIT_DATA, "VmData"}};
    for (const auto &[resource, usage] : limits) {
        rlimit limit{};
        if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            continue;
        // A limit beyond qint64's range is clamped before the conversion.
        const auto cap = static_cast<qint64>(
            std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<qint64>::max()));
        // When the usage line cannot be read, the whole limit counts as free. Example: RLIMIT_AS
        // of 4294967296 with VmSize 1048576 kB leaves 4294967296 − 1073741824 = 3221225472 bytes.
        lower(cap - procKilobytes("/proc/self/status", usage).value_or(0) * 1024);
    }
    if (!available) {
        // No /proc: the machine's memory is the best guess.
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGE_SIZE);
        // The product is formed only when it cannot overflow qint64.
        if (pages > 0 && pageSize > 0 && pages <= std::numeric_limits<qint64>::max() / pageSize)
            available = qint64(pages) * pageSize;
    }
    return available;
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
            // Byte b becomes U+DC00 + b, for example 0xC0 → U+DCC0. Only bytes from 0x80 up reach
            // this branch, since every lower byte has length 1.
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
    // Characters that are not escaped are gathered into runs and each run is converted to UTF-8
    // whole, so a surrogate pair inside a run stays together.
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(QStringView(path).sliced(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscapedByte(path, i))
            continue;
        flush(i);
        // The inverse of pathFromNative: U+DCC0 gives byte 0xC0 back.
        bytes.append(static_cast<char>(path[i].unicode() - firstEscapedByte + 0x80));
        runStart = i + 1;
    }
    flush(path.size());
    return bytes;
}

QString pathWithExtension(const QString &chosen, const QString &extension) {
    // "report.CSV" with ".csv" is returned as it is, while "report" becomes "report.csv".
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return chosen;
    return chosen + extension;
}

bool sameFileName(QStringView a, QStringView b) {
    // windows1251Name keeps a name's length, so names of different sizes can never match and the
    // conversion is skipped for them.
    return a == b || (a.size() == b.size() && windows1251Name(a) == windows1251Name(b));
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
    // QFile reports no errno, so a failed open is reported as EIO after the code has closed the
    // handle itself.
    if (!file->open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw openError(path, EIO);
    }
    return file;
}

SmallFileRead readSmallRegularFile(const QString &path, qint64 limit) {
    SmallFileRead result;
    // Each of these helpers records the reason and returns the result with bytes left empty.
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
        // Only ENOENT counts as missing; a refused stat of an existing path leaves missing false.
        result.missing = errno == ENOENT;
        return systemReason(errno);
    }
    if (!S_ISREG(status.st_mode))
        return notRegular();
    // A file of exactly limit bytes is still accepted.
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
        // A full buffer that already holds limit + 1 bytes means the file is too long. Otherwise
        // the buffer doubles, capped at limit + 1. Example with the 1 MiB limit: stat reported 100
        // bytes and the file grew to 300, so the buffer goes 101 → 202 → 404 and reading ends at
        // 300.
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
            // errno is saved before close, which may overwrite it.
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
    // The file may have shrunk after fstat, so only the bytes actually read are kept.
    bytes.truncate(filled);
    result.bytes = std::move(bytes);
    return result;
}

bool fitsInMemory(qint64 bytes) {
    const std::optional<qint64> available = availableBytes();
    if (!available)
        return true;  // unknown: let the allocation decide
    // A negative count never fits. With 3221225472 bytes available, a 4294967296-byte file does
    // not fit.
    return bytes >= 0 && bytes <= *available;
}

QString tooLargeForMemoryMessage(const QString &path, qint64 size) {
    return QStringLiteral("Файл \"%1\" слишком велик (%2): его данные не поместятся в памяти.")
        .arg(path, byteCountText(size));
}

QString outOfMemoryMessage(const QString &path, std::optional<qint64> size) {
    // Without a size the message leaves out the parenthesised byte count.
    if (!size)
        return QStringLiteral("Недостаточно памяти, чтобы прочитать файл \"%1\".").arg(path);
    return QStringLiteral("Недостаточно памяти, чтобы прочитать файл \"%1\" (%2).")
        .arg(path, byteCountText(*size));
}

QString byteCountText(qint64 bytes) {
    return countText(bytes, QStringLiteral("байт"), QStringLiteral("байта"),
                     QStringLiteral("байт"));
}

}  // namespace dravik
