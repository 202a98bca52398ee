#pragma once

// The progress window InfoForm: a small always-on-top window whose caption names the
// long operation under way, with a progress bar, a waiting-time label and a cancel
// button that operations show when they need them. It paints ProgressState.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dravik {

class ProgressState;

class TInfoForm final : public QWidget {
    Q_OBJECT
public:
    explicit TInfoForm(ProgressState &state, QWidget *parent = nullptr);

    // The window is centred on this one when it opens.
    void setCentreOn(QWidget *window) { centreOn_ = window; }

    QProgressBar *LoadBar = nullptr;
    QLabel *Ltime = nullptr;
    QPushButton *cancell = nullptr;

    // "Отмена".
    void cancellClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void sync();
    void centre();
    // Widens the window so that the title bar shows the whole caption.
    void fitCaption();

    static constexpr int narrowest = 264;    // the window's width for short captions
    static constexpr int captionRoom = 120;  // icon, edges and buttons beside the caption

    ProgressState &state_;
    QWidget *centreOn_ = nullptr;
};

}  // namespace dravik
