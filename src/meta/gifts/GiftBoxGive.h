#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/WorldStatic.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Grid;
class ScrollView;
class SceneObject;
}  // namespace engine

namespace game {

namespace TamNetClient::Leaderboards::Standard {
class LeaderboardEntry;
}

/// The friend picker of the gift box page: the player's friends, one row each, and a tap on a row sends the prize
/// to that friend. The friends list is asked for once while the game runs.
class GiftBoxGive final : public UISingletonScreen<GiftBoxGive> {
    DESCRIBED(GiftBoxGive);

public:
    using LeaderboardEntry = TamNetClient::Leaderboards::Standard::LeaderboardEntry;
    using Entries = std::vector<std::shared_ptr<LeaderboardEntry>>;
    using GiftingCallback = std::function<void(bool sent)>;

    static constexpr std::string_view kScreenName = "GiftBoxGive";

    std::string_view m_ScreenName() const override { return kScreenName; }

    /// -1 never asked, -2 asked with no usable answer yet, else the number of friends. The first read asks.
    static int32_t FriendCount();
    static const Entries& FriendList() { return *m_FriendList; }

    void Display(const MysteryBoxManager::PrizePtr& prize);
    void SetGiftingCallback(GiftingCallback callback) { m_GiftingCallback = std::move(callback); }
    void UpdateFriends();
    /// Sends the prize to the friend of `entry`; the row's button calls it.
    void GiftTheGift(const std::shared_ptr<LeaderboardEntry>& entry);
    /// The "sent" box was confirmed: the picker closes and tells its caller.
    void GiftingComplete();
    void BackButton() override;
    void CancelPressed() { BackButton(); }

    /// Sends `prize` to the friend of `entry`. A good reply counts the gift and shows the "sent" box, whose
    /// confirmation calls `done(true)`; an error shows the connection error and calls `done(false)` at once, and
    /// the player keeps the prize to try again.
    static void SendGiftTo(const MysteryBoxManager::PrizePtr& prize, const std::shared_ptr<LeaderboardEntry>& entry,
                           GiftingCallback done);

    engine::Ref<engine::Grid> GiftGrid;
    engine::Ref<engine::ScrollView> FriendsScrollView;
    engine::Ref<engine::SceneObject> GiftFriendTemplate;
    engine::Ref<engine::SceneObject> Loading;

    MysteryBoxManager::PrizePtr mysteryBoxReward;
    GiftingCallback m_GiftingCallback;

private:
    static void RequestFriends();
    static GiftBoxGive* Picker();
    void GenerateFriendsContent(const Entries& entries);

    bool m_SendPending = false;

    static inline engine::WorldStatic<int32_t> friendCount{-1};
    static inline engine::WorldStatic<Entries> m_FriendList;
};

}  // namespace game
