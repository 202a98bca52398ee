#pragma once

// Reading outside files safely: paths exactly as the system spells them, refusal of
// anything but a regular file before it is opened (a pipe would block the program for
// ever, a device never end), and a memory check before a file is taken in whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <stdexcept>

namespace dravik {

// A failure the user must be told about, with the text to show.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// A file name from the system. Bytes that are not UTF-8 (a Windows-1251 name copied from
// an old machine) are kept as the characters U+DC80 to U+DCFF, one for each byte, so
// nativeFromPath gives the very bytes back and the file can still be opened.
QString pathFromNative(QByteArrayView bytes);
QByteArray nativeFromPath(const QString &path);

// `chosen`, with `extension` (".csv") added unless it ends so, in any letter case: a
// file written by the program never takes the place of a file of another kind.
QString pathWithExtension(const QString &chosen, const QString &extension);

// Whether two file names are one name: equal texts, or equal once each kept byte
// (U+DC80 to U+DCFF) is read as its Windows-1251 character. A Windows-1251 name read
// from the system and the same name read back from a graph archive are one name.
bool sameFileName(QStringView a, QStringView b);

// Opens a regular file for reading. Throws FileError naming the file when it cannot be
// opened or is not a regular file.
std::unique_ptr<QFile> openRegularFile(const QString &path);

// The receiver's small text files (config.log, autoconfig.log) and path.ini hold a few
// kilobytes; one larger than this is not theirs and is not read.
constexpr qint64 smallFileLimit = 1 << 20;  // 1 MiB

// A small file read whole, or why it was not.
struct SmallFileRead {
    std::optional<QByteArray> bytes;  // the whole file, when it was read
    bool missing = false;             // there is nothing at the path
    QString reason;                   // why it was not read, in the system's words
};

// Reads a regular file of at most `limit` bytes. Anything else is refused before it is
// opened (a pipe would block, a device never end) and a longer file before it is read;
// the open does not block even if the name was swapped for a pipe since the check.
SmallFileRead readSmallRegularFile(const QString &path, qint64 limit = smallFileLimit);

// Whether `bytes` more bytes can be held: no more than the system has available
// (MemAvailable in /proc/meminfo), nor than this process may still take under its
// address-space and data limits (ulimit -v, ulimit -d) beyond what it holds already.
bool fitsInMemory(qint64 bytes);

// The refusals of a file that memory cannot hold, before reading ("Файл "…" слишком велик
// (N байт): его данные не поместятся в памяти.") and when an allocation failed while
// reading it ("Недостаточно памяти, чтобы прочитать файл "…" (N байт).", without the
// size when it is not known).
QString tooLargeForMemoryMessage(const QString &path, qint64 size);
QString outOfMemoryMessage(const QString &path, std::optional<qint64> size = std::nullopt);

// "134 байта", "1 байт", "5 байт": a count with the Russian word for bytes.
QString byteCountText(qint64 bytes);

}  // namespace dravik
