#include "data/Graphclass.h"

#include <QByteArrayView>
#include <cmath>
#include <cstring>
#include <limits>

#include "chart/ChartModel.h"
#include "common/Cp1251.h"
#include "data/ColorCycle.h"

namespace dravik {

namespace {

const QString temperature = QStringLiteral("Температура");
constexpr float tenSevenths = 1.4285715f;  // the float nearest to 10/7

template <size_t N>
QString textAt(const std::array<char, N> &bytes, size_t offset, size_t size) {
    return slotText(QByteArrayView(bytes.data() + offset, static_cast<qsizetype>(size)));
}

template <size_t N>
float floatAt(const std::array<char, N> &bytes, size_t offset) {
    float value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);  // little-endian machine
    return value;
}

// Relative units run from 0 at the lower bound to 100 at the upper one. Equal bounds
// would give an infinite or undefined scale, which would poison every relative value;
// such a channel keeps the scale 1 instead.
void setScale(Graph &graph, float lower, float upper) {
    const float quotient = 100.0f / (upper - lower);
    graph.coeff = std::isfinite(quotient) ? quotient : 1.0f;
    graph.offset = static_cast<double>(lower);
}

}  // namespace

Graph::Graph(ChartModel &chart, const HeaderBytes &header, const Descriptor47 &descriptor,
             int channel, const QString &fileName)
    : fileName(fileName), header(header), descType47(descriptor), channel(channel) {
    createSeries(chart);
    setLoggerValues();
}

Graph::Graph(ChartModel &chart, const HeaderBytes &header, const Descriptor5 &descriptor,
             int channel, const QString &fileName)
    : fileName(fileName), header(header), descType5(descriptor), channel(channel) {
    createSeries(chart);
    setLoggerValues();
}

Graph::Graph(ChartModel &chart, const HeaderBytes &header, const Descriptor6 &descriptor,
             int channel, const QString &fileName)
    : fileName(fileName), header(header), descType6(descriptor), channel(channel) {
    createSeries(chart);
    setLoggerValues();
}

Graph::Graph(ChartModel &chart, const QString &paramName, int loggerType, int radioIndex)
    : paramName(paramName), radioIndex(radioIndex) {
    header[50] = static_cast<char>(loggerType);
    createSeries(chart);
}

Graph::~Graph() { removeFromChart(); }

void Graph::createSeries(ChartModel &chart) {
    chart_ = &chart;
    displaySeries = std::make_unique<LineSeries>();
    fullSeries = std::make_unique<LineSeries>();
    chart.addSeries(displaySeries.get());
    if (displaySeries->color == creamColor) displaySeries->color = blackColor;
    color = displaySeries->color;
}

void Graph::removeFromChart() {
    if (chart_ && displaySeries) chart_->removeSeries(displaySeries.get());
}

void Graph::refreshColor() { color = displaySeries->color; }

QString Graph::loggerName() const { return textAt(header, 30, 20); }

int Graph::transmitPeriod() const {
    qint32 value;
    std::memcpy(&value, header.data() + 4, sizeof value);
    return value;
}

void Graph::setLoggerValues() {
    offset = 0;
    const bool first = channel == 1;
    switch (loggerType()) {
    case 0:
        paramName = first ? temperature : QStringLiteral("Влажность");
        coeff = first ? tenSevenths : 1.0f;
        break;
    case 1:
        paramName = temperature;
        coeff = tenSevenths;
        break;
    case 2:
        paramName = temperature;
        coeff = 0.5f;
        break;
    case 3:
        paramName = first ? QStringLiteral("Температура РС") : QStringLiteral("Температура ХС");
        coeff = first ? 0.08f : tenSevenths;
        break;
    case 4:
    case 7:
        paramName = textAt(descType47, first ? 1 : 16, 15);
        unit = first ? textAt(descType47, 31, 6) : textAt(descType47, 37, 42);
        setScale(*this, floatAt(descType47, first ? 79 : 83), floatAt(descType47, first ? 87 : 91));
        break;
    case 5:
        paramName = textAt(descType5, 1, 30);
        unit = textAt(descType5, 31, 64);
        setScale(*this, floatAt(descType5, 95), floatAt(descType5, 99));
        break;
    case 6:
        if (first) {
            paramName = textAt(descType6, 1, 15);
            unit = textAt(descType6, 16, 54);
            setScale(*this, floatAt(descType6, 70), floatAt(descType6, 74));
        } else {
            paramName = temperature;
            unit = QStringLiteral("°C");
            coeff = tenSevenths;
        }
        break;
    default:
        // An unknown logger type names nothing; the scale 1 keeps relative units equal
        // to the values themselves.
        coeff = 1.0f;
        break;
    }
    isRelative = false;
    segmentCount = 0;
}

Segment::Segment(int graphIndex, int number, const QString &paramName, const QString &unit)
    : graphIndex(graphIndex), number(number), paramName(paramName), unit(unit) {}

}  // namespace dravik
