#pragma once

// The lines of a radio archive or config.log, kept as the file's own bytes. A line ends
// at CR LF, at a lone CR or at a lone LF; a final line break adds no empty line. Lines
// are numbered from 0.
//
// Nothing is stored for each line, so a file of millions of empty lines costs no more
// than its bytes: the place of every 256th line is noted when the file is counted, and
// a line is found from the nearest note before it. Reading in order (and stepping back
// one line) is as cheap as a stored list; the object remembers the last two lines read,
// so one object must not be read from two threads at once.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace dravik {

class RadioLines final {
public:
    RadioLines() = default;
    // A file of more lines than an int can number cannot be held: the constructor throws
    // std::bad_alloc, as running out of memory would.
    explicit RadioLines(QByteArray bytes);

    int count() const { return count_; }
    // How many lines hold at least one byte.
    int nonEmptyCount() const { return nonEmptyCount_; }
    bool contains(int i) const { return i >= 0 && i < count(); }
    // The bytes of line i without its line break (Windows-1251 text); i must exist.
    QByteArrayView bytes(int i) const {
        const Line &line = find(i);
        return QByteArrayView(bytes_.constData() + line.start, line.end - line.start);
    }
    QString text(int i) const;
    // Where line i begins in the file's bytes, and how many bytes the file has.
    qsizetype offset(int i) const { return find(i).start; }
    qsizetype size() const { return bytes_.size(); }
    // The file's bytes, line breaks included.
    QByteArrayView all() const { return bytes_; }

private:
    // One line: where it begins and ends, and the first LF at or after its start (the
    // file's size when there is none), so that finding the lines after it never looks
    // for the same LF twice.
    struct Line {
        int number = -1;
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype lf = 0;
    };
    static constexpr int noteSpacing = 256;

    Line lineAt(int number, qsizetype start, qsizetype lf) const;
    qsizetype nextStart(const Line &line) const;
    const Line &find(int i) const;

    QByteArray bytes_;
    int count_ = 0;
    int nonEmptyCount_ = 0;
    // Every CR stands right before an LF (or ends the file): a line then ends at its LF,
    // less the CR before it, and finding it takes one search instead of two.
    bool crOnlyBeforeLf_ = false;
    std::vector<Line> notes_;  // lines 0, 256, 512, ...
    mutable Line current_;     // the line read last
    mutable Line previous_;    // the line before it, when it was read on the way
};

}  // namespace dravik
