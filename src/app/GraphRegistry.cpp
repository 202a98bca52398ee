/*
 * Appends graphs at the end and erases by position, ignoring positions outside the list.
 */
#include "app/GraphRegistry.h"

namespace dravik {

Graph &GraphRegistry::append(std::unique_ptr<Graph> graph) {
    graphs_.push_back(std::move(graph));
    return *graphs_.back();
}

void GraphRegistry::erase(int i) {
    if (contains(i)) graphs_.erase(graphs_.begin() + i);
}

}  // namespace dravik
