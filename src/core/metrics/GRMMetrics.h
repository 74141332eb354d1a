#pragma once
#include <array>
#include <string_view>

namespace game {

/// The names of the analytics categories.
namespace GRMMetrics {

inline constexpr std::string_view CAT_ECONOMY = "Economy";
inline constexpr std::string_view CAT_GAMEPLAY = "GamePlay";
inline constexpr std::string_view CAT_SAVE_ME = "SaveMe";
inline constexpr std::string_view CAT_ADVERT = "Adverts";
inline constexpr std::string_view CAT_BOSS = "Boss";
inline constexpr std::string_view CAT_EQUIPS = "Equips";
inline constexpr std::string_view CAT_MISSIONS = "Missions";
inline constexpr std::string_view CAT_UI = "UI";
inline constexpr std::string_view CAT_MISC = "Misc";
inline constexpr std::string_view CAT_SOCIAL = "Social";
inline constexpr std::string_view CAT_TUTORIAL = "Tutorial";
inline constexpr std::string_view CAT_GOOGLE_AD_SHOWN = "AdvertShown";
inline constexpr std::string_view CAT_GOOGLE_AD_FAILED = "AdvertFailedToShow";
inline constexpr std::string_view CAT_GOOGLE_MISSON_COMPLETE = "NewMissionComplete";
inline constexpr std::string_view CAT_GOOGLE_PURCHASE = "Purchase";
inline constexpr std::string_view CAT_GOOGLE_TIME_BETWEEN_SESSIONS = "TimeBetweenSessions";
inline constexpr std::string_view CAT_GOOGLE_DAILY_STREAK = "DailyChallengeStreak";
inline constexpr std::string_view CAT_GOOGLE_DAILY_VIDEO = "DailyVideoAd";
inline constexpr std::string_view CAT_GOOGLE_STARTER_PROMO = "StarterPackPromo";
inline constexpr std::string_view CAT_GOOGLE_IAP = "Purchase_IAP";

inline constexpr std::array ALL_CATS{CAT_ECONOMY, CAT_GAMEPLAY, CAT_SOCIAL, CAT_SAVE_ME, CAT_ADVERT,  CAT_BOSS,
                                     CAT_EQUIPS,  CAT_MISSIONS, CAT_UI,     CAT_MISC,    CAT_TUTORIAL};
inline constexpr std::array GOOGLE_CATS{CAT_GOOGLE_AD_SHOWN,
                                        CAT_GOOGLE_AD_FAILED,
                                        CAT_GOOGLE_MISSON_COMPLETE,
                                        CAT_GOOGLE_PURCHASE,
                                        CAT_GOOGLE_TIME_BETWEEN_SESSIONS,
                                        CAT_GOOGLE_DAILY_STREAK,
                                        CAT_GOOGLE_DAILY_VIDEO,
                                        CAT_GOOGLE_STARTER_PROMO,
                                        CAT_GOOGLE_IAP};

}  // namespace GRMMetrics

}  // namespace game
