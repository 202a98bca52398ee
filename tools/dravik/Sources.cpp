#include "Sources.h"

#include "app/AddLoggerFile.h"
#include "app/GraphArchive.h"
#include "app/RadioArchive.h"
#include "app/Workspace.h"
#include "common/ScriptedDialogs.h"

namespace dravik::cli {

namespace {

bool importRadioArchive(Workspace &workspace, ScriptedDialogs &dialogs, const QString &path) {
    // The viewer asks before deleting loaded graphs, then asks for the file.
    dialogs.questionAnswers.push_back(true);
    dialogs.fileAnswers.push_back(path);
    const bool imported = ImportRadioArchive(workspace);
    // With no graphs loaded the question is not asked: its answer must not be left over
    // for a later question.
    dialogs.questionAnswers.clear();
    dialogs.fileAnswers.clear();
    return imported;
}

// A graph archive as "Загрузить архив" loads it; refused when it is no archive, damaged
// or cannot be read (the limit and skipped duplicates only say so).
bool loadsWithoutRefusal(Workspace &workspace, ScriptedDialogs &dialogs, const QString &path) {
    const qsizetype shownBefore = dialogs.messages().size();
    const bool refreshed = loadGraphArchiveFrom(workspace, path);
    const QStringList shown = dialogs.messages().mid(shownBefore);
    return refreshed && !shown.contains(wrongArchiveMessage) &&
           !shown.contains(damagedArchiveMessage);
}

}  // namespace

bool readSources(Workspace &workspace, ScriptedDialogs &dialogs, const QList<Source> &sources) {
    bool allRead = true;
    for (const Source &source : sources) {
        bool read = false;
        switch (source.kind) {
            case Source::Kind::RadioArchive:
                read = importRadioArchive(workspace, dialogs, source.path);
                break;
            case Source::Kind::GraphArchive:
                read = loadsWithoutRefusal(workspace, dialogs, source.path);
                break;
            case Source::Kind::LoggerFile:
                read = addLoggerFiles(workspace, {source.path});
                break;
        }
        allRead = allRead && read;
    }
    return allRead;
}

std::optional<QString> chooseSegments(Workspace &workspace, const QList<SegmentChoice> &choices) {
    for (const SegmentChoice &choice : choices) {
        const QString start = QStringLiteral("--segment %1: ").arg(choice.argument);
        const QString position = QString::number(choice.position);
        if (!workspace.graphs.contains(choice.position))
            return start + QStringLiteral("no graph at position %1").arg(position);
        // Only a radio graph cut into segments offers the list in its parameter cell.
        constexpr int parameterColumn = 2;
        const int row = choice.position + 1;
        const std::optional<QStringList> list = segmentChoices(workspace, row, parameterColumn);
        if (!list) {
            return start + QStringLiteral("the graph at position %1 has no segments to choose from")
                               .arg(position);
        }
        if (choice.number < 1 || choice.number > list->size() ||
            !chooseRadioSegment(workspace, row, choice.number - 1)) {
            return start + QStringLiteral("the graph at position %1 has no segment %2")
                               .arg(position, QString::number(choice.number));
        }
    }
    return std::nullopt;
}

}  // namespace dravik::cli
