#include "InfoCommand.h"

#include "Json.h"
#include "TableCommand.h"
#include "app/AddLoggerFile.h"
#include "app/RefreshChain.h"
#include "app/Workspace.h"
#include "common/ScriptedDialogs.h"
#include "data/GraphRegistry.h"

namespace dravik::cli {

namespace {

// The points of a series' end, or null when it has none.
QByteArray endValue(const LineSeries &series, bool last, bool time) {
    if (series.isEmpty())
        return QByteArrayLiteral("null");
    const int i = last ? series.count() - 1 : 0;
    return jsonNumber(time ? series.x(i) : series.y(i));
}

QByteArray graphJson(const Graph &graph, int position, const TextGrid &currentTable) {
    const LineSeries &points = *graph.fullSeries;
    QByteArray out = "{";
    const auto field = [&out](const char *key, const QByteArray &value) {
        if (out.size() > 1)
            out.append(", ");
        out.append('"').append(key).append("\": ").append(value);
    };
    field("position", jsonInteger(position));
    field("fileName", jsonString(graph.fileName));
    field("loggerName", jsonString(graph.loggerName()));
    field("loggerType", jsonInteger(graph.loggerType()));
    field("channel", jsonInteger(graph.channel));
    field("paramName", jsonString(graph.paramName));
    field("unit", jsonString(graph.unit));
    field("coeff", jsonNumber(static_cast<double>(graph.coeff)));
    field("offset", jsonNumber(graph.offset));
    field("color", jsonInteger(graph.color));
    field("points", jsonInteger(points.count()));
    field("firstTime", endValue(points, false, true));
    field("lastTime", endValue(points, true, true));
    field("firstValue", endValue(points, false, false));
    field("lastValue", endValue(points, true, false));
    field("segmentCount", jsonInteger(graph.segmentCount));
    // The curve as the chart draws it, in relative units or in the graph's own unit.
    field("isRelative", graph.isRelative ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
    field("displayFirstValue", endValue(*graph.displaySeries, false, false));
    field("displayLastValue", endValue(*graph.displaySeries, true, false));
    field("scaleText", jsonString(currentTable.text(position + 1, 5)));
    out.append('}');
    return out;
}

// Items one per line inside the brackets, or [] when there are none.
QByteArray array(const QList<QByteArray> &items) {
    if (items.isEmpty())
        return QByteArrayLiteral("[]");
    QByteArray out = "[\n";
    for (qsizetype i = 0; i < items.size(); ++i)
        out.append("    ").append(items[i]).append(i + 1 < items.size() ? ",\n" : "\n");
    return out.append("  ]");
}

}  // namespace

QByteArray infoJson(const Workspace &workspace, const QStringList &messages) {
    const GraphRegistry &graphs = workspace.graphs;
    QList<QByteArray> graphItems, messageItems;
    for (int i = 0; i < graphs.count(); ++i)
        graphItems.append(graphJson(graphs.at(i), i, workspace.ttemp));
    for (const QString &text : messages)
        messageItems.append(jsonString(text));
    return "{\n  \"graphs\": " + array(graphItems) + ",\n  \"messages\": " + array(messageItems) +
           ",\n  \"title\": " + jsonString(workspace.chart.title()) +
           ",\n  \"summary\": " + summaryJson(workspace) + "\n}\n";
}

InfoResult runInfo(const QStringList &paths) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    InfoResult result;
    result.allAdded = addLoggerFiles(workspace, paths);
    result.messages = dialogs.messages();
    result.json = infoJson(workspace, result.messages);
    result.summary = summaryText(workspace);
    return result;
}

}  // namespace dravik::cli
