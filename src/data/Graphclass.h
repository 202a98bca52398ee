#pragma once

// One measured channel (logger or radio): its curve on the chart, all its points as
// read, the logger file's header and descriptor bytes, and what the tables show of it.

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

#include "data/LineSeries.h"
#include "data/LoggerLayout.h"

namespace dravik {

class Graph final {
public:
    // Logger graph of every type but 5 and 6 (descriptor zeros when the type has none).
    Graph(const HeaderBytes &header, const Descriptor47 &descriptor, int channel,
          const QString &fileName);
    Graph(const HeaderBytes &header, const Descriptor5 &descriptor, int channel,
          const QString &fileName);
    Graph(const HeaderBytes &header, const Descriptor6 &descriptor, int channel,
          const QString &fileName);
    // Radio graph.
    Graph(const QString &paramName, int loggerType, int radioIndex);
    Graph(const Graph &) = delete;
    Graph &operator=(const Graph &) = delete;

    QString loggerName() const;  // header bytes 30-49 up to the first zero byte
    // The name the tables give the graph: "channel/sensor ID" for a radio graph, else
    // the logger's name.
    QString tableName() const;
    int loggerType() const { return static_cast<unsigned char>(header[50]); }
    int transmitPeriod() const;  // radio graphs: header bytes 4-7

    bool isRadio() const { return loggerType() == radioLoggerType; }

    // Adds a point to the full data; nothing else changes.
    void addPoint(double time, double value) { fullSeries->add(time, value); }
    // Copies the curve's current colour into `color` (after the user recolours it).
    void refreshColor();

    QString fileName;
    std::unique_ptr<LineSeries> displaySeries = std::make_unique<LineSeries>();
    std::unique_ptr<LineSeries> fullSeries = std::make_unique<LineSeries>();
    HeaderBytes header{};
    Descriptor47 descType47{};
    Descriptor5 descType5{};
    Descriptor6 descType6{};
    QString paramName;
    QString unit;
    double offset = 0;
    int color = 0;
    int channel = 1;
    float coeff = 1.0f;
    bool isRelative = false;
    int segmentCount = 0;
    LineSeries *lastSegmentSeries = nullptr;
    int radioIndex = 0;
    QString sensorId;
    QString radioChannel;
    bool configChanged = false;
    bool isNew = false;

private:
    void setLoggerValues();
};

// One piece of a radio channel's history between two configuration changes.
class Segment final {
public:
    Segment(int graphIndex, int number, const QString &paramName, const QString &unit);
    Segment(const Segment &) = delete;
    Segment &operator=(const Segment &) = delete;

    std::unique_ptr<LineSeries> series = std::make_unique<LineSeries>();
    int graphIndex = 0;
    int number = 0;
    QString paramName;
    QString unit;
};

}  // namespace dravik
