#pragma once

// The program's dialogs: Qt message boxes, file dialogs and the colour dialog, all
// captioned with the application's title.

#include <QPointer>
#include <QWidget>

#include "common/ApplicationTitle.h"
#include "common/Dialogs.h"

namespace dravik {

// While one lives, the boxes and dialogs asked for belong to `owner`: the window whose
// handler is running, even when it asks through its window-free core and another window
// is the active one. Scopes nest; the outer owner comes back when the inner one ends.
class DialogOwner final {
public:
    explicit DialogOwner(QWidget *owner);
    ~DialogOwner();
    DialogOwner(const DialogOwner &) = delete;
    DialogOwner &operator=(const DialogOwner &) = delete;

    // The owner of the innermost scope, if any.
    static QWidget *current();

private:
    QPointer<QWidget> previous_;
};

class QtDialogs final : public Dialogs {
public:
    // Boxes open over the window of the running DialogOwner scope, else over the active
    // window, else over `fallbackParent`. A box stays above the program's always-on-top
    // windows (the waiting window) while one is shown.
    void setFallbackParent(QWidget *parent) { fallbackParent_ = parent; }

    void message(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    std::optional<QString> openFile(const QString &filter) override;
    std::optional<QString> saveFile(const QString &filter, const QString &suggestedName) override;
    std::optional<int> chooseColor(int initial) override;

    // The folder the file dialogs open in: the folder of the last file chosen in any of
    // them (the viewer keeps it between runs).
    QString folder;

    // "desc|*.ext" (pairs separated by '|') as Qt's "desc (*.ext)" lines.
    static QString qtFilter(const QString &filter);

private:
    QWidget *parent() const;
    std::optional<QString> chosen(const QString &path);

    QPointer<QWidget> fallbackParent_;
};

}  // namespace dravik
