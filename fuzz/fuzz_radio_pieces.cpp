// A radio archive read in pieces, as following a file the receiver is still writing
// reads it: the input's first byte gives how many cuts, the next two bytes per cut where
// (wrapped to the archive's size), the rest is the archive. Fed in those pieces, the
// reader must end with exactly the graphs, points, segments and message of the whole
// file imported at once.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "chart/ChartModel.h"
#include "common/ProgressState.h"
#include "data/GraphRegistry.h"
#include "data/RadioLines.h"
#include "data/SegmentMap.h"
#include "radio/RadioArchiveReader.h"
#include "radio/RadioImport.h"

namespace {

using namespace dravik;

// Everything an import leaves, with every double's bits, as one text.
std::string describe(bool ok, const QString &message, const GraphRegistry &graphs,
                     const SegmentMap &segments) {
    std::string text = (ok ? "ok " : "failed ") + message.toStdString() + '\n';
    const auto series = [&text](const LineSeries &points) {
        for (int i = 0; i < points.count(); ++i)
            text += ' ' + fuzz::exact(points.x(i)) + ',' + fuzz::exact(points.y(i));
        text += '\n';
    };
    for (const auto &graph : graphs) {
        text += "graph " + std::to_string(graph->radioIndex) + ' ' + graph->sensorId.toStdString() +
                ' ' + graph->radioChannel.toStdString() + ' ' + graph->paramName.toStdString() +
                ' ' + graph->unit.toStdString() + ' ' + std::to_string(graph->segmentCount) + ' ' +
                std::to_string(graph->transmitPeriod()) + ':';
        series(*graph->fullSeries);
        const Segment *last = segments.find(graph->radioIndex, graph->segmentCount);
        text +=
            graph->lastSegmentSeries && (!last || last->series.get() != graph->lastSegmentSeries)
                ? "last segment lost\n"
                : "";
    }
    for (const auto &[key, segment] : segments) {
        text += "segment " + std::to_string(key.graphIndex) + '/' + std::to_string(key.number) +
                ' ' + segment->paramName.toStdString() + ' ' + segment->unit.toStdString() + ':';
        series(*segment->series);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const size_t cutCount = data[0] % 32;
    const size_t header = std::min(size, 1 + 2 * cutCount);
    const QByteArray bytes(reinterpret_cast<const char *>(data) + header,
                           static_cast<qsizetype>(size - header));
    std::vector<qsizetype> cuts;
    for (size_t i = 1; i + 1 < header; i += 2)
        cuts.push_back(((data[i] << 8) | data[i + 1]) % (bytes.size() + 1));
    std::sort(cuts.begin(), cuts.end());

    std::string whole;
    {
        ChartModel chart;
        GraphRegistry graphs(&chart);
        SegmentMap segments;
        ProgressState progress;
        const RadioImportResult result =
            importRadioLines(RadioLines(bytes), graphs, segments, progress);
        whole = describe(result.ok, result.message, graphs, segments);
    }
    ChartModel chart;
    GraphRegistry graphs(&chart);
    SegmentMap segments;
    RadioArchiveReader reader(graphs, segments);
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        // Each piece in its own buffer, gone once fed, as a file read in turns is.
        reader.feed(bytes.mid(from, cut - from));
        from = cut;
    }
    reader.feed(bytes.mid(from));
    const bool ok = reader.finish();
    const std::string pieces = describe(ok, reader.message(), graphs, segments);
    FUZZ_CHECK(pieces == whole, "whole:\n" + whole + "in pieces:\n" + pieces);
    return 0;
}
