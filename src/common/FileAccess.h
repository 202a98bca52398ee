#pragma once

// Reading outside files safely: paths exactly as the system spells them, refusal of
// anything but a regular file before it is opened (a pipe would block the program for
// ever, a device never end), and a memory check before a file is taken in whole.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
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

// Whether `bytes` more bytes can be held in this machine's memory.
bool fitsInMemory(qint64 bytes);

// "134 байта", "1 байт", "5 байт": a count with the Russian word for bytes.
QString byteCountText(qint64 bytes);

}  // namespace dravik
