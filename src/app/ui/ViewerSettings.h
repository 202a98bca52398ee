#pragma once

// What the viewer remembers between runs (QSettings): the recent files, the folder of
// the last file dialog and where its windows stood. Kept in $DRAVIK_SETTINGS_DIR when
// that is set (a demo or test run), else in the user's own settings.

#include <QSettings>
#include <memory>

namespace dravik {

struct Workspace;
struct Windows;
class QtDialogs;

class ViewerSettings final {
public:
    ViewerSettings();

    // Loads the remembered state; from then on the recent list is saved at every change.
    void restore(Workspace &workspace, Windows &windows, QtDialogs &dialogs);
    // The folder and the windows' places, when the viewer ends.
    void save(const Windows &windows, const QtDialogs &dialogs);

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace dravik
