#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "track/queue/TrackQueueItem.h"

namespace game {

/// A fixed-capacity double-ended ring of planned pieces; element 0 leaves next. Every item is made at
/// construction and reused: moves exchange the items themselves, and a popped item stays valid (and keeps its
/// values) until a later push clears it for reuse.
class TrackQueue {
public:
    /// Room for `maxCapacity` slots, made once; the queue holds one item fewer.
    explicit TrackQueue(int32_t maxCapacity);

    int32_t count() const { return m_Count; }
    void setCount(int32_t count) { m_Count = count; }
    int32_t capacity() const { return static_cast<int32_t>(m_Slots.size()); }
    void setCapacity(int32_t capacity);
    /// Array index of the front element.
    int32_t pos() const { return m_Pos; }

    /// A cleared item at the back; throws `std::length_error` "Max capacity reached" when full.
    TrackQueueItem& PushBack();
    /// A cleared item at the front; throws like `PushBack`.
    TrackQueueItem& PushFront();
    /// Both throw `std::out_of_range` on an empty queue.
    TrackQueueItem& PeekFront();
    TrackQueueItem& PeekBack();
    /// The removed item; throws `std::out_of_range` on an empty queue.
    TrackQueueItem& PopFront();
    TrackQueueItem& PopBack();

    /// The item at element `index`; a negative index or one at or past `count` throws `std::out_of_range`.
    TrackQueueItem& operator[](int32_t index);
    const TrackQueueItem& operator[](int32_t index) const;
    /// Puts `item` into element `index`'s slot; the caller keeps `item` alive while the queue holds it.
    void Set(int32_t index, TrackQueueItem& item);
    int32_t GetArrayIndex(int32_t elementIndex) const;

    /// A cleared item at element `index`, the items from there on one place further back.
    TrackQueueItem& Insert(int32_t index);
    void Swap(int32_t a, int32_t b);
    /// Takes the item at `from` and puts it at `to`, the ones between closing up.
    void Move(int32_t from, int32_t to);
    /// Every item cleared, the queue empty.
    void Clear();

private:
    void CheckIndex(int32_t index) const;
    void CheckRoom() const;
    TrackQueueItem*& SlotAt(int32_t index) { return m_Slots[static_cast<size_t>(GetArrayIndex(index))]; }

    std::vector<std::unique_ptr<TrackQueueItem>> m_Owned;
    std::vector<TrackQueueItem*> m_Slots;
    int32_t m_Count = 0;
    int32_t m_Pos = 0;
};

}  // namespace game
