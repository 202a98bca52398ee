/*
 * Splits the receiver's text lines into tokens separated by blanks and tabs, classifies a line by
 * its tokens, and reads the 16-line header block that describes the receiver's channels.
 * ReadHeaderBlock walks the block line by line through SplitTokens and classifyTokens and stops at
 * the first line that fails its check. It writes channel details into the graphs of the shared
 * GraphRegistry that are still marked new. The byte-view overloads give the same tokens and kinds
 * without building QStrings.
 */
#include "data/RadioFormat.h"

#include <cstring>
#include <optional>

#include "common/RuFormat.h"

namespace dravik {

namespace {

bool isSeparator(char16_t c) {
    return c == u' ' || c == u'\t';
}

// The model token as bytes, so that the QByteArrayView overload tests the prefix without decoding
// the line.
const QByteArray modelBytes = QByteArrayLiteral("ND-3A");

bool startsWithModel(QStringView token) {
    return token.startsWith(modelToken);
}
bool startsWithModel(QByteArrayView token) {
    return token.startsWith(modelBytes);
}

// The order of the tests settles overlaps. A line opening with the model token is a header start
// even when it has `expected` tokens, and with `expected` 0 an empty line matches before it could
// count as empty.
template <typename Tokens>
LineKind classify(const Tokens &tokens, int expected) {
    if (!tokens.empty() && startsWithModel(tokens.front()))
        return LineKind::LineHeaderStart;
    if (static_cast<int>(tokens.size()) == expected)
        return LineKind::LineMatch;
    if (tokens.empty())
        return LineKind::LineEmpty;
    return LineKind::LineMismatch;
}

bool isMarker(const QString &value) {
    return value == noConnectionMarker || value == noSensorMarker;
}

// The text of two tokens joined by one blank reads as a date and time, or else the
// third token alone reads as a time of day. A missing token never reads.
bool readsAsDateOrTime(const QStringList &tokens, int first) {
    if (tokens.size() > first + 1 &&
        parseDateTime(tokens.at(first) + QLatin1Char(' ') + tokens.at(first + 1)))
        return true;
    // The fallback looks at token index 3 whatever `first` is, so the date line (first 1) also
    // passes with a time of day at index 3.
    return tokens.size() > 3 && parseTimeOfDay(tokens.at(3)).has_value();
}

// Copies the four bytes of `period`, as they lie in memory, into the header slot at
// transmitPeriodAt.
void setTransmitPeriod(Graph &graph, qint32 period) {
    std::memcpy(graph.header.data() + transmitPeriodAt, &period, sizeof period);
}

}  // namespace

// Runs of blanks and tabs, leading and trailing ones included, yield no empty tokens: " a\t\tb "
// gives ["a", "b"].
QStringList SplitTokens(QStringView line) {
    QStringList tokens;
    qsizetype pos = 0;
    const qsizetype size = line.size();
    while (pos < size) {
        while (pos < size && isSeparator(line[pos].unicode()))
            ++pos;
        const qsizetype start = pos;
        while (pos < size && !isSeparator(line[pos].unicode()))
            ++pos;
        if (pos > start)
            tokens.append(line.sliced(start, pos - start).toString());
    }
    return tokens;
}

// The views point into `line`'s bytes, so they last only as long as those bytes do.
void splitTokens(QByteArrayView line, std::vector<QByteArrayView> &tokens) {
    tokens.clear();
    const char *data = line.data();
    const qsizetype size = line.size();
    qsizetype pos = 0;
    while (pos < size) {
        while (pos < size && (data[pos] == ' ' || data[pos] == '\t'))
            ++pos;
        const qsizetype start = pos;
        while (pos < size && data[pos] != ' ' && data[pos] != '\t')
            ++pos;
        if (pos > start)
            tokens.emplace_back(data + start, pos - start);
    }
}

LineKind classifyTokens(const QStringList &tokens, int expected) {
    return classify(tokens, expected);
}

LineKind classifyTokens(const std::vector<QByteArrayView> &tokens, int expected) {
    return classify(tokens, expected);
}

// A line the file lacks gets no tokens, so it reads as LineMatch when `expected` is 0 and as
// LineEmpty otherwise.
ClassifiedLine ClassifyLine(const RadioLines &lines, int index, int expected) {
    ClassifiedLine result;
    if (lines.contains(index))
        result.tokens = SplitTokens(lines.text(index));
    result.kind = classifyTokens(result.tokens, expected);
    return result;
}

HeaderBlock ReadHeaderBlock(const RadioLines &lines, int position, bool assignFields,
                            bool createChannels, GraphRegistry &graphs) {
    HeaderBlock block;
    const int s = position;
    block.position = s;
    // Each failure returns a copy of the block read so far, with ok still false and position moved
    // to the failing line.
    const auto fail = [&block](int at) {
        block.position = at;
        return block;
    };
    // Reads a line that must exist; a missing one has no tokens and fails its check.
    const auto tokensOf = [&lines, &block](int line) {
        block.tokens = lines.contains(line) ? SplitTokens(lines.text(line)) : QStringList();
        return block.tokens;
    };

    // 1. The empty line that opens the block.
    if (classifyTokens(tokensOf(s), 0) != LineKind::LineMatch)
        return fail(s);
    // 2. The identity line must exist.
    if (!lines.contains(s + 1))
        return fail(0);
    // 3. Graphs of the receiver named by the identity line have changed configuration.
    const QStringList identity = tokensOf(s + 1);
    // An identity line that starts with the model token classifies as a header start, not a match,
    // so any identity line with tokens other than exactly four plain ones flags the graphs whose
    // sensor ID equals its last token.
    if (classifyTokens(identity, 4) != LineKind::LineMatch && !identity.isEmpty()) {
        for (const auto &graph : graphs)
            if (graph->sensorId == identity.last())
                graph->configChanged = true;
    }
    // 4. Date line, archive start, stop and period: dates and times that read.
    for (int line = s + 2; line <= s + 5; ++line) {
        // The date line joins tokens 1 and 2; the start, stop and period lines join tokens 2 and
        // 3.
        if (!readsAsDateOrTime(tokensOf(line), line == s + 2 ? 1 : 2))
            return fail(line);
    }
    // 5. The channel configuration line gives the sensor count.
    QStringList channelLine = tokensOf(s + 6);
    if (channelLine.size() < 2)
        return fail(s + 6);
    // The first two tokens are labels, so a line of five tokens describes n = 3 sensors; n may be
    // 0.
    const int n = static_cast<int>(channelLine.size()) - 2;
    if (n > maxSensors)
        return fail(s + 6);
    block.tokens = channelLine.mid(2);
    for (const QString &value : std::as_const(block.tokens))
        if (!parseInteger(value))
            return fail(s + 6);
    block.sensorCount = n;
    // 6. Graphs for the channels the registry lacks.
    if (createChannels && graphs.count() < n) {
        const int existing = graphs.count();
        for (int k = 0; k < n - existing; ++k) {
            auto graph =
                std::make_unique<Graph>(QStringLiteral("0"), radioLoggerType, existing + k);
            graph->isNew = true;
            graphs.append(std::move(graph));
        }
        assignFields = true;
    }
    const auto describesNew = [&](int channel) {
        return assignFields && channel < graphs.count() && graphs.at(channel).isNew;
    };
    // 7. Sensor IDs, transmission periods and channel numbers.
    for (int line = s + 7; line <= s + 9; ++line) {
        if (classifyTokens(tokensOf(line), n + 2) != LineKind::LineMatch)
            return fail(line);
        // Drops the two labels. Markers stand in for missing numbers and pass the check, and only
        // the sensor ID row goes into headerValues.
        block.tokens = block.tokens.mid(2);
        for (const QString &value : std::as_const(block.tokens))
            if (!isMarker(value) && !parseInteger(value))
                return fail(line);
        for (int i = 0; i < n; ++i) {
            if (!describesNew(i))
                continue;
            Graph &graph = graphs.at(i);
            const QString &value = block.tokens.at(i);
            if (line == s + 7)
                graph.sensorId = value;
            else if (line == s + 8)
                setTransmitPeriod(graph, parseInteger(value).value_or(0));  // a marker: 0
            else
                graph.radioChannel = value;
        }
        if (line == s + 7)
            block.headerValues += block.tokens;
    }
    // 8. Indication symbols.
    if (classifyTokens(tokensOf(s + 10), n + 2) != LineKind::LineMatch)
        return fail(s + 10);
    block.tokens = block.tokens.mid(2);
    for (int i = 0; i < n; ++i)
        if (describesNew(i))
            graphs.at(i).paramName = block.tokens.at(i);
    block.headerValues += block.tokens;
    // 9. Lines s+11 to s+14 are not read. 10. Units.
    if (classifyTokens(tokensOf(s + 15), n + 2) != LineKind::LineMatch)
        return fail(s + 15);
    block.tokens = block.tokens.mid(2);
    for (int i = 0; i < n; ++i) {
        if (!describesNew(i))
            continue;
        graphs.at(i).unit = block.tokens.at(i);
        // isNew is cleared only here, after the units. A block that fails earlier leaves its new
        // graphs partly filled and still new, for a later block read with assignFields to fill,
        // while a graph described in full is not written again.
        graphs.at(i).isNew = false;
    }
    block.headerValues += block.tokens;
    // 11.
    block.ok = true;
    block.position = s + headerBlockLines;
    return block;
}

}  // namespace dravik
