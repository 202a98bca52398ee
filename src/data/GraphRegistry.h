#pragma once

// The one ordered list of graphs every window shares. A graph's position is its
// identity in every table and menu; removing one closes the gap. Each graph's displayed
// curve is on the chart exactly while the graph is in the registry.

#include <memory>
#include <vector>

#include "data/CurveHost.h"
#include "data/Graphclass.h"

namespace dravik {

class GraphRegistry final {
public:
    static constexpr int limit = 16;

    // Without a host the curves are drawn nowhere (the command-line tool).
    explicit GraphRegistry(CurveHost *host = nullptr) : host_(host) {}
    ~GraphRegistry() { clear(); }
    GraphRegistry(const GraphRegistry &) = delete;
    GraphRegistry &operator=(const GraphRegistry &) = delete;

    int count() const { return static_cast<int>(graphs_.size()); }
    bool isEmpty() const { return graphs_.empty(); }
    // The limit is tested once before an addition, so a two-channel file added to
    // 15 graphs brings the registry to 17.
    bool isFull() const { return count() >= limit; }
    bool contains(int i) const { return i >= 0 && i < count(); }

    Graph &at(int i) const { return *graphs_[static_cast<size_t>(i)]; }
    // Appends the graph and puts its curve on the chart, where it takes its colour.
    Graph &append(std::unique_ptr<Graph> graph);
    // Takes the graph's curve off the chart and destroys the graph.
    void erase(int i);
    void clear();

    auto begin() const { return graphs_.begin(); }
    auto end() const { return graphs_.end(); }

private:
    CurveHost *host_;
    std::vector<std::unique_ptr<Graph>> graphs_;
};

}  // namespace dravik
