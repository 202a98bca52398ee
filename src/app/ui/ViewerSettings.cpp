/*
 * Keeps the viewer's remembered state in a single INI-format QSettings: the recent-file list, the
 * folder of the last dialog and the saved geometry of three windows. restore runs once the windows
 * exist and hooks the recent list, so that each change to the list is written and synced at once.
 * The folder and the geometry are written only by save, when the viewer ends.
 */
#include "app/ui/ViewerSettings.h"

#include <QDir>
#include <QWidget>

#include "app/Workspace.h"
#include "app/ui/Windows.h"
#include "chart/ui/GraphicForm.h"
#include "common/ui/QtDialogs.h"
#include "configurator/ui/RadioForm.h"
#include "mainwin/ui/MainForm.h"

namespace dravik {

namespace {

const QString recentKey = QStringLiteral("recentFiles");
const QString folderKey = QStringLiteral("lastFolder");

// The windows whose places are kept, by key.
std::vector<std::pair<QString, QWidget *>> placedWindows(const Windows &windows) {
    return {{QStringLiteral("geometry/MainForm"), windows.MainForm.get()},
            {QStringLiteral("geometry/GForm"), windows.GForm.get()},
            {QStringLiteral("geometry/RFForm"), windows.RFForm.get()}};
}

}  // namespace

ViewerSettings::ViewerSettings() {
    // An unset variable and an empty one both fall back to the per-user location under the
    // organisation and application names.
    const QString folder = qEnvironmentVariable("DRAVIK_SETTINGS_DIR");
    if (!folder.isEmpty())
        settings_ = std::make_unique<QSettings>(QDir(folder).filePath(QStringLiteral("viewer.ini")),
                                                QSettings::IniFormat);
    else
        settings_ =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                        QStringLiteral("Dravik"), QStringLiteral("dravik-viewer"));
}

void ViewerSettings::restore(Workspace &workspace, Windows &windows, QtDialogs &dialogs) {
    workspace.recentFiles.setPaths(settings_->value(recentKey).toStringList());
    QSettings *settings = settings_.get();
    // The callback holds a raw pointer to the QSettings owned here, so this object must outlive
    // every use of the recent list's callback.
    workspace.recentFiles.changed = [settings](const QStringList &paths) {
        settings->setValue(recentKey, paths);
        settings->sync();
    };
    dialogs.folder = settings_->value(folderKey).toString();
    for (const auto &[key, window] : placedWindows(windows)) {
        const QByteArray geometry = settings_->value(key).toByteArray();
        // A key that was never saved reads as an empty array, and the window then keeps its
        // default place.
        if (!geometry.isEmpty())
            window->restoreGeometry(geometry);
    }
}

void ViewerSettings::save(const Windows &windows, const QtDialogs &dialogs) {
    settings_->setValue(folderKey, dialogs.folder);
    for (const auto &[key, window] : placedWindows(windows))
        settings_->setValue(key, window->saveGeometry());
    settings_->sync();
}

}  // namespace dravik
