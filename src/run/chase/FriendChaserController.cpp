/*
 * Turns the player's value and a friend's value into a fill amount, a dial angle and a remaining
 * count. Init stores the target and SetProgress redraws from it, so Init has to come first;
 * widgets that are not set are skipped.
 */
#include "run/chase/FriendChaserController.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"

namespace game {

DESCRIBE(FriendChaserController, engine::Component) {
    FIELD(m_Score);
    FIELD(m_Texture);
    FIELD(m_ProgressBar);
    FIELD(m_DialRotation);
}

engine::TextureWidget* FriendChaserController::texture() const {
    return m_Texture.Get();
}

void FriendChaserController::Init(int32_t friendValue, int32_t currentValue) {
    m_Distance = friendValue;
    if (engine::Label* label = m_Score.Get()) label->SetText(std::to_string(friendValue));
    SetProgress(currentValue);
}

void FriendChaserController::SetProgress(int32_t currentValue) {
    // A friend at 0 would divide by zero: the dial then reads as full once the player has any value.
    const float x = m_Distance != 0 ? static_cast<float>(currentValue) / static_cast<float>(m_Distance)
                                    : (currentValue > 0 ? 1.0f : 0.0f);
    const float blend = engine::Mathf::Clamp01(x);
    // The empty fill matches the empty angle: 0.274 of 360 degrees is 98.64, so ring and dial stay
    // aligned. For a friend at 1000 and a value of 250, blend is 0.25, the fill is 0.4555 and the
    // dial turns to -163.98 degrees.
    if (engine::Sprite* bar = m_ProgressBar.Get()) bar->SetFillAmount(engine::Mathf::Lerp(kEmptyFill, 1, blend));
    if (engine::SceneObject* dial = m_DialRotation.Get()) {
        dial->GetTransform().SetLocalRotation(
            engine::Quaternions::Euler(0, 0, -engine::Mathf::Lerp(kEmptyDialAngle, 360, blend)));
    }
    // Subtracted in 64 bits, and shown as 0 once the friend is reached.
    const int64_t left = int64_t{m_Distance} - currentValue;
    if (engine::Label* label = m_Score.Get()) label->SetText(left > 0 ? std::to_string(left) : "0");
}

}  // namespace game
