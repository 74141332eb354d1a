#pragma once
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

/// Reusable lists for work that may nest (an activation whose hooks activate more): each lease takes the next
/// free list and gives it back, empty but with its capacity, when it ends. Steady use allocates nothing.
template <class T>
class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : m_Owner(owner), m_List(owner.Take()) {}
        ~Lease() {
            m_List.clear();
            --m_Owner.m_Used;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return m_List; }
        std::vector<T>* operator->() { return &m_List; }

    private:
        ScratchLists& m_Owner;
        std::vector<T>& m_List;
    };

private:
    std::vector<T>& Take() {
        // A deque keeps the lists already leased where they are while it grows.
        if (m_Used == m_Lists.size()) m_Lists.emplace_back();
        return m_Lists[m_Used++];
    }

    std::deque<std::vector<T>> m_Lists;
    size_t m_Used = 0;
};

}  // namespace engine
