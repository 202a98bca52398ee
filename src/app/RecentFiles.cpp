#include "app/RecentFiles.h"

#include <QFileInfo>

namespace dravik {

void RecentFiles::setPaths(const QStringList &paths) {
    paths_.clear();
    for (const QString &path : paths)
        if (!path.isEmpty() && !paths_.contains(path) && paths_.size() < capacity)
            paths_.append(path);
}

void RecentFiles::add(const QString &file) {
    // Kept whole, so the entry still names the file when the viewer starts elsewhere.
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!paths_.isEmpty() && paths_.first() == path)
        return;
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > capacity)
        paths_.removeLast();
    notify();
}

void RecentFiles::remove(const QString &path) {
    if (paths_.removeAll(path) > 0)
        notify();
}

void RecentFiles::notify() {
    if (changed)
        changed(paths_);
}

}  // namespace dravik
