#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/save/UserBase.h"

namespace game {

/// The game's one save store, reached through `User::Instance()`: adds the owned store items, the one-time gift of
/// starting gems and the best score.
class User final : public UserBase<User> {
    DESCRIBED(User);

public:
    static constexpr int32_t kInitialGems = 5;

    /// Registers, then gives a new player the starting gems once.
    void OnCreated() override;
    /// Holds the commit back while a run is being played.
    void TryCommitChanges() override;

    /// The integer under "BestScore", 0 when absent or when no store is registered.
    static int32_t BestScore();

    /// The owned item ids in purchase order; none until first loaded.
    const std::optional<std::vector<int32_t>>& PurchaseList() const { return m_PurchaseList; }
    /// Loads the owned items once from "OwnedItems".
    void GetPurchases();
    bool CheckPurchase(int32_t lId);
    /// Whether the store item of that name is owned.
    bool CheckPurchase(std::string_view lName);
    /// Adds the id when not owned and rewrites "OwnedItems". Always answers false; callers do not test it.
    bool Purchase(int32_t lId);

    std::optional<std::vector<int32_t>> m_PurchaseList;
};

}  // namespace game
