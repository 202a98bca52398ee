#include "configurator/DevicePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include "common/Cp1251.h"
#include "common/FileAccess.h"
#include "common/SafeWrite.h"

namespace dravik {

namespace {

const QString section = QStringLiteral("Paths");
const QString iniName = QStringLiteral("path.ini");

// path.ini's lines, or why it could not be read. A missing file has no lines; one that
// cannot be read (a pipe, a device, a file far larger than any path.ini) is left alone.
// An older path.ini written on Windows may be Windows-1251 text.
struct IniLines {
    QStringList lines;
    QString unreadable;  // why the file that is there could not be read
};

IniLines readLines(const QString &path) {
    const SmallFileRead read = readSmallRegularFile(path);
    if (!read.bytes)
        return {{}, read.missing ? QString() : read.reason};
    const QByteArray &bytes = *read.bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = decode1251(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return {lines, QString()};
}

// "[Name]" gives "Name"; anything else nothing.
std::optional<QString> sectionName(const QString &line) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

// The key of a "key=value" line.
QString keyOf(const QString &line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

}  // namespace

QString DevicePaths::defaultIniPath() {
    const QString settings = qEnvironmentVariable("DRAVIK_SETTINGS_DIR");
    if (!settings.isEmpty())
        return QDir(settings).filePath(iniName);
    if (QCoreApplication::instance()) {
        const QString portable = QDir(QCoreApplication::applicationDirPath()).filePath(iniName);
        if (QFileInfo(portable).isFile())
            return portable;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(iniName);
}

std::optional<QString> DevicePaths::recorded(const QString &key) const {
    bool inSection = false;
    for (const QString &line : readLines(iniPath_).lines) {
        if (const auto name = sectionName(line)) {
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && !keyOf(line).isEmpty() &&
            keyOf(line).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    return std::nullopt;
}

QString DevicePaths::existing(const QString &key) const {
    const auto path = recorded(key);
    return path && !path->isEmpty() && QFileInfo::exists(*path) ? *path : QString();
}

std::optional<QString> DevicePaths::record(const QString &key, const QString &path) {
    IniLines read = readLines(iniPath_);
    // Writing over a path.ini that could not be read would lose what it holds.
    if (!read.unreadable.isEmpty())
        return QStringLiteral("cannot be read: %1").arg(read.unreadable);
    QStringList &lines = read.lines;
    const QString entry = key + QLatin1Char('=') + path;
    qsizetype sectionStart = -1;  // the line after "[Paths]"
    for (qsizetype i = 0; i < lines.size() && sectionStart < 0; ++i) {
        const auto name = sectionName(lines[i]);
        if (name && name->compare(section, Qt::CaseInsensitive) == 0)
            sectionStart = i + 1;
    }
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    } else {
        // Replace the key where it stands, or add it after the section's last line.
        qsizetype insertAt = sectionStart;
        bool replaced = false;
        for (qsizetype i = sectionStart; i < lines.size() && !sectionName(lines[i]); ++i) {
            if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                replaced = true;
                break;
            }
            if (!lines[i].trimmed().isEmpty())
                insertAt = i + 1;
        }
        if (!replaced)
            lines.insert(insertAt, entry);
    }
    QDir().mkpath(QFileInfo(iniPath_).absolutePath());
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return writeFileSafely(iniPath_, text.toUtf8());
}

std::optional<QString> DevicePaths::forget(const QString &key) {
    IniLines read = readLines(iniPath_);
    // A path.ini that could not be read holds no key to drop, and is not written over.
    if (!read.unreadable.isEmpty())
        return std::nullopt;
    QStringList &lines = read.lines;
    bool inSection = false;
    bool removed = false;
    for (qsizetype i = 0; i < lines.size();) {
        if (const auto name = sectionName(lines[i]))
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0 &&
                 !keyOf(lines[i]).isEmpty()) {
            lines.removeAt(i);
            removed = true;
            continue;
        }
        ++i;
    }
    if (!removed)
        return std::nullopt;
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return writeFileSafely(iniPath_, text.toUtf8());
}

}  // namespace dravik
