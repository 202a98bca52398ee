/*
 * Builds a Workspace wired to scripted dialogs and gives tests helpers that create Graph objects,
 * fill them with points and append them to ws.graphs. Logger graphs are built from fabricated
 * header and descriptor byte arrays; the type helpers first write channel 1's name, unit and
 * bounds at the offsets channelSlots reports for the logger type. Radio graphs are built from a
 * name and then given unit, offset and coeff directly. The constructor swaps the chart window's
 * table-timer restart hook for a counter, so tests can check how many restarts an operation
 * causes. dialogs is declared before ws because ws is built from it.
 */
#pragma once

// A workspace with scripted dialogs and graphs made directly through the Graph
// constructors, for the chart window's window-free operations.

#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/Workspace.h"
#include "common/ScriptedDialogs.h"
#include "data/Graphclass.h"

namespace dravik::test {

using Points = std::initializer_list<std::pair<double, double>>;

// A date-time number: whole day plus hours.
inline double dayAt(int day, double hours) {
    // The fraction of the day comes from hours / 24; for example dayAt(45000, 10) is 45000 +
    // 10/24, about 45000.4167.
    return day + hours / 24.0;
}

class ChartCoreFixture : public ::testing::Test {
protected:
    ChartCoreFixture() {
        // Each restart the code under test asks for bumps tableTimerRestarts instead of touching a
        // real timer.
        ws.chartWindow.restartTableTimer = [this] { ++tableTimerRestarts; };
    }

    // Starts from an all-zero array. The name is copied without its terminator and cut to
    // loggerNameSize bytes, so untouched bytes stay zero. The type goes into the single byte at
    // loggerTypeAt.
    static HeaderBytes header(int loggerType, const char *loggerName = "Logger") {
        HeaderBytes bytes{};
        std::memcpy(bytes.data() + loggerNameAt, loggerName,
                    std::min<size_t>(std::strlen(loggerName), loggerNameSize));
        bytes[loggerTypeAt] = static_cast<char>(loggerType);
        return bytes;
    }

    template <size_t N>
    static void putText(std::array<char, N> &bytes, size_t at, const char *text) {
        // Copies the text without its terminating zero, so the caller must keep at plus the text
        // length within N. Bytes after the text are left as they were, which is zero in a fresh
        // array.
        std::memcpy(bytes.data() + at, text, std::strlen(text));
    }
    template <size_t N>
    static void putFloat(std::array<char, N> &bytes, size_t at, float value) {
        // Writes the float's raw bytes in host byte order at the given offset.
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }

    static void fill(Graph &graph, Points points) {
        // Points are added in the order given; nothing is sorted here.
        for (const auto &[time, value] : points)
            graph.addPoint(time, value);
    }

    // Fills the graph before it is handed over, then returns the reference that append gives back
    // for the graph now owned by ws.graphs.
    Graph &add(std::unique_ptr<Graph> graph, Points points) {
        fill(*graph, points);
        return ws.graphs.append(std::move(graph));
    }

    // Logger types 0-3 and unknown types: no descriptor.
    Graph &addLogger(int loggerType, int channel, Points points = {}) {
        // Every logger made here reads the same fixed file name and an all-zero descriptor; only
        // the type and the channel vary.
        return add(std::make_unique<Graph>(header(loggerType), Descriptor47{}, channel,
                                           QStringLiteral("f.dat")),
                   points);
    }

    // Types 4 and 7, channel 1: name, unit and bounds from the descriptor.
    // Writes channel 1's name, unit and bounds where the type's descriptor keeps them.
    template <size_t N>
    static void describe(std::array<char, N> &d, int loggerType, const char *name, const char *unit,
                         float lower, float upper) {
        // Dereferences the result of channelSlots unchecked, so describe is only called with types
        // whose channel 1 has slots, here 4, 5, 6 and 7.
        const ChannelSlots at = *channelSlots(loggerType, 1);
        putText(d, size_t(at.nameAt), name);
        putText(d, size_t(at.unitAt), unit);
        putFloat(d, size_t(at.lowerAt), lower);
        putFloat(d, size_t(at.upperAt), upper);
    }

    Graph &addType4(const char *name, const char *unit, float lower, float upper,
                    Points points = {}, int loggerType = 4) {
        Descriptor47 d{};
        // The default type is 4; passing 7 reuses the same Descriptor47 layout with type 7's
        // offsets.
        describe(d, loggerType, name, unit, lower, upper);
        return add(std::make_unique<Graph>(header(loggerType), d, 1, QStringLiteral("f.dat")),
                   points);
    }

    Graph &addType5(const char *name, const char *unit, float lower, float upper,
                    Points points = {}) {
        Descriptor5 d{};
        describe(d, 5, name, unit, lower, upper);
        return add(std::make_unique<Graph>(header(5), d, 1, QStringLiteral("f.dat")), points);
    }

    Graph &addType6(int channel, const char *name, const char *unit, float lower, float upper,
                    Points points = {}) {
        Descriptor6 d{};
        // describe always fills channel 1's slots, so a type 6 graph on another channel reads none
        // of these values.
        describe(d, 6, name, unit, lower, upper);
        return add(std::make_unique<Graph>(header(6), d, channel, QStringLiteral("f.dat")), points);
    }

    Graph &addRadio(const QString &name, const QString &unit, double offset, float coeff,
                    Points points = {}) {
        // The third argument is the graph count before this graph is appended, so the first radio
        // graph gets 0.
        auto graph = std::make_unique<Graph>(name, radioLoggerType, ws.graphs.count());
        graph->unit = unit;
        graph->offset = offset;
        graph->coeff = coeff;
        return add(std::move(graph), points);
    }

    // Reads the displayed series, which holds converted values once a graph is drawn in relative
    // units, not the raw points.
    static std::vector<double> shownValues(const Graph &graph) { return graph.displaySeries->ys(); }

    ScriptedDialogs dialogs;
    Workspace ws{dialogs};
    int tableTimerRestarts = 0;
};

}  // namespace dravik::test
