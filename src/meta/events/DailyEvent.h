#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "store/core/StoreItemPtr.h"

namespace game::TamNetClient::Rumblerun2::DailyEventBulletins {
class DailyEventBulletin;
}
namespace game::TamNetClient::Store::Core {
class StoreItem;
}

namespace game {

/// The kinds of daily event; `OutfitDiscount` is known by name only and never runs.
enum class eDailyEventType : int32_t {
    CharacterBonus = 0,
    TemporaryItem = 1,
    MysteryBoxBonus = 2,
    ItemTrial = 3,
    OutfitDiscount = 4,
    FootballCoinBonus = 5,
    ItemDiscount = 6,
};

/// The game's checked copy of one daily-event bulletin: narrowed to what this player can use (one trial item, one
/// set of discounted items, a known character), with the store changes that its kind makes.
class DailyEvent {
public:
    using Bulletin = TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventBulletin;
    using StoreItem = TamNetClient::Store::Core::StoreItem;

    /// Score multiplier that a character bonus adds to a run of its character.
    static constexpr int32_t kCharacterBonusMultiplier = 5;
    /// Points that each coin adds during a football coin bonus, in place of one.
    static constexpr int32_t kFootballCoinPoints = 2;

    /// Keeps the received bulletin, checks and narrows a copy of it, and names the kind. False: not usable.
    bool Initialise(const std::shared_ptr<Bulletin>& received, bool fromSave);

    /// Checks and narrows `bulletin` in place; false when this client cannot run it.
    static bool ProcessBulletin(Bulletin& bulletin, bool fromSave);
    /// The kind of a bulletin's class; `MysteryBoxBonus` and false for none or an unknown class.
    static bool TryEnumFromObject(const Bulletin* bulletin, eDailyEventType& kind);
    static bool HasCoinGemPurchase(const StoreItem& item);
    /// The unowned, enabled, visible, priced items of the named fronts that name a known character.
    static std::vector<StoreItemPtr> FindUnpurchasedItems(const std::vector<std::string>& storeFronts,
                                                          bool coinGemOnly);

    /// The ids whose prices the event changes and by how much; false for kinds that change no price.
    bool GetDiscountedItems(std::vector<int32_t>& itemIds, float& coinDiscount, float& gemDiscount) const;
    void ApplyItemDiscounts() const;
    void RemoveItemDiscounts() const;
    void BeginEvent() const;
    void EndEvent() const;

    bool IsItemTrial(int32_t itemId) const;
    bool IsTemporaryItemEnabled(int32_t itemId) const;
    bool IsDailyEventItem(int32_t itemId) const;

    /// Weekday of the event, Sunday 0.
    int32_t dayOfWeek() const;
    engine::DateTime startTime() const;
    engine::DateTime expiryTime() const;
    /// Seconds until the end by the device's clock; negative once ended.
    float secondsLeft() const;

    /// The narrowed copy: what the manager stores and every query reads.
    std::shared_ptr<Bulletin> bulletin;
    /// The bulletin as received.
    std::shared_ptr<Bulletin> serverBulletin;
    eDailyEventType type = eDailyEventType::MysteryBoxBonus;

private:
    /// Each item of the catalogue whose id is listed, in catalogue order.
    template <class F>
    void ForEachListedItem(const std::vector<int32_t>& itemIds, F&& visit) const;
};

}  // namespace game
