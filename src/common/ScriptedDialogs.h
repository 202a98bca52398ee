#pragma once

// Dialogs that answer from queues and remember every text shown, in order. An empty
// queue answers "cancel" (or No).

#include <QString>
#include <QStringList>
#include <deque>

#include "common/Dialogs.h"

namespace dravik {

class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, Warning, Error, Question, OpenFile, SaveFile, Color };
    struct Shown {
        Kind kind;
        QString text;
    };

    void message(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    std::optional<QString> openFile(const QString &filter) override;
    std::optional<QString> saveFile(const QString &filter, const QString &suggestedName) override;
    std::optional<int> chooseColor(int initial) override;

    std::deque<std::optional<QString>> fileAnswers;
    std::deque<bool> questionAnswers;
    std::deque<std::optional<int>> colorAnswers;

    // Everything shown, dialogs included.
    std::vector<Shown> shown;
    // Only the texts of message, warning, error and question boxes.
    QStringList messages() const;
    int dialogCount(Kind kind) const;
};

}  // namespace dravik
