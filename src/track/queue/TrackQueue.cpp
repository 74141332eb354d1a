#include "track/queue/TrackQueue.h"

#include <stdexcept>
#include <utility>

namespace game {

TrackQueue::TrackQueue(int32_t capacity) : m_Items(static_cast<size_t>(capacity > 0 ? capacity : 1)) {}

size_t TrackQueue::Slot(int32_t index) const {
    if (index < 0 || index >= m_Count) throw std::out_of_range("TrackQueue index out of range");
    return static_cast<size_t>((m_Front + index) % capacity());
}

TrackQueueItem& TrackQueue::PushBack() {
    // One slot stays free, as the queue always did.
    if (m_Count >= capacity() - 1) throw std::length_error("Max capacity reached");
    ++m_Count;
    TrackQueueItem& item = m_Items[Slot(m_Count - 1)];
    item.Clear();
    return item;
}

bool TrackQueue::PopFront(TrackQueueItem& item) {
    if (m_Count == 0) return false;
    item = std::move(m_Items[Slot(0)]);
    m_Front = (m_Front + 1) % capacity();
    --m_Count;
    return true;
}

TrackQueueItem& TrackQueue::operator[](int32_t index) {
    return m_Items[Slot(index)];
}
const TrackQueueItem& TrackQueue::operator[](int32_t index) const {
    return m_Items[Slot(index)];
}

void TrackQueue::Move(int32_t from, int32_t to) {
    Slot(from);
    Slot(to);
    for (; from < to; ++from) std::swap((*this)[from], (*this)[from + 1]);
    for (; from > to; --from) std::swap((*this)[from], (*this)[from - 1]);
}

}  // namespace game
