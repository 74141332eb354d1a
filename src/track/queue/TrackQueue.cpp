/*
 * Implements the ring over two lists: one owns the items, the other holds the pointers that get
 * reordered. Element indices count from the front and are turned into slots through the front
 * position, with a range check on the way. Pushes clear the item they hand out, while pops only
 * move the bounds.
 */
#include "track/queue/TrackQueue.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace game {

TrackQueue::TrackQueue(int32_t maxCapacity) {
    setCapacity(maxCapacity);
}

void TrackQueue::setCapacity(int32_t capacity) {
    // Below two slots the queue could hold nothing at all; the ring never shrinks below one.
    const size_t slots = static_cast<size_t>(capacity > 0 ? capacity : 1);
    // Destroys the earlier items, so references handed out before this call must no longer be
    // used.
    m_Owned.clear();
    m_Slots.clear();
    for (size_t i = 0; i < slots; ++i) {
        m_Owned.push_back(std::make_unique<TrackQueueItem>());
        m_Owned.back()->ReservePaths();
        m_Slots.push_back(m_Owned.back().get());
    }
    m_Count = 0;
    m_Pos = 0;
}

void TrackQueue::CheckIndex(int32_t index) const {
    if (index < 0) throw std::out_of_range("pElementIndex can't be negative");
    if (index >= m_Count)
        throw std::out_of_range(fmt::format("ElementIndex {} is greater than TrackQueue Count {}", index, m_Count));
}

void TrackQueue::CheckRoom() const {
    // One slot stays spare: after a pop from the front of a full queue, the next PushBack fills
    // the spare slot and leaves the popped item's values intact.
    if (m_Count >= capacity() - 1) throw std::length_error("Max capacity reached");
}

int32_t TrackQueue::GetArrayIndex(int32_t elementIndex) const {
    CheckIndex(elementIndex);
    // Wraps past the end of the array: with 5 slots and the front at 3, element 3 is in slot (3 +
    // 3) % 5 = 1.
    return (elementIndex + m_Pos) % capacity();
}

TrackQueueItem& TrackQueue::PushBack() {
    CheckRoom();
    // The count grows first because SlotAt rejects an index at or past it.
    ++m_Count;
    TrackQueueItem& item = *SlotAt(m_Count - 1);
    item.Clear();
    return item;
}

TrackQueueItem& TrackQueue::PushFront() {
    CheckRoom();
    // Adding the capacity keeps the step back from going negative: from 0 with 5 slots it gives 4.
    m_Pos = (m_Pos + capacity() - 1) % capacity();
    ++m_Count;
    TrackQueueItem& item = *SlotAt(0);
    item.Clear();
    return item;
}

TrackQueueItem& TrackQueue::PeekFront() {
    if (m_Count == 0) throw std::out_of_range("Cannot peek with a count of 0");
    return *SlotAt(0);
}

TrackQueueItem& TrackQueue::PeekBack() {
    if (m_Count == 0) throw std::out_of_range("Cannot peek with a count of 0");
    return *SlotAt(m_Count - 1);
}

TrackQueueItem& TrackQueue::PopFront() {
    if (m_Count == 0) throw std::out_of_range("Cannot pop with a count of 0");
    // Fetched before the bounds change; once the last item is gone, SlotAt(0) would throw.
    TrackQueueItem& item = *SlotAt(0);
    m_Pos = (m_Pos + 1) % capacity();
    --m_Count;
    return item;
}

TrackQueueItem& TrackQueue::PopBack() {
    if (m_Count == 0) throw std::out_of_range("Cannot pop with a count of 0");
    TrackQueueItem& item = *SlotAt(m_Count - 1);
    --m_Count;
    return item;
}

TrackQueueItem& TrackQueue::operator[](int32_t index) {
    return *SlotAt(index);
}

const TrackQueueItem& TrackQueue::operator[](int32_t index) const {
    return *m_Slots[static_cast<size_t>(GetArrayIndex(index))];
}

void TrackQueue::Set(int32_t index, TrackQueueItem& item) {
    // The replaced item leaves the ring but stays allocated in m_Owned until the capacity is next
    // set.
    SlotAt(index) = &item;
}

TrackQueueItem& TrackQueue::Insert(int32_t index) {
    if (index != m_Count) CheckIndex(index);  // inserting at the end is a push
    PushBack();
    // Walks the new item forward by swapping: inserting N at 1 in A B C goes A B C N, A B N C, A N
    // B C.
    for (int32_t i = m_Count - 1; i > index; --i) std::swap(SlotAt(i), SlotAt(i - 1));
    return *SlotAt(index);
}

void TrackQueue::Swap(int32_t a, int32_t b) {
    std::swap(SlotAt(a), SlotAt(b));
}

void TrackQueue::Move(int32_t from, int32_t to) {
    CheckIndex(from);
    CheckIndex(to);
    // At most one of the two loops runs; moving 0 to 2 in A B C gives B C A.
    for (; from < to; ++from) std::swap(SlotAt(from), SlotAt(from + 1));
    for (; from > to; --from) std::swap(SlotAt(from), SlotAt(from - 1));
}

void TrackQueue::Clear() {
    for (TrackQueueItem* item : m_Slots) item->Clear();
    m_Count = 0;
    m_Pos = 0;
}

}  // namespace game
