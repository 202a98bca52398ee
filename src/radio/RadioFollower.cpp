/*
 * Follows an archive file by reopening it at each check and feeding only the bytes past `offset_`
 * into one RadioArchiveReader, so the reader's state carries across checks. Each check first
 * decides whether the file was replaced: another inode, a size below what was already read, or
 * first bytes that differ from `head_`. A replaced file clears the graphs, gets a fresh reader and
 * is read from byte 0. stop() and finish() end the following, after which both check() and
 * finish() return an empty Nothing update.
 */
#include "radio/RadioFollower.h"

#include <QFile>
#include <new>
#include <utility>

#include "common/FileAccess.h"
#include "data/RadioLines.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace dravik {

namespace {

// How many of the file's first bytes tell one archive from another: the header's first
// lines, with the receiver's number and the archive's start.
constexpr qsizetype headSize = 256;

// Every failure to open, seek or read the file ends the following with this text.
const QString unreadableMessage = QStringLiteral("Не удалось прочитать файл!");

// The file's identity on its file system (its inode), 0 where there is none to read.
quint64 fileIdOf(QFile &file) {
#ifdef Q_OS_UNIX
    // fstat on the open handle reads the inode of the file actually opened. Where this branch is
    // absent the id stays 0 on both sides of the comparison, so only the size and the head can
    // reveal a replacement.
    struct stat status = {};
    if (::fstat(file.handle(), &status) == 0)
        return static_cast<quint64>(status.st_ino);
#else
    Q_UNUSED(file)
#endif
    return 0;
}

}  // namespace

RadioFollower::RadioFollower(QString path, GraphRegistry &graphs, SegmentMap &segments,
                             std::function<void()> clearGraphs)
    : path_(std::move(path)),
      graphs_(graphs),
      segments_(segments),
      clearGraphs_(std::move(clearGraphs)),
      reader_(std::make_unique<RadioArchiveReader>(graphs, segments)) {
    // Without a callback, a restart empties the registry and the segment map directly.
    if (!clearGraphs_) {
        clearGraphs_ = [this] {
            graphs_.clear();
            segments_.clear();
        };
    }
}

// With `following_` false, every later check() and finish() returns the default Nothing update.
RadioFollower::Update RadioFollower::stop(const QString &message) {
    following_ = false;
    return {Update::Kind::Stopped, 0, message};
}

// A new reader is needed because the old one keeps partial lines, the date and the block state of
// the old file. The zero offset and the empty head make the next read start at byte 0 and collect
// the head again.
void RadioFollower::restart() {
    clearGraphs_();
    reader_ = std::make_unique<RadioArchiveReader>(graphs_, segments_);
    offset_ = 0;
    head_.clear();
}

RadioFollower::Update RadioFollower::check(ProgressState *progress) {
    if (!following_)
        return {};
    try {
        const std::unique_ptr<QFile> file = openRegularFile(path_);
        const qint64 size = file->size();
        const quint64 id = fileIdOf(*file);
        // Another file under the name, a shorter one, or one that begins otherwise.
        bool replaced = false;
        if (readOnce_) {
            // Example: after 1000 bytes were read, a file of 600 bytes counts as replaced even
            // when its inode is unchanged.
            replaced = id != fileId_ || size < offset_;
            if (!replaced && !head_.isEmpty()) {
                file->seek(0);
                replaced = file->read(head_.size()) != head_;
            }
        }
        fileId_ = id;
        // This is true only on the very first check, the one that reads the whole file.
        const bool first = !readOnce_;
        readOnce_ = true;
        if (replaced)
            restart();
        const Update::Kind kind = replaced ? Update::Kind::Restarted : Update::Kind::Appended;
        // A file replaced by an empty one still reports Restarted, so the caller learns that the
        // graphs were cleared.
        if (size == offset_)
            return {replaced ? kind : Update::Kind::Nothing, 0, QString()};
        if (!file->seek(offset_))
            return stop(unreadableMessage);
        // Only the size measured above is read; bytes appended after it wait for the next check,
        // and the offset advances by what actually came back.
        const QByteArray bytes = file->read(size - offset_);
        if (bytes.isEmpty() && file->error() != QFileDevice::NoError)
            return stop(unreadableMessage);
        // The head grows across checks until it holds 256 bytes: after 100 bytes, a read of 300
        // more adds 156 of them.
        if (head_.size() < headSize)
            head_ += bytes.left(headSize - head_.size());
        offset_ += bytes.size();

        const int before = reader_->linesRead();
        if (progress) {
            // RadioLines counts the lines beforehand so the progress bar has its total.
            const RadioLines lines(bytes);
            reader_->showProgressIn(*progress, lines.count(), lines.nonEmptyCount());
            reader_->feed(lines.all());
            reader_->endProgress();
        } else {
            reader_->feed(bytes);
        }
        if (reader_->failed())
            return stop(reader_->message());
        const int lines = reader_->linesRead() - before;
        // Example: a first check of 500 lines gives 0, a later check of 3 lines gives 3, and a
        // replacement read of 40 lines gives 40.
        linesSinceFirst_ = replaced ? lines : first ? 0 : linesSinceFirst_ + lines;
        return {kind, lines, QString()};
    } catch (const FileError &) {
        return stop(unreadableMessage);
    }
}

RadioFollower::Update RadioFollower::finish() {
    if (!following_)
        return {};
    const int before = reader_->linesRead();
    // Following ends before the reader finishes, so a failure here and a success both leave the
    // follower stopped.
    following_ = false;
    if (!reader_->finish())
        return stop(reader_->message());
    // The count covers only a last line that had no line break, if the file ended with one.
    return {Update::Kind::Appended, reader_->linesRead() - before, QString()};
}

}  // namespace dravik
