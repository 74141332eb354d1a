#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "store/core/StoreItemPtr.h"

namespace engine {
class Image;
class Label;
class SceneObject;
class TextureWidget;
}  // namespace engine
namespace game::TamNetClient::Store::Core {
class StoreItem;
}

namespace game {

class DailyEvent;
namespace DailyEventLayouts {
class DefaultLayout;
class ItemDiscountsLayout;
}  // namespace DailyEventLayouts

/// The page of the current daily event: its weekday and title, what it does, its pictures, a discount star, a
/// countdown and a show-me button that leads to what the event is about. Without an event it says so.
class DailyEventPage : public engine::Component {
    DESCRIBED(DailyEventPage);

public:
    using StoreItem = TamNetClient::Store::Core::StoreItem;

    static constexpr std::array<std::string_view, 7> kDayOfWeekLocaliseId = {
        "DayOfWeek_Sunday",   "DayOfWeek_Monday", "DayOfWeek_Tuesday", "DayOfWeek_Wednesday",
        "DayOfWeek_Thursday", "DayOfWeek_Friday", "DayOfWeek_Saturday"};

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    /// The manager's news while the page shows: it fills itself again.
    void OnEventBegan();
    void OnEventExpired();
    void SetData(const std::shared_ptr<DailyEvent>& event);
    void UpdateTime();
    void OnDismissed();
    void OnShowMore();
    /// Opens the wardrobe on the item, switching to one of its characters when the selected one does not fit.
    void ShowItem(const StoreItemPtr& item);
    /// The first listed item that fits the selected character, or none.
    StoreItemPtr PickStoreItemForCurrentCharacter(const std::vector<int32_t>& itemIds) const;
    /// The picture path of an item for one of its characters, picked at random.
    std::string GetClothingTexturePath(const StoreItem& item) const;
    /// Loads a picture and remembers it for unloading; none when missing.
    std::shared_ptr<engine::Image> LoadTexture(const std::string& path);
    /// Hides the goals menu that holds the page.
    void HideGoalsMenu();

    // Authored.
    engine::Ref<engine::Label> showMeLabel;
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> descriptionLabel;
    engine::Ref<engine::Label> timeLabel;
    engine::Ref<DailyEventLayouts::DefaultLayout> layoutRootSprite;
    engine::Ref<DailyEventLayouts::DefaultLayout> layoutRootTexture;
    engine::Ref<DailyEventLayouts::ItemDiscountsLayout> layoutRootMultiSprite;
    engine::Ref<DailyEventLayouts::ItemDiscountsLayout> layoutRootMultiTexture;
    engine::Ref<engine::SceneObject> discountStar;
    engine::Ref<engine::Label> discountLabel;
    engine::Ref<engine::SceneObject> noEventGroup;
    engine::Ref<engine::SceneObject> eventGroup;
    std::shared_ptr<engine::Image> footballTexture;

    // Run-time.
    std::vector<std::shared_ptr<engine::Image>> loadedTextures;
    std::shared_ptr<DailyEvent> eventData;
    std::function<void()> showMeFunc;
    bool unloadTextures = false;

private:
    void Shown();
    void HideLayouts();
    void ShowPicture(std::shared_ptr<engine::Image> picture);
    // The page for each kind of event: each fills the body and the "show me" action, and gives the title.
    std::string ShowCharacterBonus(const DailyEvent& event);
    std::string ShowItemEvent(const DailyEvent& event);
    std::string ShowJackpot();
    std::string ShowFootballCoins();
    void SetItemDiscounts(const DailyEvent& event);
    void UnloadTextures();
};

}  // namespace game
