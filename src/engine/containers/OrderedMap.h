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
/// key that is present throws.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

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
        m_Index.emplace(key, m_Entries.size());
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
        m_Index.clear();
    }

private:
    std::vector<Entry> m_Entries;
    std::unordered_map<K, size_t, detail::OrderedMapHash<K>, detail::OrderedMapEqual<K>> m_Index;
};

}  // namespace engine
