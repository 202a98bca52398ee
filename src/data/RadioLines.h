#pragma once

// The lines of a radio archive or config.log, kept as the file's own bytes with the place
// of each line, so a file of a million lines costs little more than its size. A line
// ends at CR LF, at a lone CR or at a lone LF; a final line break adds no empty line.
// Lines are numbered from 0.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace dravik {

class RadioLines final {
public:
    RadioLines() = default;
    explicit RadioLines(QByteArray bytes);

    int count() const { return static_cast<int>(starts_.size()); }
    bool contains(int i) const { return i >= 0 && i < count(); }
    // The bytes of line i without its line break (Windows-1251 text).
    QByteArrayView bytes(int i) const {
        const auto k = static_cast<size_t>(i);
        return QByteArrayView(bytes_.constData() + starts_[k], ends_[k] - starts_[k]);
    }
    QString text(int i) const;

private:
    QByteArray bytes_;
    std::vector<qsizetype> starts_;
    std::vector<qsizetype> ends_;
};

}  // namespace dravik
