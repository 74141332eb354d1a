#pragma once
#include <cstdint>
#include <vector>

#include "track/queue/TrackQueueItem.h"

namespace game {

/// A fixed-capacity queue of pieces; item 0 leaves next.
class TrackQueue {
public:
    /// Room for `capacity` slots, made once.
    explicit TrackQueue(int32_t capacity);

    int32_t count() const { return m_Count; }
    int32_t capacity() const { return static_cast<int32_t>(m_Items.size()); }
    /// A cleared item at the back; throws `std::length_error` "Max capacity reached" when full.
    TrackQueueItem& PushBack();
    /// Removes the front item into `item`; false when empty.
    bool PopFront(TrackQueueItem& item);
    /// The item at `index` from the front; out of range throws `std::out_of_range`.
    TrackQueueItem& operator[](int32_t index);
    const TrackQueueItem& operator[](int32_t index) const;
    /// Moves one item to another position, the ones between closing up.
    void Move(int32_t from, int32_t to);

private:
    size_t Slot(int32_t index) const;

    std::vector<TrackQueueItem> m_Items;
    int32_t m_Front = 0;
    int32_t m_Count = 0;
};

}  // namespace game
