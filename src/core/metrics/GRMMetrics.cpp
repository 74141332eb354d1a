/*
 * Describes a component type and fills its two category lists, one general and one for Google,
 * when an instance is constructed.
 */
#include "core/metrics/GRMMetrics.h"

namespace game {

DESCRIBE(GRMMetrics, engine::Component) {}

// A new category constant joins a list only when it is also entered here.
GRMMetrics::GRMMetrics()
    : ALL_CATS{CAT_ECONOMY, CAT_GAMEPLAY, CAT_SOCIAL, CAT_SAVE_ME, CAT_ADVERT,  CAT_BOSS,
               CAT_EQUIPS,  CAT_MISSIONS, CAT_UI,     CAT_MISC,    CAT_TUTORIAL},
      GOOGLE_CATS{CAT_GOOGLE_AD_SHOWN,
                  CAT_GOOGLE_AD_FAILED,
                  CAT_GOOGLE_MISSON_COMPLETE,
                  CAT_GOOGLE_PURCHASE,
                  CAT_GOOGLE_TIME_BETWEEN_SESSIONS,
                  CAT_GOOGLE_DAILY_STREAK,
                  CAT_GOOGLE_DAILY_VIDEO,
                  CAT_GOOGLE_STARTER_PROMO,
                  CAT_GOOGLE_IAP} {}

}  // namespace game
