#pragma once
#include <map>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace game {

/// A dictionary stored as two parallel lists, which its owner fills before storing and reads back after loading.
template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
public:
    /// Fills `keys` and `values` from the entries, in order.
    void OnBeforeSerialize() {
        engine::Log::Info("SERIALIZE: About to serialize {} with {} keys.", fmt::ptr(this), this->size());
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
        engine::Log::Info("SERIALIZE: Finished serializing {} with {} keys.", fmt::ptr(this), this->size());
    }

    /// Rebuilds the entries from the lists; lists of unequal length, or a repeated key, throw.
    void OnAfterDeserialize() {
        engine::Log::Info("SERIALIZE: About to deserialize {} with {} keys.", fmt::ptr(this), keys.size());
        this->clear();
        if (keys.size() != values.size()) {
            throw std::runtime_error(
                fmt::format("there are {} keys and {} values after deserialization. Make sure "
                            "that both key and value types are serializable.",
                            keys.size(), values.size()));
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!this->emplace(keys[i], values[i]).second) throw std::invalid_argument("a key is repeated");
        }
        engine::Log::Info("SERIALIZE: Finished deserializing {} with {} keys.", fmt::ptr(this), keys.size());
    }

    std::vector<K> keys;
    std::vector<V> values;
};

}  // namespace game
