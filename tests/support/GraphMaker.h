#pragma once

// Graphs made directly in a workspace for tests of the tables, the filter and the
// deletes: logger graphs of any type with a short ASCII name, radio graphs with their
// channel and sensor texts, and their points.

#include <QString>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "app/Workspace.h"

// Failed comparisons of texts show the texts.
inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}

namespace dravik::test {

using PointList = std::vector<std::pair<double, double>>;  // (time, value)

// A logger graph of `type` and `channel` named `name` (ASCII, at most 20 characters),
// not yet in a registry. Types 4 and 7 take their names, units and bounds from
// `descriptor`.
std::unique_ptr<Graph> makeLoggerGraph(int type, int channel, const QString &name,
                                       const Descriptor47 &descriptor = {});
// The same with `count` points `spacing` days apart from `start`, point i of value
// `valueAt(i)`: the benchmarks' big graphs.
std::unique_ptr<Graph> makeFilledGraph(int type, const QString &name, int count, double start,
                                       double spacing, const std::function<double(int)> &valueAt,
                                       const Descriptor47 &descriptor = {});
// A type 4 and 7 descriptor naming channel 1 with its relative-units bounds.
Descriptor47 channelOneDescriptor(const char *paramName, const char *unit, float lower,
                                  float upper);

// Logger graph of `type` and `channel`, named `name` (ASCII, at most 20 characters).
Graph &addLoggerGraph(GraphRegistry &graphs, int type, int channel, const QString &name,
                      const PointList &points = {});
Graph &addLoggerGraph(Workspace &workspace, int type, int channel, const QString &name,
                      const PointList &points = {});
// Type-4 graph with the given parameter, unit and scale.
Graph &addScaledGraph(Workspace &workspace, const QString &paramName, const QString &unit,
                      double offset, float coeff, const PointList &points = {});
// Radio graph "channel/sensor" whose radio index is its registry position.
Graph &addRadioGraph(Workspace &workspace, const QString &channel, const QString &sensor,
                     const QString &paramName, const QString &unit, const PointList &points = {});
// `count` points one minute apart from `start`, values from `value` up by `increment`.
PointList minutes(double start, int count, double value = 0, double increment = 1);

// Date-time number of a day and time of day.
double at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace dravik::test
