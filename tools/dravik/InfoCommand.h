#pragma once

// `dravik info`: reads logger data files into one set of graphs, exactly as the
// viewer's main-window "Добавить" > "График" adds them one after the other, and
// describes the result as JSON.

#include <QByteArray>
#include <QStringList>

namespace dravik {
struct Workspace;
class ScriptedDialogs;
}  // namespace dravik

namespace dravik::cli {

struct InfoResult {
    QByteArray json;        // one JSON object, UTF-8, ending with a newline
    QByteArray summary;     // the summary table as text (see summaryText)
    QStringList messages;   // the texts of the message boxes shown
    bool allAdded = false;  // every file was read and its graphs added
};

InfoResult runInfo(const QStringList &paths);

// {"graphs": [...], "messages": [...], "title": ..., "summary": [...]} for the graphs of
// `workspace`, the texts shown, the chart title and the rows of the summary table.
QByteArray infoJson(const Workspace &workspace, const QStringList &messages);

}  // namespace dravik::cli
