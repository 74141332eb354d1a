/*
 * Draws one calendar day from the values passed to Init and keeps no state of the word itself.
 * Each call sets every part either on or off, so a tile can be filled again when the day moves on.
 */
#include "meta/dailyword/DailyChallengeTile.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "run/effects/RazzleDazzle.h"
#include "ui/localisation/LocalisationManager.h"

namespace game {

DESCRIBE(DailyChallengeTile, engine::Component) {
    FIELD(m_DayLabel);
    FIELD(m_DayLabelWhite);
    FIELD(m_QuantityLabel);
    FIELD(m_CoinIcon);
    FIELD(m_MysteryBoxIcon);
    FIELD(m_BackgroundSprite);
    FIELD(m_Tick);
    FIELD(m_RazelDazzel);
}

void DailyChallengeTile::Init(std::string_view day, bool focus, const Prize& prize, const engine::Color& colour,
                              bool ticked, bool sparkle) {
    // The two day labels are alternatives: m_DayLabel serves the focused tile and m_DayLabelWhite
    // the others, so the unused one must be switched off.
    engine::Label* shown = focus ? m_DayLabel.Get() : m_DayLabelWhite.Get();
    engine::Label* hidden = focus ? m_DayLabelWhite.Get() : m_DayLabel.Get();
    if (hidden) hidden->GetSceneObject().SetActive(false);
    if (shown) {
        shown->GetSceneObject().SetActive(true);
        shown->SetText(day);
    }
    if (engine::Label* label = m_QuantityLabel.Get()) {
        const std::string amount = LocalisationManager::Number(prize.quantity);
        label->SetText(prize.mysteryBox ? "x" + amount : amount);
    }
    if (engine::SceneObject* coin = m_CoinIcon.Get()) coin->SetActive(!prize.mysteryBox);
    if (engine::SceneObject* box = m_MysteryBoxIcon.Get()) box->SetActive(prize.mysteryBox);
    if (engine::Sprite* background = m_BackgroundSprite.Get()) {
        background->SetColour(glm::vec4(colour.r, colour.g, colour.b, colour.a));
    }
    if (engine::SceneObject* tick = m_Tick.Get()) tick->SetActive(ticked);
    // The scale is set outright, not multiplied, so repeated calls keep a focused tile at 1.25 and
    // return a former one to 1.
    GetTransform().SetLocalScale(glm::vec3(focus ? kFocusScale : 1.0f));

    // A reference set beforehand wins; otherwise the search result is kept for later calls. A tile
    // without the effect simply goes without sparkles.
    if (!m_RazelDazzel) m_RazelDazzel = GetSceneObject().GetComponentInChildren<RazzleDazzle>(true);
    if (RazzleDazzle* sparkles = m_RazelDazzel.Get()) {
        sparkles->ResetRazzleDazzle();
        sparkles->SetEnabled(sparkle);
        sparkles->GetSceneObject().SetActive(sparkle);
    }
}

}  // namespace game
