#include "app/ui/Application.h"

#include <QFont>
#include <QPalette>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>

#include "common/Dialogs.h"
#include "common/Version.h"
#include "common/ui/QtTranslations.h"
#include "data/LoggerFile.h"

namespace dravik {

namespace {

// A plain, light look in the manner of the classic Windows controls, the same on every
// platform so that the designed sizes hold.
void setClassicLook(QApplication &app) {
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    QPalette palette = app.style()->standardPalette();
    const QColor face(0xEC, 0xE9, 0xD8);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF6, 0xF0));
    palette.setColor(QPalette::Highlight, QColor(0x31, 0x6A, 0xC5));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    app.setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    app.setFont(font);
    // Group boxes with their caption on the frame line.
    app.setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #A8A595; border-radius: 3px; margin-top: 7px;"
        " padding-top: 5px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 7px; padding: 0px 2px; }"));
}

}  // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Dravik Viewer"));
    setApplicationVersion(QStringLiteral(DRAVIK_VERSION));
    setClassicLook(*this);
    installQtRussian(*this);
}

QString Application::errorText(const std::exception &error) {
    if (const auto *fileError = dynamic_cast<const FileError *>(&error))
        return fileError->text();
    return QString::fromUtf8(error.what());
}

void Application::reportError(const QString &text) {
    // An error box runs its own event loop; an exception thrown while it is up is
    // reported on the standard error stream instead of stacking boxes.
    if (!dialogs_ || reporting_) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    reporting_ = true;
    const auto done = qScopeGuard([this] { reporting_ = false; });
    dialogs_->error(text);
}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(errorText(error));
    } catch (...) {
        reportError(QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}

}  // namespace dravik
