#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/singleton/SingletonComponent.h"
#include "engine/math/Color.h"

namespace game {

/// The store's operations on the stored settings, shared by every store type.
namespace SaveStore {
bool Get(std::string_view key, int32_t& value);
bool Get(std::string_view key, std::string& value);
bool Get(std::string_view key, float& value);
bool Get(std::string_view key, engine::Color& value);
bool Get(std::string_view key, bool& value);
bool Get(std::string_view key, int64_t& value);
void Set(std::string_view key, std::string_view value);
void Set(std::string_view key, int32_t value);
void Set(std::string_view key, float value);
void Set(std::string_view key, const engine::Color& value);
void Set(std::string_view key, bool value);
void Set(std::string_view key, int64_t value);
void Delete(std::string_view key);
bool Has(std::string_view key);
void Commit();
std::string ColorToString(const engine::Color& color);
engine::Color StringToColor(std::string_view text);
}  // namespace SaveStore

/// The player's save store: one typed value per key in the stored settings, written at any time and committed at
/// most once a frame, after every frame update. T is the store type itself.
template <class T>
class UserBase : public SingletonComponent<T> {
public:
    /// Each read gives true when the key is present; when absent, the kind's default and false.
    bool GetSetting(std::string_view lKey, int32_t& lValue) const { return SaveStore::Get(lKey, lValue); }
    bool GetSetting(std::string_view lKey, std::string& lValue) const { return SaveStore::Get(lKey, lValue); }
    bool GetSetting(std::string_view lKey, float& lValue) const { return SaveStore::Get(lKey, lValue); }
    /// Opaque white when absent; the stored alpha is not kept (see `StringToColor`).
    bool GetSetting(std::string_view lKey, engine::Color& lValue) const { return SaveStore::Get(lKey, lValue); }
    bool GetSetting(std::string_view lKey, bool& lValue) const { return SaveStore::Get(lKey, lValue); }
    /// -1 when absent.
    bool GetSetting(std::string_view lKey, int64_t& lValue) const { return SaveStore::Get(lKey, lValue); }

    /// Every write marks the store dirty, then stores.
    void SetSetting(std::string_view lKey, std::string_view lValue) {
        m_Save = true;
        SaveStore::Set(lKey, lValue);
    }
    /// A string literal would otherwise pick the bool overload.
    void SetSetting(std::string_view lKey, const char* lValue) { SetSetting(lKey, std::string_view(lValue)); }
    void SetSetting(std::string_view lKey, int32_t lValue) {
        m_Save = true;
        SaveStore::Set(lKey, lValue);
    }
    void SetSetting(std::string_view lKey, float lValue) {
        m_Save = true;
        SaveStore::Set(lKey, lValue);
    }
    void SetSetting(std::string_view lKey, const engine::Color& lValue) {
        m_Save = true;
        SaveStore::Set(lKey, lValue);
    }
    void SetSetting(std::string_view lKey, bool lValue) {
        m_Save = true;
        SaveStore::Set(lKey, lValue);
    }
    void SetSetting(std::string_view lKey, int64_t lValue) {
        m_Save = true;
        SaveStore::Set(lKey, lValue);
    }
    /// Marks the store dirty even when the key was absent.
    void DeleteKey(std::string_view lKey) {
        m_Save = true;
        SaveStore::Delete(lKey);
    }

    /// Adds to the integer (0 when absent), wrapping, stores and returns the sum.
    int32_t IncrementSetting(std::string_view lKey, int32_t lValue) {
        int32_t current = 0;
        GetSetting(lKey, current);
        const auto sum = static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(lValue));
        SetSetting(lKey, sum);
        return sum;
    }
    /// Subtracts from the integer; a negative result answers -1 and writes nothing, so callers refuse a spend.
    int32_t DecrementSetting(std::string_view lKey, int32_t lValue) {
        int32_t current = 0;
        GetSetting(lKey, current);
        const int64_t difference = int64_t{current} - lValue;
        if (difference < 0) return -1;
        const auto stored = static_cast<int32_t>(static_cast<uint32_t>(difference));
        SetSetting(lKey, stored);
        return stored;
    }
    /// False, and nothing dirty, when the key is absent; otherwise deletes it.
    bool ClearSetting(std::string_view lKey) {
        if (!SaveStore::Has(lKey)) return false;
        DeleteKey(lKey);
        return true;
    }

    /// "RGBA(r, g, b, a)" with bytes rounded half to even.
    static std::string ColorToString(const engine::Color& lColor) { return SaveStore::ColorToString(lColor); }
    /// Reads the red, green and blue bytes of `ColorToString`'s text; alpha is always opaque. Throws
    /// std::invalid_argument when a part is not a decimal integer.
    static engine::Color StringToColor(std::string_view lString) { return SaveStore::StringToColor(lString); }

    /// Commits once at the end of every frame in which the store was written.
    void OnFrameEnd() override { TryCommitChanges(); }
    /// Clears the dirty flag and commits, when dirty.
    virtual void TryCommitChanges() {
        if (!m_Save) return;
        m_Save = false;
        SaveStore::Commit();
    }

    bool IsDirty() const { return m_Save; }

protected:
    bool m_Save = false;
};

}  // namespace game
