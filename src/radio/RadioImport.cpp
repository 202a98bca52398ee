#include "radio/RadioImport.h"

#include <QByteArrayView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "common/RuFormat.h"
#include "data/RadioFormat.h"

namespace dravik {

namespace {

std::string_view viewOf(QByteArrayView bytes) {
    return {bytes.data(), static_cast<size_t>(bytes.size())};
}

QString tokenCountMessage(const QString &start, const HeaderBlock &block) {
    return start + QString::number(block.position) + QLatin1Char(' ') +
           QString::number(block.tokens.size());
}

QString lineMessage(const QString &start, int position, int sensors) {
    return start + QString::number(position) + QStringLiteral("Число сенсоров= ") +
           QString::number(sensors);
}

// Seconds of a span of days, rounded to the nearest whole second, ties to even.
double wholeSeconds(double days) {
    return std::nearbyint(days * 86400.0);
}

// A step back of the time of day of this many seconds or more is midnight; a smaller one
// is a correction of the receiver's clock.
constexpr double midnightStepBack = 2 * 3600;

class Import final {
public:
    Import(const RadioLines &lines, GraphRegistry &graphs, SegmentMap &segments,
           ProgressState &progress)
        : lines_(lines), graphs_(graphs), segments_(segments), progress_(progress) {}

    RadioImportResult run();

private:
    RadioImportResult fail(const QString &message) {
        progress_.setBarVisible(false);
        progress_.close();
        return {false, message};
    }
    void showProgress(int position);
    void makeRoom(int position);
    void openSegment(int w, const QString &paramName, const QString &unit);
    void split(int w, const QString &oldParam, const QString &oldUnit, const QString &newParam,
               const QString &newUnit);
    void beginBlock(const HeaderBlock &next);
    bool readMeasurement(const std::vector<QByteArrayView> &tokens);

    const RadioLines &lines_;
    GraphRegistry &graphs_;
    SegmentMap &segments_;
    ProgressState &progress_;

    HeaderBlock block_;  // the block in force
    double startDate_ = 0;
    // Measurement lines whose time of day went back past midnight, so far.
    int daysPassed_ = 0;
    // The time of day before the next measurement line: the archive start's, then the
    // line before.
    std::optional<double> previousTimeOfDay_;
    bool blockJustBegun_ = false;
    int nextProgressStep_ = 0;
    bool roomMade_ = false;
};

RadioImportResult Import::run() {
    block_ = ReadHeaderBlock(lines_, 0, true, true, graphs_);
    if (!block_.ok) {
        return {false,
                tokenCountMessage(QStringLiteral("Ошибка!! Нарушение формата архива на строчке №"),
                                  block_)};
    }
    // Every measurement is dated from the archive start: token 2 of line 3.
    const QStringList startLine = SplitTokens(lines_.text(3));
    const std::optional<double> start = parseDate(startLine.value(2));
    if (!start) {
        return {false, QStringLiteral("Ошибка!! Не читается дата начала архива на строчке №3: ") +
                           startLine.value(2)};
    }
    startDate_ = *start;
    previousTimeOfDay_ = parseTimeOfDay(QStringView(startLine.value(3)));

    int position = block_.position;
    progress_.setCaption(radioLoadingCaption);
    progress_.setBarVisible(true);
    progress_.setBarRange(position, lines_.count());
    progress_.show();

    std::vector<QByteArrayView> tokens;
    for (; position < lines_.count(); ++position) {
        showProgress(position);
        splitTokens(lines_.bytes(position), tokens);
        switch (classifyTokens(tokens, block_.sensorCount + 1)) {
            case LineKind::LineEmpty:
                break;
            case LineKind::LineHeaderStart: {
                const HeaderBlock next =
                    ReadHeaderBlock(lines_, position - 1, false, true, graphs_);
                if (!next.ok) {
                    return fail(tokenCountMessage(
                        QStringLiteral("Ошибка! Нарушение формата архива на строчке №"), next));
                }
                beginBlock(next);
                position = next.position - 1;
                break;
            }
            case LineKind::LineMatch:
                if (!roomMade_)
                    makeRoom(position);
                if (!readMeasurement(tokens)) {
                    return fail(lineMessage(QStringLiteral("Нарушение формата архива на строке №"),
                                            position, block_.sensorCount));
                }
                break;
            case LineKind::LineMismatch:
                return fail(lineMessage(
                    QStringLiteral(
                        "Ошибка в структуре данных. Нарушение формата архива на строке №"),
                    position, block_.sensorCount));
        }
    }
    progress_.setBarVisible(false);
    progress_.close();
    return {true, QString()};
}

// The bar moves in steps of a two-hundredth, so a file of a million lines does not
// repaint the progress window a million times.
void Import::showProgress(int position) {
    if (position < nextProgressStep_)
        return;
    progress_.setBarPosition(position);
    nextProgressStep_ = position + std::max(1, lines_.count() / 200);
}

// When the first measurement line is met, each channel gets room at once for a reading
// on every line still to come that is not empty. A file of header blocks alone, or of
// empty lines, asks for nothing.
void Import::makeRoom(int position) {
    roomMade_ = true;
    const int lineCount = std::min(lines_.count() - position, lines_.nonEmptyCount());
    for (const auto &graph : graphs_)
        graph->fullSeries->reserve(static_cast<size_t>(lineCount));
}

void Import::openSegment(int w, const QString &paramName, const QString &unit) {
    Graph &graph = graphs_.at(w);
    ++graph.segmentCount;
    Segment &segment =
        segments_.insert(std::make_unique<Segment>(w, graph.segmentCount, paramName, unit));
    graph.lastSegmentSeries = segment.series.get();
}

void Import::split(int w, const QString &oldParam, const QString &oldUnit, const QString &newParam,
                   const QString &newUnit) {
    openSegment(w, oldParam, oldUnit);
    graphs_.at(w).lastSegmentSeries->copyFrom(*graphs_.at(w).fullSeries);
    openSegment(w, newParam, newUnit);
}

void Import::beginBlock(const HeaderBlock &next) {
    const int n = block_.sensorCount;
    const int m = next.sensorCount;
    // Channels the block in force did not have.
    for (int w = n; w < m; ++w) {
        Graph &graph = graphs_.at(w);
        if (!graph.fullSeries->isEmpty()) {
            if (graph.segmentCount == 0)
                split(w, graph.paramName, graph.unit, next.symbol(w), next.unit(w));
            else
                openSegment(w, next.symbol(w), next.unit(w));
        }
        graph.configChanged = true;
    }
    // Channels of both blocks: only a changed indication symbol (or the identity line's
    // mark) opens a segment.
    for (int w = 0; w < std::min(n, m); ++w) {
        Graph &graph = graphs_.at(w);
        if (next.symbol(w) == block_.symbol(w) && !graph.configChanged)
            continue;
        if (graph.segmentCount == 0)
            split(w, block_.symbol(w), block_.unit(w), next.symbol(w), next.unit(w));
        else
            openSegment(w, next.symbol(w), next.unit(w));
        graph.configChanged = true;
    }
    block_ = next;
    blockJustBegun_ = true;
}

bool Import::readMeasurement(const std::vector<QByteArrayView> &tokens) {
    const std::optional<double> timeOfDay = parseTimeOfDay(viewOf(tokens.front()));
    if (!timeOfDay)
        return false;
    // A time of day two hours or more earlier than the line before means the recording
    // passed midnight. A smaller step back is the receiver's clock being corrected (a
    // synchronisation, a summer-time hour): the date stays.
    if (previousTimeOfDay_ && wholeSeconds(*previousTimeOfDay_ - *timeOfDay) >= midnightStepBack)
        ++daysPassed_;
    previousTimeOfDay_ = timeOfDay;
    const double t = startDate_ + daysPassed_ + *timeOfDay;

    for (int o = 0; o < block_.sensorCount; ++o) {
        Graph &graph = graphs_.at(o);
        const std::optional<double> reading =
            parseNumber(viewOf(tokens[static_cast<size_t>(o) + 1]));
        const double y = reading.value_or(0);
        LineSeries &target = graph.segmentCount == 0 ? *graph.fullSeries : *graph.lastSegmentSeries;
        if (blockJustBegun_ && target.count() >= 2 &&
            (graph.segmentCount == 0 || !graph.configChanged)) {
            const double last = target.lastX();
            const double interval = last - target.x(target.count() - 2);
            if (wholeSeconds(t - last) > wholeSeconds(interval)) {
                const double marker =
                    graph.segmentCount == 0 && reading ? pauseMarkerValue : pauseMarkerOfSegment;
                target.add(last + interval, marker);
                target.add(t - interval, marker);
            }
        }
        target.add(t, y);
        graph.configChanged = false;
    }
    blockJustBegun_ = false;
    return true;
}

}  // namespace

RadioImportResult importRadioLines(const RadioLines &lines, GraphRegistry &graphs,
                                   SegmentMap &segments, ProgressState &progress) {
    return Import(lines, graphs, segments, progress).run();
}

void ComputeRadioScales(GraphRegistry &graphs) {
    for (const auto &graph : graphs) {
        if (!graph->isRadio())
            continue;
        const LineSeries &full = *graph->fullSeries;
        graph->offset = full.minY();
        const double range = full.maxY() - full.minY();
        if (range != 0) {
            // A range too small or too large for a scale (it would be infinite or 0)
            // keeps the scale 1, as a logger channel without usable bounds does.
            const float coeff = static_cast<float>(100.0 / range);
            graph->coeff = std::isfinite(coeff) && coeff != 0 ? coeff : 1.0f;
        } else if (graph->offset != 0) {
            graph->coeff = 1.0f;
            graph->offset -= 100;
        }
    }
}

}  // namespace dravik
