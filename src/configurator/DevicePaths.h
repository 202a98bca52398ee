#pragma once

// path.ini: where the program remembers the receiver's config.log and a hand-picked
// autoconfig.log, in section [Paths] under the bare file names. A small INI reader and
// writer of its own keeps every other line of the file as the user left it.

#include <QString>
#include <optional>

namespace dravik {

class DevicePaths final {
public:
    explicit DevicePaths(QString iniPath) : iniPath_(std::move(iniPath)) {}

    // Where path.ini is kept: in $DRAVIK_SETTINGS_DIR when that is set (a demo or test
    // run keeps its own); else beside the executable when a path.ini is there already (a
    // portable set-up); else in the user's configuration folder, since the program's own
    // folder cannot be written when it is installed for every user.
    static QString defaultIniPath();

    const QString &iniPath() const { return iniPath_; }

    // The value recorded under `key`, whether or not its file exists. A path.ini that
    // cannot be read (a pipe, a device, a file of more than a megabyte) records nothing.
    std::optional<QString> recorded(const QString &key) const;
    // The recorded path when its file exists, else an empty text.
    QString existing(const QString &key) const;
    // Records `path` under `key`. Returns the reason when path.ini cannot be written, or
    // is there but cannot be read: it is then left as it is.
    std::optional<QString> record(const QString &key, const QString &path);
    // Removes `key` from section [Paths]; every other line stays. Returns the reason when
    // path.ini cannot be written.
    std::optional<QString> forget(const QString &key);

private:
    QString iniPath_;
};

}  // namespace dravik
