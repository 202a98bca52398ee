#include "radio/RadioArchiveReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "common/RuFormat.h"
#include "radio/RadioImport.h"

namespace dravik {

namespace {

std::string_view viewOf(QByteArrayView bytes) {
    return {bytes.data(), static_cast<size_t>(bytes.size())};
}

QString tokenCountMessage(const QString &start, int position, const HeaderBlock &block) {
    return start + QString::number(position) + QLatin1Char(' ') +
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

// The held lines of a header block as lines of their own, numbered from 0. Every line
// gets its line break, so a last empty line stays a line.
RadioLines windowOf(const std::vector<QByteArray> &held) {
    QByteArray bytes;
    for (const QByteArray &line : held) {
        bytes += line;
        bytes += '\n';
    }
    return RadioLines(std::move(bytes));
}

}  // namespace

RadioArchiveReader::RadioArchiveReader(GraphRegistry &graphs, SegmentMap &segments)
    : graphs_(graphs), segments_(segments) {}

void RadioArchiveReader::showProgressIn(ProgressState &progress, int totalLines,
                                        int nonEmptyLines) {
    progress_ = &progress;
    totalLines_ = totalLines;
    nonEmptyLines_ = nonEmptyLines;
}

void RadioArchiveReader::endProgress() {
    if (progress_ && state_ != State::FirstBlock) {
        progress_->setBarVisible(false);
        progress_->close();
    }
    progress_ = nullptr;
    totalLines_ = 0;
}

bool RadioArchiveReader::feed(QByteArrayView piece) {
    if (state_ == State::Stopped || piece.isEmpty())
        return !failed_;
    if (skipLf_) {
        skipLf_ = false;
        if (piece.front() == '\n')
            piece = piece.sliced(1);
    }
    if (partial_.isEmpty()) {
        splitLines(piece);
    } else {
        partial_.append(piece);
        const QByteArray work = std::exchange(partial_, QByteArray());
        splitLines(work);
        // The line before the next may lie in `work`, which goes now.
        if (!previous_.isNull() && previous_.data() != previousCopy_.constData()) {
            previousCopy_ = previous_.toByteArray();
            previous_ = previousCopy_;
        }
        return !failed_;
    }
    if (!previous_.isNull() && previous_.data() != previousCopy_.constData()) {
        previousCopy_ = previous_.toByteArray();
        previous_ = previousCopy_;
    }
    return !failed_;
}

// Takes every line of `work` that its line break ends; the rest waits in partial_. A
// line ends at CR LF, at a lone CR or at a lone LF.
void RadioArchiveReader::splitLines(QByteArrayView work) {
    const char *data = work.data();
    const qsizetype size = work.size();
    qsizetype pos = 0;
    qsizetype lf = -1;
    while (pos < size && state_ != State::Stopped) {
        if (lf < pos) {
            const void *found = std::memchr(data + pos, '\n', static_cast<size_t>(size - pos));
            lf = found ? static_cast<const char *>(found) - data : size;
        }
        const void *crFound = std::memchr(data + pos, '\r', static_cast<size_t>(lf - pos));
        qsizetype end = 0;
        qsizetype next = 0;
        if (crFound) {
            end = static_cast<const char *>(crFound) - data;
            next = end + 1 == lf ? lf + 1 : end + 1;
            // A CR ending the piece: an LF first in the next one belongs to it.
            skipLf_ = end + 1 == size;
        } else if (lf < size) {
            end = lf;
            next = lf + 1;
        } else {
            partial_ = work.sliced(pos).toByteArray();
            return;
        }
        takeLine(QByteArrayView(data + pos, end - pos));
        pos = next;
    }
}

bool RadioArchiveReader::finish() {
    if (state_ != State::Stopped && !partial_.isEmpty()) {
        const QByteArray last = std::exchange(partial_, QByteArray());
        takeLine(last);
        previous_ = QByteArrayView();
    }
    skipLf_ = false;
    if (state_ == State::FirstBlock || state_ == State::Block)
        readHeldBlock();
    if (!failed_) {
        endProgress();
        state_ = State::Stopped;
    }
    return !failed_;
}

void RadioArchiveReader::takeLine(QByteArrayView line) {
    const int number = lineNumber_++;
    switch (state_) {
        case State::FirstBlock:
        case State::Block:
            held_.push_back(line.toByteArray());
            if (held_.size() == static_cast<size_t>(headerBlockLines))
                readHeldBlock();
            return;
        case State::Body:
            showProgress(number);
            takeBodyLine(line);
            previous_ = line;
            return;
        case State::Stopped:
            return;
    }
}

void RadioArchiveReader::takeBodyLine(QByteArrayView line) {
    const int position = lineNumber_ - 1;
    splitTokens(line, tokens_);
    switch (classifyTokens(tokens_, block_.sensorCount + 1)) {
        case LineKind::LineEmpty:
            break;
        case LineKind::LineHeaderStart:
            // The block opens with the line before; it is read once its 16 lines are in.
            held_.clear();
            held_.push_back(previous_.toByteArray());
            held_.push_back(line.toByteArray());
            heldFrom_ = position - 1;
            state_ = State::Block;
            break;
        case LineKind::LineMatch:
            if (!roomMade_)
                makeRoom(position);
            if (!readMeasurement(tokens_)) {
                fail(lineMessage(QStringLiteral("Нарушение формата архива на строке №"), position,
                                 block_.sensorCount));
            }
            break;
        case LineKind::LineMismatch:
            fail(lineMessage(
                QStringLiteral("Ошибка в структуре данных. Нарушение формата архива на строке №"),
                position, block_.sensorCount));
            break;
    }
}

void RadioArchiveReader::readHeldBlock() {
    const RadioLines window = windowOf(held_);
    if (state_ == State::FirstBlock)
        readFirstBlock(window);
    else
        readLaterBlock(window);
    if (state_ == State::Body) {
        previousCopy_ = held_.empty() ? QByteArray() : held_.back();
        previous_ = previousCopy_;
    }
    held_.clear();
}

void RadioArchiveReader::readFirstBlock(const RadioLines &window) {
    block_ = ReadHeaderBlock(window, 0, true, true, graphs_);
    if (!block_.ok) {
        fail(tokenCountMessage(QStringLiteral("Ошибка!! Нарушение формата архива на строчке №"),
                               block_.position, block_));
        return;
    }
    // Every measurement is dated from the archive start: token 2 of line 3.
    const QStringList startLine = SplitTokens(window.text(3));
    const std::optional<double> start = parseDate(startLine.value(2));
    if (!start) {
        fail(QStringLiteral("Ошибка!! Не читается дата начала архива на строчке №3: ") +
             startLine.value(2));
        return;
    }
    startDate_ = *start;
    previousTimeOfDay_ = parseTimeOfDay(QStringView(startLine.value(3)));
    state_ = State::Body;
    if (progress_) {
        progress_->setCaption(radioLoadingCaption);
        progress_->setBarVisible(true);
        progress_->setBarRange(block_.position, totalLines_);
        progress_->show();
    }
}

void RadioArchiveReader::readLaterBlock(const RadioLines &window) {
    const HeaderBlock next = ReadHeaderBlock(window, 0, false, true, graphs_);
    if (!next.ok) {
        fail(tokenCountMessage(QStringLiteral("Ошибка! Нарушение формата архива на строчке №"),
                               heldFrom_ + next.position, next));
        return;
    }
    beginBlock(next);
    state_ = State::Body;
}

bool RadioArchiveReader::fail(const QString &message) {
    // The progress window is up once the first block was read.
    if (progress_ && state_ != State::FirstBlock) {
        progress_->setBarVisible(false);
        progress_->close();
    }
    failed_ = true;
    message_ = message;
    state_ = State::Stopped;
    held_.clear();
    partial_.clear();
    return false;
}

// The bar moves in steps of a two-hundredth, so a file of a million lines does not
// repaint the progress window a million times.
void RadioArchiveReader::showProgress(int position) {
    if (!progress_ || position < nextProgressStep_)
        return;
    progress_->setBarPosition(position);
    nextProgressStep_ = position + std::max(1, totalLines_ / 200);
}

// When the first measurement line is met and the file's lines are known, each channel
// gets room at once for a reading on every line still to come that is not empty. A file
// of header blocks alone, or of empty lines, asks for nothing.
void RadioArchiveReader::makeRoom(int position) {
    roomMade_ = true;
    if (totalLines_ <= 0)
        return;
    const int lineCount = std::min(totalLines_ - position, nonEmptyLines_);
    for (const auto &graph : graphs_)
        graph->fullSeries->reserve(static_cast<size_t>(std::max(0, lineCount)));
}

void RadioArchiveReader::openSegment(int w, const QString &paramName, const QString &unit) {
    Graph &graph = graphs_.at(w);
    ++graph.segmentCount;
    Segment &segment =
        segments_.insert(std::make_unique<Segment>(w, graph.segmentCount, paramName, unit));
    graph.lastSegmentSeries = segment.series.get();
}

void RadioArchiveReader::split(int w, const QString &oldParam, const QString &oldUnit,
                               const QString &newParam, const QString &newUnit) {
    openSegment(w, oldParam, oldUnit);
    graphs_.at(w).lastSegmentSeries->copyFrom(*graphs_.at(w).fullSeries);
    openSegment(w, newParam, newUnit);
}

void RadioArchiveReader::beginBlock(const HeaderBlock &next) {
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

bool RadioArchiveReader::readMeasurement(const std::vector<QByteArrayView> &tokens) {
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
    ++measurements_;
    newestTime_ = t;
    return true;
}

}  // namespace dravik
