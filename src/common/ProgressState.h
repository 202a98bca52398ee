#pragma once

// What the progress window shows: its caption, whether it is open, and its bar, time
// label and cancel button. Long operations set it; the progress window paints it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace dravik {

class ProgressState final : public QObject {
    Q_OBJECT
public:
    QString caption() const { return caption_; }
    bool isOpen() const { return open_; }
    void setCaption(const QString &caption);
    void show();
    void close();

    bool barVisible() const { return barVisible_; }
    int barMinimum() const { return barMin_; }
    int barMaximum() const { return barMax_; }
    int barPosition() const { return barPos_; }
    void setBarVisible(bool visible);
    void setBarRange(int minimum, int maximum);
    void setBarPosition(int position);

    QString timeText() const { return timeText_; }
    bool timeVisible() const { return timeVisible_; }
    void setTimeText(const QString &text);
    void setTimeVisible(bool visible);

    bool cancelVisible() const { return cancelVisible_; }
    void setCancelVisible(bool visible);

    // The "Отмена" button: stops the configurator's wait for the device, hides the
    // button and the time label, empties the label and closes the window. Nothing else
    // is undone.
    void cancel();
    // Stops the configurator's device-wait timer; the configurator installs it.
    std::function<void()> stopDeviceWait;

    // Every caption the window was opened with, oldest first (for tests and tools).
    const QStringList &shownCaptions() const { return shown_; }

signals:
    void changed();

private:
    QString caption_ = QStringLiteral("Удаление данных...");
    bool open_ = false;
    bool barVisible_ = false;
    int barMin_ = 0;
    int barMax_ = 100;
    int barPos_ = 0;
    QString timeText_;
    bool timeVisible_ = false;
    bool cancelVisible_ = false;
    QStringList shown_;
};

}  // namespace dravik
