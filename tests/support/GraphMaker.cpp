/*
 * Builds Graph objects directly, without reading any files. Logger graphs get a zeroed header that
 * holds only the name and the type byte. Radio graphs get their channel and sensor texts. Both get
 * points through Graph::addPoint, except filled graphs, which receive all their points in one
 * assignment. The add* helpers append to a registry and return a reference to the stored graph,
 * and the scaled and radio helpers use the registry's current count to name or index the new
 * graph. minutes and at produce times measured in days.
 */
#include "support/GraphMaker.h"

#include <QDate>
#include <cstring>

namespace dravik::test {

namespace {

HeaderBytes headerOf(int type, const QString &name) {
    // Bytes other than the name and the type remain zero.
    HeaderBytes header{};
    // Only the first 20 bytes of the Latin-1 form are copied into the header.
    const QByteArray bytes = name.toLatin1().left(20);
    std::copy(bytes.begin(), bytes.end(), header.begin() + loggerNameAt);
    header[loggerTypeAt] = static_cast<char>(type);
    return header;
}

void addPoints(Graph &graph, const PointList &points) {
    // Points are added in list order, one addPoint call each.
    for (const auto &[time, value] : points)
        graph.addPoint(time, value);
}

}  // namespace

std::unique_ptr<Graph> makeLoggerGraph(int type, int channel, const QString &name,
                                       const Descriptor47 &descriptor) {
    return std::make_unique<Graph>(headerOf(type, name), descriptor, channel,
                                   name + QStringLiteral(".dat"));
}

std::unique_ptr<Graph> makeFilledGraph(int type, const QString &name, int count, double start,
                                       double spacing, const std::function<double(int)> &valueAt,
                                       const Descriptor47 &descriptor) {
    // Filled graphs always use channel 1.
    auto graph = makeLoggerGraph(type, 1, name, descriptor);
    std::vector<double> times(static_cast<size_t>(count));
    std::vector<double> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Times step evenly from the start: start 100, spacing 0.5 and count 3 give 100, 100.5 and
        // 101.
        times[static_cast<size_t>(i)] = start + i * spacing;
        values[static_cast<size_t>(i)] = valueAt(i);
    }
    // All points are handed to the full series in a single call instead of one addPoint per point,
    // which keeps the large benchmark graphs quick to build.
    graph->fullSeries->assignPoints(std::move(times), std::move(values), true);
    return graph;
}

Descriptor47 channelOneDescriptor(const char *paramName, const char *unit, float lower,
                                  float upper) {
    // Type 4's slot layout for channel 1 is used; the optional is dereferenced without a check.
    const ChannelSlots at = *channelSlots(4, 1);
    Descriptor47 d{};
    // Texts are clipped to their slot sizes. Because the descriptor starts zeroed, a shorter text
    // stays zero-terminated, but one that fills its slot has no terminator.
    std::memcpy(d.data() + at.nameAt, paramName,
                std::min<size_t>(std::strlen(paramName), size_t(at.nameSize)));
    std::memcpy(d.data() + at.unitAt, unit,
                std::min<size_t>(std::strlen(unit), size_t(at.unitSize)));
    // The bounds are stored as the float's raw bytes in host byte order.
    std::memcpy(d.data() + at.lowerAt, &lower, sizeof lower);
    std::memcpy(d.data() + at.upperAt, &upper, sizeof upper);
    return d;
}

Graph &addLoggerGraph(GraphRegistry &graphs, int type, int channel, const QString &name,
                      const PointList &points) {
    auto graph = makeLoggerGraph(type, channel, name);
    addPoints(*graph, points);
    // The registry takes ownership, and the returned reference points at the stored graph.
    return graphs.append(std::move(graph));
}

Graph &addLoggerGraph(Workspace &workspace, int type, int channel, const QString &name,
                      const PointList &points) {
    return addLoggerGraph(workspace.graphs, type, channel, name, points);
}

Graph &addScaledGraph(Workspace &workspace, const QString &paramName, const QString &unit,
                      double offset, float coeff, const PointList &points) {
    // The name is "G" followed by the count before the append, so the second graph added gets
    // "G1".
    const QString name = QStringLiteral("G%1").arg(workspace.graphs.count());
    // The scale fields are set after the append through the returned reference.
    Graph &graph = addLoggerGraph(workspace, 4, 1, name, points);
    graph.paramName = paramName;
    graph.unit = unit;
    graph.offset = offset;
    graph.coeff = coeff;
    return graph;
}

Graph &addRadioGraph(Workspace &workspace, const QString &channel, const QString &sensor,
                     const QString &paramName, const QString &unit, const PointList &points) {
    // The count is read before the append, so the radio index equals the graph's registry
    // position.
    const int index = workspace.graphs.count();
    auto graph = std::make_unique<Graph>(paramName, radioLoggerType, index);
    graph->radioChannel = channel;
    graph->sensorId = sensor;
    graph->unit = unit;
    addPoints(*graph, points);
    return workspace.graphs.append(std::move(graph));
}

PointList minutes(double start, int count, double value, double increment) {
    PointList points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points.emplace_back(start + i / 1440.0, value + i * increment);
    return points;
}

double at(int year, int month, int day, int hour, int minute, int second) {
    // Day 0 is 30 December 1899, so at(1900, 1, 1, 12) is 2 + 0.5 = 2.5.
    const qint64 days = QDate(1899, 12, 30).daysTo(QDate(year, month, day));
    return static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

}  // namespace dravik::test
