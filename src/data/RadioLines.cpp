#include "data/RadioLines.h"

#include <cstring>

#include "common/Cp1251.h"

namespace dravik {

RadioLines::RadioLines(QByteArray bytes) : bytes_(std::move(bytes)) {
    const char *data = bytes_.constData();
    const qsizetype size = bytes_.size();
    starts_.reserve(static_cast<size_t>(size / 64 + 1));
    ends_.reserve(static_cast<size_t>(size / 64 + 1));
    const auto addLine = [this](qsizetype start, qsizetype end) {
        starts_.push_back(start);
        ends_.push_back(end);
    };
    qsizetype pos = 0;
    while (pos < size) {
        const void *lf = std::memchr(data + pos, '\n', static_cast<size_t>(size - pos));
        const qsizetype pieceEnd = lf ? static_cast<const char *>(lf) - data : size;
        // Within the piece up to the LF, every CR ends a line; a CR right before the LF
        // makes one line break with it.
        qsizetype start = pos;
        bool endedByCrLf = false;
        while (const void *cr =
                   std::memchr(data + start, '\r', static_cast<size_t>(pieceEnd - start))) {
            const qsizetype at = static_cast<const char *>(cr) - data;
            addLine(start, at);
            start = at + 1;
            if (lf && start == pieceEnd) {
                endedByCrLf = true;
                break;
            }
        }
        if (!endedByCrLf && (lf || start < size))
            addLine(start, pieceEnd);
        pos = pieceEnd + 1;
    }
}

QString RadioLines::text(int i) const {
    return decode1251(bytes(i));
}

}  // namespace dravik
