/*
 * Implements the scripted dialogs: each call first appends its kind and text to `shown`, then the
 * answering calls take the front of their own queue, so answers come back in the order they were
 * queued. An empty question queue gives false; empty file and colour queues give an empty
 * optional, the same as a cancel.
 */
#include "common/ScriptedDialogs.h"

#include <algorithm>

namespace dravik {

namespace {

// Moves the front answer out with a swap instead of copying it, then drops the emptied slot. A
// queued empty optional also comes back empty, so a script can put a cancel between chosen files.
template <typename T>
std::optional<T> pop(std::deque<std::optional<T>> &queue) {
    std::optional<T> answer;
    if (!queue.empty()) {
        answer.swap(queue.front());
        queue.pop_front();
    }
    return answer;
}

}  // namespace

void ScriptedDialogs::message(const QString &text) {
    shown.push_back({Kind::Message, text});
}
void ScriptedDialogs::warning(const QString &text) {
    shown.push_back({Kind::Warning, text});
}
void ScriptedDialogs::error(const QString &text) {
    shown.push_back({Kind::Error, text});
}

bool ScriptedDialogs::question(const QString &text) {
    shown.push_back({Kind::Question, text});
    if (questionAnswers.empty())
        return false;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

// Open and save dialogs draw from the same `fileAnswers` queue, so one queue scripts both kinds in
// their call order.
std::optional<QString> ScriptedDialogs::openFile(const QString &filter) {
    shown.push_back({Kind::OpenFile, filter});
    return pop(fileAnswers);
}

std::optional<QString> ScriptedDialogs::saveFile(const QString &filter, const QString &) {
    shown.push_back({Kind::SaveFile, filter});
    return pop(fileAnswers);
}

// The initial colour is ignored and no text is recorded for a colour dialog.
std::optional<int> ScriptedDialogs::chooseColor(int) {
    shown.push_back({Kind::Color, {}});
    return pop(colorAnswers);
}

// File and colour dialogs are skipped here, though they stay in `shown`.
QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const Shown &s : shown) {
        if (s.kind == Kind::Message || s.kind == Kind::Warning || s.kind == Kind::Error ||
            s.kind == Kind::Question)
            texts.append(s.text);
    }
    return texts;
}

int ScriptedDialogs::dialogCount(Kind kind) const {
    return static_cast<int>(std::count_if(shown.begin(), shown.end(),
                                          [kind](const Shown &s) { return s.kind == kind; }));
}

}  // namespace dravik
