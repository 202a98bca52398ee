#include "InfoCommand.h"

#include "Json.h"
#include "Sources.h"
#include "TableCommand.h"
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

QByteArray boolean(bool value) {
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

// The points of a series in order as [[time, value], ...].
QByteArray pointsJson(const LineSeries &series) {
    QByteArray out = "[";
    for (int i = 0; i < series.count(); ++i) {
        if (i > 0)
            out.append(", ");
        out.append('[').append(jsonNumber(series.x(i))).append(", ");
        out.append(jsonNumber(series.y(i))).append(']');
    }
    return out.append(']');
}

// Builds one JSON object on a single line, keys in the order they are added.
class ObjectWriter final {
public:
    void field(const char *key, const QByteArray &value) {
        out_.append(out_.size() > 1 ? ", \"" : "\"").append(key).append("\": ").append(value);
    }
    QByteArray finish() { return out_.append('}'); }

private:
    QByteArray out_ = "{";
};

QByteArray segmentJson(const Segment &segment, bool withPoints) {
    const LineSeries &points = *segment.series;
    ObjectWriter out;
    out.field("number", jsonInteger(segment.number));
    out.field("paramName", jsonString(segment.paramName));
    out.field("unit", jsonString(segment.unit));
    out.field("points", jsonInteger(points.count()));
    out.field("firstTime", endValue(points, false, true));
    out.field("lastTime", endValue(points, true, true));
    if (withPoints)
        out.field("data", pointsJson(points));
    return out.finish();
}

// The graph's segments in number order; numbers missing from the map are left out.
QByteArray segmentsJson(const Graph &graph, const SegmentMap &segments, bool withPoints) {
    QByteArray out = "[";
    for (int k = 1; k <= graph.segmentCount; ++k) {
        if (const Segment *segment = segments.find(graph.radioIndex, k)) {
            if (out.size() > 1)
                out.append(", ");
            out.append(segmentJson(*segment, withPoints));
        }
    }
    return out.append(']');
}

QByteArray graphJson(const Graph &graph, int position, const Workspace &workspace,
                     bool withPoints) {
    const LineSeries &points = *graph.fullSeries;
    ObjectWriter out;
    out.field("position", jsonInteger(position));
    out.field("fileName", jsonString(graph.fileName));
    out.field("loggerName", jsonString(graph.loggerName()));
    out.field("loggerType", jsonInteger(graph.loggerType()));
    out.field("channel", jsonInteger(graph.channel));
    out.field("paramName", jsonString(graph.paramName));
    out.field("unit", jsonString(graph.unit));
    out.field("coeff", jsonNumber(static_cast<double>(graph.coeff)));
    out.field("offset", jsonNumber(graph.offset));
    out.field("color", jsonInteger(graph.color));
    out.field("points", jsonInteger(points.count()));
    out.field("firstTime", endValue(points, false, true));
    out.field("lastTime", endValue(points, true, true));
    out.field("firstValue", endValue(points, false, false));
    out.field("lastValue", endValue(points, true, false));
    out.field("segmentCount", jsonInteger(graph.segmentCount));
    // The curve as the chart draws it, in relative units or in the graph's own unit.
    out.field("isRelative", boolean(graph.isRelative));
    out.field("displayFirstValue", endValue(*graph.displaySeries, false, false));
    out.field("displayLastValue", endValue(*graph.displaySeries, true, false));
    out.field("scaleText", jsonString(workspace.ttemp.text(position + 1, 5)));
    // What the radio archive's header said about the channel. A logger file's header
    // bytes 4-7 are no transmission period, so a logger graph has 0 there.
    const bool radio = graph.isRadio();
    out.field("sensorId", jsonString(graph.sensorId));
    out.field("transmitPeriod", jsonInteger(radio ? graph.transmitPeriod() : 0));
    out.field("radioChannel", jsonString(graph.radioChannel));
    out.field("radioIndex", jsonInteger(graph.radioIndex));
    out.field("configChanged", boolean(graph.configChanged));
    out.field("segments", segmentsJson(graph, workspace.segments, withPoints));
    if (withPoints)
        out.field("data", pointsJson(points));
    return out.finish();
}

}  // namespace

QByteArray infoJson(const Workspace &workspace, const QStringList &messages, bool withPoints) {
    const GraphRegistry &graphs = workspace.graphs;
    QList<QByteArray> graphItems;
    for (int i = 0; i < graphs.count(); ++i)
        graphItems.append(graphJson(graphs.at(i), i, workspace, withPoints));
    return "{\n  \"graphs\": " + jsonLines(graphItems) +
           ",\n  \"messages\": " + jsonStringLines(messages) +
           ",\n  \"title\": " + jsonString(workspace.chart.title()) +
           ",\n  \"summary\": " + summaryJson(workspace) + "\n}\n";
}

InfoResult runInfo(const CommandLine &line) {
    ScriptedDialogs dialogs;
    Workspace workspace(dialogs);
    InfoResult result;
    result.allAdded = readSources(workspace, dialogs, line.sources);
    result.usageError = chooseSegments(workspace, line.segmentChoices);
    if (result.usageError)
        return result;
    result.messages = dialogs.messages();
    makeInfoOutput(result, workspace, line);
    return result;
}

void makeInfoOutput(InfoResult &result, const Workspace &workspace, const CommandLine &line) {
    // Only the form asked for is made: the other may be large (a JSON object for each of
    // thousands of segments).
    if (line.json)
        result.json = infoJson(workspace, result.messages, line.points);
    else
        result.summary = summaryText(workspace);
}

}  // namespace dravik::cli
