#pragma once

// The application object. An exception that escapes an event handler is shown in an
// error box and the program goes on with the next event.

#include <QApplication>
#include <exception>

namespace dravik {

class Dialogs;

class Application final : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    // Where errors are reported; without dialogs they go to the standard error stream.
    void setDialogs(Dialogs *dialogs) { dialogs_ = dialogs; }
    Dialogs *dialogs() const { return dialogs_; }

    bool notify(QObject *receiver, QEvent *event) override;

    // The text shown for an exception: the text of a FileError, what() otherwise.
    static QString errorText(const std::exception &error);

    // Shows `text` in an error box.
    void reportError(const QString &text);

private:
    Dialogs *dialogs_ = nullptr;
    bool reporting_ = false;
};

}  // namespace dravik
