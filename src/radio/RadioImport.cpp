#include "radio/RadioImport.h"

#include <QByteArrayView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "common/RuFormat.h"
#include "radio/RadioArchiveReader.h"

namespace dravik {

RadioImportResult importRadioLines(const RadioLines &lines, GraphRegistry &graphs,
                                   SegmentMap &segments, ProgressState &progress) {
    RadioArchiveReader reader(graphs, segments);
    reader.showProgressIn(progress, lines.count(), lines.nonEmptyCount());
    reader.feed(lines.all());
    if (!reader.finish())
        return {false, reader.message()};
    return {true, QString()};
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
