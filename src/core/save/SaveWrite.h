#pragma once
#include <cstdint>
#include <string_view>

#include "core/save/SaveStore.h"
#include "core/save/User.h"

namespace game {

/// Writes for code that may run before the player's store exists: through the store when there is one, so that
/// the frame's commit picks the write up, and straight to the save store otherwise.
namespace SaveWrite {
template <class V>
void Set(std::string_view key, const V& value) {
    if (User* user = User::Instance().Get()) {
        user->SetSetting(key, value);
    } else {
        SaveStore::Set(key, value);
    }
}

/// Adds a grant to a balance as User::AddToBalance does, with or without the player's store.
inline void AddToBalance(std::string_view key, int32_t amount) {
    if (User* user = User::Instance().Get()) {
        user->AddToBalance(key, amount);
        return;
    }
    int32_t balance = 0;
    SaveStore::Get(key, balance);
    if (amount > 0) SaveStore::Set(key, User::BalanceAfterGrant(balance, amount));
}

inline void Delete(std::string_view key) {
    if (User* user = User::Instance().Get()) {
        user->DeleteKey(key);
    } else {
        SaveStore::Delete(key);
    }
}
}  // namespace SaveWrite

}  // namespace game
