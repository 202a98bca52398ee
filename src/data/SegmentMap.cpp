/*
 * Owns the segments in an ordered map keyed by graph index and number. The pointers that find
 * returns stay owned by the map and die on erase, clear or replacement.
 */
#include "data/SegmentMap.h"

namespace dravik {

Segment *SegmentMap::find(int graphIndex, int number) const {
    const auto it = segments_.find({graphIndex, number});
    return it == segments_.end() ? nullptr : it->second.get();
}

Segment &SegmentMap::insert(std::unique_ptr<Segment> segment) {
    // The key is read before the pointer is moved on the next line; any segment already stored
    // under it is destroyed.
    auto &slot = segments_[{segment->graphIndex, segment->number}];
    slot = std::move(segment);
    return *slot;
}

void SegmentMap::erase(int graphIndex, int number) {
    segments_.erase({graphIndex, number});
}

}  // namespace dravik
