#include "data/RadioLines.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "common/Cp1251.h"

namespace dravik {

RadioLines::RadioLines(QByteArray bytes) : bytes_(std::move(bytes)) {
    const qsizetype size = bytes_.size();
    qint64 count = 0;
    bool loneCr = false;
    for (qsizetype start = 0, lf = -1; start < size; ++count) {
        if (count == std::numeric_limits<int>::max())
            throw std::bad_alloc();
        const Line line = lineAt(static_cast<int>(count), start, lf);
        if (count % noteSpacing == 0)
            notes_.push_back(line);
        nonEmptyCount_ += line.end > line.start;
        loneCr = loneCr || line.end + 1 < line.lf;
        start = nextStart(line);
        lf = line.lf;
    }
    count_ = static_cast<int>(count);
    crOnlyBeforeLf_ = !loneCr;
    if (!notes_.empty())
        current_ = notes_.front();
}

// The line that begins at `start` (inside the file). `lf` is the first LF at or after an
// earlier start: still good when it is not before `start`, else it is looked for again.
RadioLines::Line RadioLines::lineAt(int number, qsizetype start, qsizetype lf) const {
    const char *data = bytes_.constData();
    const qsizetype size = bytes_.size();
    if (lf < start) {
        const void *found = std::memchr(data + start, '\n', static_cast<size_t>(size - start));
        lf = found ? static_cast<const char *>(found) - data : size;
    }
    if (crOnlyBeforeLf_)
        return {number, start, lf > start && data[lf - 1] == '\r' ? lf - 1 : lf, lf};
    // Up to the LF, the first CR ends the line.
    const void *cr = std::memchr(data + start, '\r', static_cast<size_t>(lf - start));
    const qsizetype end = cr ? static_cast<const char *>(cr) - data : lf;
    return {number, start, end, lf};
}

// Where the line after `line` begins; past the end of the file when there is none.
qsizetype RadioLines::nextStart(const Line &line) const {
    // A CR right before the LF makes one line break with it.
    if (line.end < line.lf && line.end + 1 != line.lf)
        return line.end + 1;
    return line.lf + 1;
}

const RadioLines::Line &RadioLines::find(int i) const {
    if (current_.number == i)
        return current_;
    // The next line, the common case.
    if (i == current_.number + 1 && current_.number >= 0) {
        previous_ = current_;
        current_ = lineAt(i, nextStart(previous_), previous_.lf);
        return current_;
    }
    if (previous_.number == i) {
        std::swap(current_, previous_);
        return current_;
    }
    // From the line read last when it is shortly before, else from the note before i.
    Line line = current_.number >= 0 && current_.number < i && i - current_.number < noteSpacing
                    ? current_
                    : notes_[static_cast<size_t>(i / noteSpacing)];
    Line before = previous_;
    while (line.number < i) {
        before = line;
        line = lineAt(line.number + 1, nextStart(line), line.lf);
    }
    previous_ = before.number == i - 1 ? before : Line();
    current_ = line;
    return current_;
}

QString RadioLines::text(int i) const {
    return decode1251(bytes(i));
}

}  // namespace dravik
