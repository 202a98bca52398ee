#pragma once

// Every modal conversation with the user goes through this interface: the program
// uses the Qt implementation, tests and the command-line tool a scripted one.

#include <QString>
#include <optional>

namespace dravik {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void message(const QString &text) = 0;   // plain box
    virtual void warning(const QString &text) = 0;   // warning box with OK
    virtual void error(const QString &text) = 0;     // error box with OK
    virtual bool question(const QString &text) = 0;  // warning box with Yes and No

    // `filter` in the form "description|*.ext". Nothing when the user cancels.
    virtual std::optional<QString> openFile(const QString &filter) = 0;
    virtual std::optional<QString> saveFile(const QString &filter,
                                            const QString &suggestedName = {}) = 0;
    // Colour as red + 256 * green + 65536 * blue; nothing when the user cancels.
    virtual std::optional<int> chooseColor(int initial) = 0;
};

}  // namespace dravik
