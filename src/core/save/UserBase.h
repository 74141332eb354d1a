#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/save/SaveStore.h"
#include "core/singleton/SingletonComponent.h"
#include "engine/math/Color.h"

namespace game {

/// The player's save store: one typed value per key in the stored settings, written at any time and committed at
/// most once a frame, after every frame update. T is the store type itself.
template <class T>
class UserBase : public SingletonComponent<T> {
public:
    /// True when the key is present; when absent, the kind's default (0, "", 0, white, false, -1) and false.
    template <class V>
    bool GetSetting(std::string_view key, V& value) const {
        return SaveStore::Get(key, value);
    }

    /// Every write marks the store dirty, then stores.
    template <class V>
        requires(!std::is_pointer_v<std::decay_t<V>>)
    void SetSetting(std::string_view key, const V& value) {
        m_Save = true;
        SaveStore::Set(key, value);
    }
    /// A string literal would otherwise pick the bool overload.
    void SetSetting(std::string_view key, const char* value) { SetSetting(key, std::string_view(value)); }
    /// Marks the store dirty even when the key was absent.
    void DeleteKey(std::string_view key) {
        m_Save = true;
        SaveStore::Delete(key);
    }

    /// Adds to the integer (0 when absent), wrapping, stores and returns the sum.
    int32_t IncrementSetting(std::string_view key, int32_t amount) {
        int32_t current = 0;
        GetSetting(key, current);
        const auto sum = static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(amount));
        SetSetting(key, sum);
        return sum;
    }
    /// Adds a grant to a balance (a count of coins, gems, boards...), which unlike IncrementSetting never wraps: a
    /// sum past the largest value stays at the largest, and a grant below zero writes nothing. Grants come from
    /// servers and stored replies as well as from the game, and none of them may take a balance away or below zero.
    /// Returns the balance.
    int32_t AddToBalance(std::string_view key, int32_t amount) {
        int32_t current = 0;
        GetSetting(key, current);
        if (amount <= 0) return current;
        const int32_t sum = BalanceAfterGrant(current, amount);
        SetSetting(key, sum);
        return sum;
    }
    /// A balance with a grant added as AddToBalance adds it: never past the largest value, and never less.
    static constexpr int32_t BalanceAfterGrant(int32_t balance, int32_t grant) {
        if (grant <= 0) return balance;
        return static_cast<int32_t>(std::min<int64_t>(int64_t{balance} + grant, std::numeric_limits<int32_t>::max()));
    }
    /// Subtracts from the integer; a result below zero, or one too large to store, answers -1 and writes nothing,
    /// so callers refuse a spend.
    int32_t DecrementSetting(std::string_view key, int32_t amount) {
        int32_t current = 0;
        GetSetting(key, current);
        const int64_t difference = int64_t{current} - amount;
        if (difference < 0 || difference > std::numeric_limits<int32_t>::max()) return -1;
        SetSetting(key, static_cast<int32_t>(difference));
        return static_cast<int32_t>(difference);
    }
    /// False, and nothing dirty, when the key is absent; otherwise deletes it.
    bool ClearSetting(std::string_view key) {
        if (!SaveStore::Has(key)) return false;
        DeleteKey(key);
        return true;
    }

    /// "RGBA(r, g, b, a)" with bytes rounded half to even.
    static std::string ColorToString(const engine::Color& color) { return SaveStore::ColorToString(color); }
    /// Reads the red, green and blue bytes of `ColorToString`'s text; alpha is always opaque.
    static engine::Color StringToColor(std::string_view text) { return SaveStore::StringToColor(text); }

    /// Commits once at the end of every frame in which the store was written.
    void OnFrameEnd() override { TryCommitChanges(); }
    /// Clears the dirty flag and commits, when dirty.
    virtual void TryCommitChanges() {
        if (!m_Save) return;
        m_Save = false;
        SaveStore::Commit();
    }

    /// Whether a write waits for its commit.
    bool IsDirty() const { return m_Save; }

protected:
    bool m_Save = false;
};

}  // namespace game
