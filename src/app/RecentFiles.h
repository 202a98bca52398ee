#pragma once

// "Последние файлы": the last ten files opened by any way, newest first. The list lives
// in memory; the viewer loads it from its settings at start and saves it through
// `changed`, so `dravik` and the tests never touch the user's settings.

#include <QString>
#include <QStringList>
#include <functional>

namespace dravik {

class RecentFiles final {
public:
    static constexpr int capacity = 10;

    const QStringList &paths() const { return paths_; }
    // The saved list: duplicates and entries past the capacity are dropped.
    void setPaths(const QStringList &paths);
    // The file's absolute path goes to the front; an older entry of the same file leaves.
    void add(const QString &file);
    void remove(const QString &path);

    std::function<void(const QStringList &)> changed;

private:
    void notify();
    QStringList paths_;
};

}  // namespace dravik
