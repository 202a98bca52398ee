#pragma once

// The one ordered list of graphs every window shares. A graph's position is its
// identity in every table and menu; removing one closes the gap.

#include <memory>
#include <vector>

#include "data/Graphclass.h"

namespace dravik {

class GraphRegistry final {
public:
    static constexpr int limit = 16;

    int count() const { return static_cast<int>(graphs_.size()); }
    bool isEmpty() const { return graphs_.empty(); }
    // The limit is tested once before an addition, so a two-channel file added to
    // 15 graphs brings the registry to 17.
    bool isFull() const { return count() >= limit; }
    bool contains(int i) const { return i >= 0 && i < count(); }

    Graph &at(int i) const { return *graphs_[static_cast<size_t>(i)]; }
    Graph &append(std::unique_ptr<Graph> graph);
    void erase(int i);
    void clear() { graphs_.clear(); }

    auto begin() const { return graphs_.begin(); }
    auto end() const { return graphs_.end(); }

private:
    std::vector<std::unique_ptr<Graph>> graphs_;
};

}  // namespace dravik
