#include "app/ui/DelInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "common/ProgressState.h"

namespace dravik {

TInfoForm::TInfoForm(ProgressState &state, QWidget *parent)
    // A caption bar without system menu and close box. Windows shows no minimise or
    // maximise button without a system menu, and Qt adds the system menu to any window
    // that asks for those buttons, so the caption bar asks for the title alone.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      state_(state) {
    setObjectName(QStringLiteral("InfoForm"));
    setFixedSize(narrowest, 43);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    // Closing the main window ends the program even while this one is up.
    setAttribute(Qt::WA_QuitOnClose, false);

    LoadBar = new QProgressBar(this);
    LoadBar->setObjectName(QStringLiteral("LoadBar"));
    LoadBar->setGeometry(8, 9, 247, 24);
    LoadBar->setTextVisible(false);

    Ltime = new QLabel(this);
    Ltime->setObjectName(QStringLiteral("Ltime"));
    Ltime->setGeometry(8, 13, 170, 17);

    cancell = new QPushButton(QStringLiteral("Отмена"), this);
    cancell->setObjectName(QStringLiteral("cancell"));
    cancell->setGeometry(181, 9, 75, 25);
    connect(cancell, &QPushButton::clicked, this, &TInfoForm::cancellClick);

    connect(&state_, &ProgressState::changed, this, &TInfoForm::sync);
    sync();
}

void TInfoForm::fitCaption() {
    // The title bar's font, bold as most window managers draw it, plus room for the
    // caption's icon, the frame's edges and any buttons the window manager adds anyway.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + captionRoom;
    const int width = std::max(narrowest, needed);
    setFixedSize(width, height());
    LoadBar->setGeometry(8, 9, width - 17, 24);
    cancell->move(width - 83, 9);
}

void TInfoForm::cancellClick() {
    state_.cancel();
}

void TInfoForm::closeEvent(QCloseEvent *event) {
    // The window has no close box: it closes when its operation ends.
    if (state_.isOpen())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void TInfoForm::centre() {
    QRect area;
    if (centreOn_ && centreOn_->isVisible())
        area = centreOn_->frameGeometry();
    else if (const QScreen *screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

// Copies the state into the controls. Operations run to their end inside one handler,
// so the window is painted here and now; timers and user input wait for the operation.
// The bar repaints itself when its position moves far enough to show.
void TInfoForm::sync() {
    bool lookChanged = false;
    const auto set = [&](bool differs, auto apply) {
        if (!differs)
            return;
        apply();
        lookChanged = true;
    };
    set(windowTitle() != state_.caption(), [&] {
        setWindowTitle(state_.caption());
        fitCaption();
    });
    set(LoadBar->isVisibleTo(this) != state_.barVisible(),
        [&] { LoadBar->setVisible(state_.barVisible()); });
    set(LoadBar->minimum() != state_.barMinimum() || LoadBar->maximum() != state_.barMaximum(),
        [&] {
            LoadBar->setRange(state_.barMinimum(),
                              std::max(state_.barMinimum(), state_.barMaximum()));
        });
    LoadBar->setValue(state_.barPosition());
    set(Ltime->text() != state_.timeText(), [&] { Ltime->setText(state_.timeText()); });
    set(Ltime->isVisibleTo(this) != state_.timeVisible(),
        [&] { Ltime->setVisible(state_.timeVisible()); });
    set(cancell->isVisibleTo(this) != state_.cancelVisible(),
        [&] { cancell->setVisible(state_.cancelVisible()); });

    if (state_.isOpen() && !isVisible()) {
        centre();
        show();
        raise();
        // Lets the window system map and expose the window so that it appears now.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
    } else if (!state_.isOpen() && isVisible()) {
        hide();
    } else if (lookChanged && isVisible()) {
        repaint();
    }
}

}  // namespace dravik
