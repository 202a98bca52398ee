#pragma once

// The program's dialogs: Qt message boxes, file dialogs and the colour dialog, all
// captioned with the application's title.

#include <QPointer>
#include <QWidget>

#include "common/ApplicationTitle.h"
#include "common/Dialogs.h"

namespace dravik {

class QtDialogs final : public Dialogs {
public:
    // Boxes open over the active window, or over `fallbackParent` when none is active.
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
