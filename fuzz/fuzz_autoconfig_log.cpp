// autoconfig.log as the comparison reads it back: any bytes split into lines, every line
// checked against a plain splitter written here; and channel requests made from the
// bytes, written as lines and read back to the same values.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "common/Cp1251.h"
#include "common/RuFormat.h"
#include "data/ConfigLogFormat.h"
#include "data/RadioLines.h"

namespace {

using namespace dravik;
using fuzz::quoted;
using Outcome = AutoconfigCheck::Outcome;

// The fields of a line as plainly as they can be found: runs of anything but blanks,
// tabs and asterisks.
QStringList plainFields(const QString &line) {
    // Consecutive separators give no empty field; for example, "1 *\t22" gives the fields "1" and
    // "22".
    QStringList fields;
    QString field;
    for (const QChar c : line) {
        if (c == u' ' || c == u'\t' || c == u'*') {
            if (!field.isEmpty())
                fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty())
        fields.append(field);
    return fields;
}

// The checks run in a fixed order and the first that fails decides the outcome, so a line whose
// fields have the wrong widths and also hold no numbers is expected as FieldWidths.
Outcome expectedOutcome(const RadioLines &lines, int index) {
    if (!lines.contains(index))
        return Outcome::MissingLine;
    const QStringList fields = plainFields(lines.text(index));
    if (fields.size() != int(autoconfigFieldWidths.size()))
        return Outcome::FieldCount;
    for (size_t i = 0; i < autoconfigFieldWidths.size(); ++i)
        if (fields[qsizetype(i)].size() != autoconfigFieldWidths[i])
            return Outcome::FieldWidths;
    for (const QString &field : fields)
        if (!parseInteger(field))
            return Outcome::NotANumber;
    return Outcome::Fields;
}

void checkLine(const RadioLines &lines, int index) {
    const AutoconfigCheck check = checkAutoconfigFields(lines, index);
    const Outcome expected = expectedOutcome(lines, index);
    FUZZ_CHECK(check.outcome == expected, "line " + std::to_string(index) + ": outcome " +
                                              std::to_string(int(check.outcome)) + ", expected " +
                                              std::to_string(int(expected)));
    // Only a line that passed every check has fields to compare, both as text and as numbers.
    if (check.outcome != Outcome::Fields)
        return;
    const QStringList fields = plainFields(lines.text(index));
    for (size_t i = 0; i < autoconfigFieldWidths.size(); ++i) {
        const QString &field = check.fields.fields[i];
        FUZZ_CHECK(field == fields[qsizetype(i)], quoted(field));
        FUZZ_CHECK(field.size() == autoconfigFieldWidths[i], quoted(field));
        const auto value = parseInteger(field);
        FUZZ_CHECK(value && check.fields.number(int(i)) == *value, quoted(field));
    }
}

// Takes the fuzz bytes from the end, so that the lines at the start stay readable.
class Taker final {
public:
    // `left_` counts the bytes not yet taken, starting from the end of the input.
    Taker(const uint8_t *data, size_t size) : data_(data), left_(size) {}
    // A number from the next four bytes (zeros once they run out).
    std::uint32_t next() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | (left_ > 0 ? data_[--left_] : 0u);
        return value;
    }
    int between(int lowest, int highest) {
        // The result is the remainder of next() divided by the size of the range, so between(0, 9)
        // with next() = 1234 gives 4.
        return lowest + int(next() % std::uint32_t(highest - lowest + 1));
    }

private:
    const uint8_t *data_;
    size_t left_;
};

// Renders a request for failure messages: "*" marks a selected request and a missing bound is
// shown as "none".
std::string shown(const ChannelRequest &r) {
    const auto bound = [](const std::optional<int> &b) {
        return b ? std::to_string(*b) : std::string("none");
    };
    return std::to_string(r.configuration) + (r.selected ? "*" : " ") + " " +
           std::to_string(r.channelNumber) + " " + std::to_string(r.sensorId) + " " +
           std::to_string(r.period) + " " + std::to_string(r.unitCode) + " " +
           std::to_string(r.decimalCode) + " " + bound(r.lowerBound) + " " + bound(r.upperBound);
}

// A request whose values fit their fields gives a 30-character line that reads back to
// the same values, an empty bound as 0.
void checkRequestLine(const ChannelRequest &request) {
    const std::optional<QString> line = formatChannelRequest(request);
    FUZZ_CHECK(line.has_value(), shown(request));
    FUZZ_CHECK(line->size() == 30, quoted(*line));
    FUZZ_CHECK(line->at(2) == (request.selected ? u'*' : u' '), quoted(*line));
    // The line goes through the same path as a file on disk: it is encoded to cp1251, ended with
    // CRLF and split by RadioLines.
    const RadioLines lines(encode1251(*line) + "\r\n");
    FUZZ_CHECK(lines.count() == 1 && lines.text(0) == *line, quoted(*line));
    const AutoconfigCheck check = checkAutoconfigFields(lines, 0);
    FUZZ_CHECK(check.outcome == Outcome::Fields, quoted(*line));
    // A missing bound is expected back as 0, since an empty bound field reads as 0.
    const int expected[] = {request.configuration,
                            request.channelNumber,
                            request.sensorId,
                            request.period,
                            request.unitCode,
                            request.decimalCode,
                            request.lowerBound.value_or(0),
                            request.upperBound.value_or(0)};
    for (int i = 0; i < 8; ++i)
        FUZZ_CHECK(
            check.fields.number(i) == expected[i],
            "field " + std::to_string(i) + " of " + quoted(*line) + " for " + shown(request));
}

// Any values: the line is made exactly when every value fits its field.
void checkAnyRequest(const ChannelRequest &request) {
    const auto fits = [](int value, int lowest, int highest) {
        return value >= lowest && value <= highest;
    };
    const auto boundFits = [&](const std::optional<int> &bound) {
        return !bound || fits(*bound, -999, 9999);
    };
    const bool allFit = fits(request.configuration, 0, 99) && fits(request.channelNumber, 0, 99) &&
                        fits(request.sensorId, 0, 99999) && fits(request.period, 0, 99) &&
                        fits(request.unitCode, 0, 9) && fits(request.decimalCode, 0, 9) &&
                        boundFits(request.lowerBound) && boundFits(request.upperBound);
    const std::optional<QString> line = formatChannelRequest(request);
    // The formatter must refuse exactly those requests that have a value outside its field's
    // range.
    FUZZ_CHECK(line.has_value() == allFit, shown(request));
    if (line)
        checkRequestLine(request);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const RadioLines lines(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // Running from -1 to receiverChannels includes one index outside the lines at each end, which
    // covers the MissingLine outcome.
    for (int index = -1; index <= receiverChannels; ++index)
        checkLine(lines, index);

    // The same bytes serve as the request values, taken from the end so that they mostly leave the
    // lines at the start alone.
    Taker take(data, size);
    const auto bound = [&take]() -> std::optional<int> {
        // One value of next() in four leaves the bound empty.
        if (take.next() % 4 == 0)
            return std::nullopt;
        return take.between(-999, 9999);
    };
    ChannelRequest fitting;
    fitting.configuration = take.between(0, 99);
    fitting.selected = take.next() % 2 == 1;
    fitting.channelNumber = take.between(0, 99);
    fitting.sensorId = take.between(0, 99999);
    fitting.period = take.between(0, 99);
    fitting.unitCode = take.between(0, 9);
    fitting.decimalCode = take.between(0, 9);
    fitting.lowerBound = bound();
    fitting.upperBound = bound();
    checkRequestLine(fitting);

    // Values around the fields' limits, or from the whole range of int.
    const auto any = [&take]() {
        // Half of the values come from the whole int range; the other half fall between -1001 and
        // 100001, around the lowest limits of -999 and 0 and the highest limit of 99999.
        return take.next() % 2 == 0 ? int(take.next()) : take.between(-1001, 100001);
    };
    // The braced initializer evaluates its elements left to right, so the bytes are always taken
    // in the order of the fields.
    ChannelRequest raw{any(),
                       take.next() % 2 == 1,
                       any(),
                       any(),
                       any(),
                       any(),
                       any(),
                       take.next() % 4 == 0 ? std::nullopt : std::optional<int>(any()),
                       take.next() % 4 == 0 ? std::nullopt : std::optional<int>(any())};
    checkAnyRequest(raw);

    // The placeholder line must also read back as thirty characters of eight fields, each field 0.
    const RadioLines placeholder(encode1251(placeholderLine()));
    const AutoconfigCheck check = checkAutoconfigFields(placeholder, 0);
    FUZZ_CHECK(check.outcome == Outcome::Fields && placeholderLine().size() == 30);
    for (int i = 0; i < 8; ++i)
        FUZZ_CHECK(check.fields.number(i) == 0);
    return 0;
}
