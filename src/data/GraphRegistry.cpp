#include "data/GraphRegistry.h"

#include "data/ColorCycle.h"

namespace dravik {

Graph &GraphRegistry::append(std::unique_ptr<Graph> graph) {
    LineSeries &curve = *graph->displaySeries;
    if (host_) {
        host_->addSeries(&curve);
        // Cream is unreadable on the white chart: such a curve is drawn black.
        if (curve.color == creamColor)
            curve.color = blackColor;
    }
    graph->color = curve.color;
    graphs_.push_back(std::move(graph));
    return *graphs_.back();
}

void GraphRegistry::erase(int i) {
    if (!contains(i))
        return;
    const auto at = graphs_.begin() + i;
    if (host_)
        host_->removeSeries((*at)->displaySeries.get());
    graphs_.erase(at);
}

void GraphRegistry::clear() {
    while (!graphs_.empty())
        erase(count() - 1);
}

}  // namespace dravik
