#pragma once

// Following a radio archive the receiver is still writing: each check reads only the
// bytes appended since the last one into the same RadioArchiveReader, so the graphs grow
// exactly as importing the whole file again would make them. A file truncated or
// replaced by another archive is read again from its start; a file gone or unreadable,
// or a line that breaks the format, stops the following and leaves the graphs read.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "common/ProgressState.h"
#include "data/GraphRegistry.h"
#include "data/SegmentMap.h"
#include "radio/RadioArchiveReader.h"

namespace dravik {

class RadioFollower final {
public:
    struct Update {
        enum class Kind {
            Nothing,    // no new line
            Appended,   // new lines were read
            Restarted,  // the file was truncated or replaced: read again from the start
            Stopped,    // following stopped; `message` says why
        };
        Kind kind = Kind::Nothing;
        int lines = 0;  // the lines taken by this check
        QString message;
    };

    // `clearGraphs` empties the registry and the segment map before the file is read
    // again from its start; by default it clears them itself.
    RadioFollower(QString path, GraphRegistry &graphs, SegmentMap &segments,
                  std::function<void()> clearGraphs = {});

    // Reads what the file gained since the last check. With `progress` the reading is
    // shown in it (for the first check, which reads the whole file).
    Update check(ProgressState *progress = nullptr);
    // Stops following: the last line is taken even without its line break, and a header
    // block left incomplete is judged as it stands, as a one-shot import would.
    Update finish();

    bool following() const { return following_; }
    // The lines that came after the first check (after a restart: since it).
    int linesSinceFirst() const { return linesSinceFirst_; }
    const QString &path() const { return path_; }
    const RadioArchiveReader &reader() const { return *reader_; }

private:
    Update stop(const QString &message);
    void restart();

    QString path_;
    GraphRegistry &graphs_;
    SegmentMap &segments_;
    std::function<void()> clearGraphs_;
    std::unique_ptr<RadioArchiveReader> reader_;
    bool following_ = true;
    bool readOnce_ = false;
    qint64 offset_ = 0;  // the bytes read so far
    QByteArray head_;    // the file's first bytes, to tell another file from this one
    quint64 fileId_ = 0;
    int linesSinceFirst_ = 0;
};

}  // namespace dravik
