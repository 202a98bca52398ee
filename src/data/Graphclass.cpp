#include "data/Graphclass.h"

#include <QByteArrayView>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/Cp1251.h"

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
    // A bound that is no finite number (a damaged descriptor) would make every relative
    // value NaN: such a channel is treated like one with equal bounds.
    if (!std::isfinite(lower) || !std::isfinite(upper)) {
        graph.coeff = 1.0f;
        graph.offset = 0;
        return;
    }
    const float quotient = 100.0f / (upper - lower);
    graph.coeff = std::isfinite(quotient) ? quotient : 1.0f;
    graph.offset = static_cast<double>(lower);
}

// Name, unit and scale of the graph's channel from the descriptor slots of its type.
template <size_t N>
void describeChannel(Graph &graph, const std::array<char, N> &descriptor) {
    const ChannelSlots at = *channelSlots(graph.loggerType(), graph.channel);
    graph.paramName = textAt(descriptor, at.nameAt, at.nameSize);
    graph.unit = textAt(descriptor, at.unitAt, at.unitSize);
    setScale(graph, floatAt(descriptor, at.lowerAt), floatAt(descriptor, at.upperAt));
}

}  // namespace

Graph::Graph(const HeaderBytes &header, const Descriptor47 &descriptor, int channel,
             const QString &fileName)
    : fileName(fileName), header(header), descType47(descriptor), channel(channel) {
    setLoggerValues();
}

Graph::Graph(const HeaderBytes &header, const Descriptor5 &descriptor, int channel,
             const QString &fileName)
    : fileName(fileName), header(header), descType5(descriptor), channel(channel) {
    setLoggerValues();
}

Graph::Graph(const HeaderBytes &header, const Descriptor6 &descriptor, int channel,
             const QString &fileName)
    : fileName(fileName), header(header), descType6(descriptor), channel(channel) {
    setLoggerValues();
}

Graph::Graph(const QString &paramName, int loggerType, int radioIndex)
    : paramName(paramName), radioIndex(radioIndex) {
    header[loggerTypeAt] = static_cast<char>(loggerType);
}

void Graph::refreshColor() {
    color = displaySeries->color;
}

QString Graph::loggerName() const {
    return textAt(header, loggerNameAt, loggerNameSize);
}

QString Graph::tableName() const {
    return isRadio() ? radioChannel + QLatin1Char('/') + sensorId : loggerName();
}

int Graph::transmitPeriod() const {
    qint32 value;
    std::memcpy(&value, header.data() + transmitPeriodAt, sizeof value);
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
            describeChannel(*this, descType47);
            break;
        case 5:
            describeChannel(*this, descType5);
            break;
        case 6:
            if (first) {
                describeChannel(*this, descType6);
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
