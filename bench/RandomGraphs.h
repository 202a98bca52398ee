#pragma once

// Sixteen graphs of a million points each, one a second, with random values: the full
// load the statistics and cursor benchmarks measure against. Made once, on first use.

#include <QString>
#include <random>

#include "data/GraphRegistry.h"
#include "data/Graphclass.h"
#include "support/GraphMaker.h"

namespace dravik::bench {

constexpr int graphCount = 16;
constexpr int pointCount = 1'000'000;
constexpr double firstTime = 45000.0;
constexpr double spacing = 1.0 / 86400.0;

inline GraphRegistry &randomGraphs() {
    static GraphRegistry graphs;
    if (graphs.count() == 0) {
        for (int i = 0; i < graphCount; ++i) {
            std::mt19937 generator{unsigned(i)};
            std::uniform_real_distribution<double> value(-40.0, 60.0);
            graphs.append(test::makeFilledGraph(1, QStringLiteral("Bench"), pointCount, firstTime,
                                                spacing, [&](int) { return value(generator); }));
        }
    }
    return graphs;
}

}  // namespace dravik::bench
