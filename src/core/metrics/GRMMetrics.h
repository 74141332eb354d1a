/*
 * Holds the analytics category names as compile-time string views, split into general names and a
 * second group whose constants start with CAT_GOOGLE. The constants can be used without an
 * instance, while the two lists belong to each component. The lists hold views of text and own no
 * characters.
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

/// The names of the analytics categories, and the two lists of them that a scene's copy builds (nothing reads
/// them).
class GRMMetrics final : public engine::Component {
    DESCRIBED(GRMMetrics);

public:
    static constexpr std::string_view CAT_ECONOMY = "Economy";
    static constexpr std::string_view CAT_GAMEPLAY = "GamePlay";
    static constexpr std::string_view CAT_SAVE_ME = "SaveMe";
    static constexpr std::string_view CAT_ADVERT = "Adverts";
    static constexpr std::string_view CAT_BOSS = "Boss";
    static constexpr std::string_view CAT_EQUIPS = "Equips";
    static constexpr std::string_view CAT_MISSIONS = "Missions";
    static constexpr std::string_view CAT_UI = "UI";
    static constexpr std::string_view CAT_MISC = "Misc";
    static constexpr std::string_view CAT_SOCIAL = "Social";
    static constexpr std::string_view CAT_TUTORIAL = "Tutorial";
    // The strings of this group are separate categories from the general ones: an advert shown is
    // "AdvertShown" here, while "Adverts" is the general name. A filter that holds one does not
    // let the other through.
    static constexpr std::string_view CAT_GOOGLE_AD_SHOWN = "AdvertShown";
    static constexpr std::string_view CAT_GOOGLE_AD_FAILED = "AdvertFailedToShow";
    static constexpr std::string_view CAT_GOOGLE_MISSON_COMPLETE = "NewMissionComplete";
    static constexpr std::string_view CAT_GOOGLE_PURCHASE = "Purchase";
    static constexpr std::string_view CAT_GOOGLE_TIME_BETWEEN_SESSIONS = "TimeBetweenSessions";
    static constexpr std::string_view CAT_GOOGLE_DAILY_STREAK = "DailyChallengeStreak";
    static constexpr std::string_view CAT_GOOGLE_DAILY_VIDEO = "DailyVideoAd";
    static constexpr std::string_view CAT_GOOGLE_STARTER_PROMO = "StarterPackPromo";
    static constexpr std::string_view CAT_GOOGLE_IAP = "Purchase_IAP";

    GRMMetrics();

    // Views put here must point to text that outlives the component, as the literals above do.
    std::vector<std::string_view> ALL_CATS;
    std::vector<std::string_view> GOOGLE_CATS;
};

}  // namespace game
