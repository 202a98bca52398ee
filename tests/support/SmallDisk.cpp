/*
 * Mounts a tmpfs of a chosen size on a temporary folder so that writers there meet a real full
 * disk. The constructor records why the disk is unavailable when not root or when the mount fails.
 * Otherwise it sets mounted_, and the destructor detaches the mount. fillLeaving grows one filler
 * file by appending, emptyFiller deletes it, and entries lists everything else.
 */
#include "support/SmallDisk.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

namespace dravik::test {

namespace {

const QString fillerName = QStringLiteral("filler");

}  // namespace

SmallDisk::SmallDisk(qint64 size) {
    if (::geteuid() != 0) {
        unavailable_ = QStringLiteral("mounting a small tmpfs needs root (CI runs as root)");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(size);
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                options.constData()) != 0) {
        unavailable_ = QStringLiteral("cannot mount a tmpfs: %1")
                           .arg(QString::fromLocal8Bit(::strerror(errno)));
        return;
    }
    mounted_ = true;
}

// Members are destroyed after this body, so the detach runs before dir_ removes its folder;
// MNT_DETACH lets it go through even while files are still open.
SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

// Space free to unprivileged writers, in bytes; -1 when statvfs fails, which also stops both fill
// loops.
qint64 SmallDisk::freeBytes() const {
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(dir_.path()).constData(), &disk) != 0)
        return -1;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

void SmallDisk::fillLeaving(qint64 bytes) {
    const int fd = ::open(QFile::encodeName(filePath(fillerName)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0644);
    // When the filler cannot be opened, the disk stays as it was, with no report.
    if (fd < 0)
        return;
    // Whole pages first, then single bytes, until no more than `bytes` are free.
    const QByteArray page(4096, 'f');
    // Pages stop once free space is within a page of the target; a failing write, as on a full
    // disk, also ends each loop.
    while (freeBytes() > bytes + page.size() && ::write(fd, page.constData(), page.size()) > 0) {
    }
    while (freeBytes() > bytes && ::write(fd, "f", 1) == 1) {
    }
    ::close(fd);
}

void SmallDisk::emptyFiller() {
    QFile::remove(filePath(fillerName));
}

QStringList SmallDisk::entries() const {
    QStringList names =
        QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The filler is left out so that tests see only what the code under test wrote.
    names.removeAll(fillerName);
    names.sort();
    return names;
}

}  // namespace dravik::test
