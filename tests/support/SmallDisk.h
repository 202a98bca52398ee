#pragma once

// A small file system of its own for tests of writers on a full disk: a tmpfs mounted on
// a temporary folder (as root, as CI runs), filled up to a chosen free space.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace dravik::test {

class SmallDisk final {
public:
    // Mounts a tmpfs of `size` bytes; `reasonUnavailable()` says why when it could not.
    explicit SmallDisk(qint64 size);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    const QString &reasonUnavailable() const { return unavailable_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Fills the disk with a filler file until at most `bytes` are free.
    void fillLeaving(qint64 bytes);
    // Removes the filler again.
    void emptyFiller();
    qint64 freeBytes() const;
    // Every name in the folder, hidden ones included, sorted.
    QStringList entries() const;

private:
    QTemporaryDir dir_;
    QString unavailable_;
    bool mounted_ = false;
};

}  // namespace dravik::test
