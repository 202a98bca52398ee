#include "common/SafeWrite.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QRandomGenerator>

#include "common/FileAccess.h"

namespace dravik {

namespace {

// A write(2) that goes on until every byte is written or the system refuses.
bool writeAll(int fd, const char *data, qint64 size, int &error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The device handed to a writer: bytes are gathered in a buffer and written with write(2),
// whose every result is checked. The first refusal sticks: later writes fail too, and the
// file is not committed even if the writer never looked at a result.
class CheckedFileDevice final : public QIODevice {
public:
    explicit CheckedFileDevice(int fd) : fd_(fd) {
        buffer_.reserve(bufferSize);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    int failure() const { return failure_; }
    qint64 written() const { return written_; }

    // Writes what is still buffered; false once anything failed.
    bool drain() {
        if (failure_ == 0 && !buffer_.isEmpty()) {
            if (writeAll(fd_, buffer_.constData(), buffer_.size(), failure_))
                written_ += buffer_.size();
            buffer_.clear();
        }
        if (failure_ != 0)
            setErrorString(systemErrorText(failure_));
        return failure_ == 0;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override {
        if (failure_ != 0)
            return -1;
        if (buffer_.size() + size > bufferSize && !drain())
            return -1;
        if (size >= bufferSize) {
            if (!writeAll(fd_, data, size, failure_)) {
                setErrorString(systemErrorText(failure_));
                return -1;
            }
            written_ += size;
        } else {
            buffer_.append(data, size);
        }
        return size;
    }

private:
    static constexpr qint64 bufferSize = 256 * 1024;
    int fd_;
    int failure_ = 0;
    qint64 written_ = 0;
    QByteArray buffer_;
};

QString folderOf(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QStringLiteral(".");
    return pathFromNative(slash == 0 ? QByteArray("/") : path.left(slash));
}

QByteArray baseNameOf(const QByteArray &path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a path stands for: a symbolic link is followed, so the file it points to is
// replaced and the link stays a link.
QByteArray resolvedTarget(const QByteArray &path) {
    struct stat link;
    if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved) == nullptr)
        return path;
    return QByteArray(resolved);
}

// A name for the temporary file beside the target that no file has yet.
QByteArray temporaryName(const QByteArray &folder, const QByteArray &base) {
    return folder + "/." + base.left(200) + '.' +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The temporary file and its name once it has one. An unnamed file (O_TMPFILE) gets its
// name only when it is complete, so nothing half-written ever shows in the folder.
struct PendingFile {
    int fd = -1;
    QByteArray name;  // empty while unnamed
    bool unnamed = false;

    ~PendingFile() {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }
};

std::optional<QString> createPending(const QByteArray &folder, const QByteArray &base,
                                     PendingFile &pending) {
#ifdef O_TMPFILE
    pending.fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (pending.fd >= 0) {
        pending.unnamed = true;
        return std::nullopt;
    }
    // Not every file system has unnamed files; a named one does the same job.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return systemErrorText(errno);
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(folder, base);
        pending.fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (pending.fd >= 0) {
            pending.name = name;
            return std::nullopt;
        }
        if (errno != EEXIST)
            return systemErrorText(errno);
    }
    return systemErrorText(EEXIST);
}

// Gives the complete unnamed file a temporary name beside the target.
std::optional<QString> namePending(const QByteArray &folder, const QByteArray &base,
                                   PendingFile &pending) {
    if (!pending.unnamed)
        return std::nullopt;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(pending.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(folder, base);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            pending.name = name;
            return std::nullopt;
        }
        if (errno != EEXIST)
            return systemErrorText(errno);
    }
    return systemErrorText(EEXIST);
}

void syncFolder(const QByteArray &folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The rename has happened; a folder that cannot be synced (some file systems refuse)
    // still holds the new file.
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString systemErrorText(int error) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

std::optional<QString> writeFileSafely(const QString &path,
                                       const std::function<bool(QIODevice &)> &write) {
    const QByteArray target = resolvedTarget(nativeFromPath(path));
    if (target.isEmpty() || target.endsWith('/'))
        return systemErrorText(EISDIR);
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return systemErrorText(EISDIR);
    if (replacing && !S_ISREG(old.st_mode))
        return QStringLiteral("Not a regular file");

    const QByteArray folder = nativeFromPath(folderOf(target));
    const QByteArray base = baseNameOf(target);
    PendingFile pending;
    if (auto failure = createPending(folder, base, pending))
        return failure;
    // The new file keeps the old one's permissions, or gets the usual ones of a new file.
    ::fchmod(pending.fd, replacing ? (old.st_mode & 07777) : (0666 & ~currentUmask()));
    // Root replacing another user's file gives it back to that user; when that fails the
    // file is still whole, only owned by root.
    if (replacing && ::geteuid() == 0 && ::fchown(pending.fd, old.st_uid, old.st_gid) != 0)
        errno = 0;

    CheckedFileDevice device(pending.fd);
    const bool wrote = write(device);
    if (!device.drain())
        return device.errorString();
    if (!wrote)
        return device.errorString().isEmpty() || device.errorString() == u"Unknown error"
                   ? QStringLiteral("The data could not be written")
                   : device.errorString();
    if (::fsync(pending.fd) != 0)
        return systemErrorText(errno);
    // What the file holds is what was written: nothing lost between the writes and the disk.
    struct stat made;
    if (::fstat(pending.fd, &made) != 0)
        return systemErrorText(errno);
    if (made.st_size != device.written())
        return systemErrorText(EIO);
    if (auto failure = namePending(folder, base, pending))
        return failure;
    const int fd = pending.fd;
    pending.fd = -1;
    if (::close(fd) != 0)
        return systemErrorText(errno);
    if (::rename(pending.name.constData(), target.constData()) != 0)
        return systemErrorText(errno);
    pending.name.clear();
    syncFolder(folder);
    return std::nullopt;
}

std::optional<QString> writeFileSafely(const QString &path, const QByteArray &bytes) {
    return writeFileSafely(path,
                           [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

namespace {

// Copies everything readable from `in` into `out`; a read failure is kept in `readFailure`.
bool copyAll(int in, QIODevice &out, std::optional<QString> &readFailure) {
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(in, piece.data(), static_cast<size_t>(piece.size()));
        if (read < 0) {
            if (errno == EINTR)
                continue;
            readFailure = systemErrorText(errno);
            return false;
        }
        if (read == 0)
            return true;
        if (out.write(piece.constData(), read) != read)
            return false;
    }
}

// Copies everything readable from the open descriptor `in` into `target`, then closes it.
std::optional<QString> copyDescriptorSafely(int in, const QString &target) {
    std::optional<QString> readFailure;
    const std::optional<QString> failure =
        writeFileSafely(target, [&](QIODevice &out) { return copyAll(in, out, readFailure); });
    ::close(in);
    return readFailure ? readFailure : failure;
}

}  // namespace

std::optional<QString> copyFileSafely(const QString &source, const QString &target) {
    const int in = ::open(nativeFromPath(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return systemErrorText(errno);
    return copyDescriptorSafely(in, target);
}

ScratchFile::ScratchFile(const QString &folder) {
    const QByteArray where = nativeFromPath(folder);
#ifdef O_TMPFILE
    fd_ = ::open(where.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0)
        return;
#endif
    QByteArray name = where + "/dravik-XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = systemErrorText(errno);
        return;
    }
    // Opened once, the file lives on without its name until it is closed.
    ::unlink(name.constData());
}

ScratchFile::~ScratchFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

QString ScratchFile::name() const {
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

std::optional<QString> ScratchFile::copyTo(const QString &target) const {
    if (fd_ < 0)
        return error_;
    // A fresh descriptor reads from the start, whatever the library did with its own.
    const int in = ::open(nativeFromPath(name()).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return systemErrorText(errno);
    return copyDescriptorSafely(in, target);
}

}  // namespace dravik
