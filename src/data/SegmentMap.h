#pragma once

// Every radio segment, found by the graph's radio index and the segment's running
// number. The key keeps the two numbers apart, so graph 1 piece 12 and graph 11
// piece 2 are different segments; iteration runs by graph index, then by number.

#include <map>
#include <memory>

#include "data/Graphclass.h"

namespace dravik {

struct SegmentKey {
    int graphIndex = 0;
    int number = 0;
    auto operator<=>(const SegmentKey &) const = default;
};

class SegmentMap final {
public:
    Segment *find(int graphIndex, int number) const;
    // Stores the segment under its own key, replacing one stored there before.
    Segment &insert(std::unique_ptr<Segment> segment);
    void erase(int graphIndex, int number);
    void clear() { segments_.clear(); }

    int count() const { return static_cast<int>(segments_.size()); }
    auto begin() const { return segments_.begin(); }
    auto end() const { return segments_.end(); }

private:
    std::map<SegmentKey, std::unique_ptr<Segment>> segments_;
};

}  // namespace dravik
