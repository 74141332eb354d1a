#pragma once
#include <cstdint>
#include <functional>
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

    /// Registers, reads a balance below zero as 0, then gives a new player the starting gems once.
    void OnCreated() override;
    /// Holds the commit back while the game is in Endless; otherwise commits as the base does.
    void TryCommitChanges() override;
    /// How the store learns whether the game is in Endless: the game controller sets this when it is created. Unset
    /// (no game controller), the game never counts as in Endless.
    static void SetEndlessQuery(std::function<bool()> isInEndless);

    /// The integer under "BestScore", 0 when absent or when no store is registered.
    static int32_t BestScore();

    /// The owned item ids in purchase order; none until first loaded.
    const std::optional<std::vector<int32_t>>& PurchaseList() const { return m_PurchaseList; }
    /// Loads the owned items once from "OwnedItems"; returns them.
    std::vector<int32_t>& GetPurchases();
    /// Whether the item id is owned.
    bool CheckPurchase(int32_t id);
    /// Whether the store item of that name is owned; false when no item has the name.
    bool CheckPurchase(std::string_view name);
    /// How the store finds an item's id by its name: the store manager sets this when it is created. Unset, no
    /// item has any name.
    static void SetItemIdLookup(std::function<std::optional<int32_t>(std::string_view)> findItemId);
    /// Adds the id when not owned and rewrites "OwnedItems". Always answers false; callers do not test it.
    bool Purchase(int32_t id);

    std::optional<std::vector<int32_t>> m_PurchaseList;

private:
    /// A balance below zero, which only a damaged save holds, is stored as 0.
    void MendNegativeBalances();
};

}  // namespace game
