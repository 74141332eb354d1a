#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
/// Lets text-keyed maps be probed with a string_view, without building a string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
template <class K>
using OrderedMapHash = std::conditional_t<std::is_same_v<K, std::string>, TextHash, std::hash<K>>;
template <class K>
using OrderedMapEqual = std::conditional_t<std::is_same_v<K, std::string>, std::equal_to<>, std::equal_to<K>>;
}  // namespace detail

/// A map that is walked in insertion order, so every walk (and every random pick from one) repeats from run to
/// run. Probes are hashed; removal is linear, which suits maps that are built once and rarely shrink. Adding a
/// key that is present throws. A cleared map keeps its storage, so a scratch map refilled every call allocates only
/// when it grows past its largest fill.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    OrderedMap() = default;
    /// A copy takes the entries; spare storage stays with its map.
    OrderedMap(const OrderedMap& other) : m_Entries(other.m_Entries), m_Index(other.m_Index) {}
    OrderedMap& operator=(const OrderedMap& other) {
        if (this == &other) return *this;
        m_Entries = other.m_Entries;
        m_Index = other.m_Index;
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }
    const Entry& At(size_t index) const { return m_Entries.at(index); }
    Entry& At(size_t index) { return m_Entries.at(index); }

    /// Appends; a key that is present throws `std::invalid_argument`.
    V& Add(K key, V value) {
        if (m_Index.contains(key)) throw std::invalid_argument("An item with the same key has already been added.");
        if (m_SpareNodes.empty()) {
            m_Index.emplace(key, m_Entries.size());
        } else {
            auto node = std::move(m_SpareNodes.back());
            m_SpareNodes.pop_back();
            node.key() = key;
            node.mapped() = m_Entries.size();
            m_Index.insert(std::move(node));
        }
        m_Entries.emplace_back(std::move(key), std::move(value));
        return m_Entries.back().second;
    }

    template <class Q>
    V* Find(const Q& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    template <class Q>
    const V* Find(const Q& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    template <class Q>
    bool Contains(const Q& key) const {
        return m_Index.find(key) != m_Index.end();
    }

    /// Removes the key when present; later entries keep their order.
    template <class Q>
    bool Remove(const Q& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return false;
        const size_t at = it->second;
        m_Index.erase(it);
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [indexedKey, index] : m_Index) {
            if (index > at) --index;
        }
        return true;
    }

    void Clear() {
        m_Entries.clear();
        m_SpareNodes.reserve(m_SpareNodes.size() + m_Index.size());
        while (!m_Index.empty()) m_SpareNodes.push_back(m_Index.extract(m_Index.begin()));
    }

private:
    using Index = std::unordered_map<K, size_t, detail::OrderedMapHash<K>, detail::OrderedMapEqual<K>>;

    std::vector<Entry> m_Entries;
    Index m_Index;
    /// The index's nodes from before the last clear, for the next adds to reuse.
    std::vector<typename Index::node_type> m_SpareNodes;
};

}  // namespace engine
