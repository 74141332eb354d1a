#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "meta/mysterybox/MysteryBoxManager.h"

namespace engine {
class AnimationCurve;
class SceneObject;
}  // namespace engine

namespace game {

namespace TamNetClient::Rumblerun2::Gifting {
class GiftBulletin;
}

/// What both gift pages do when a gift opens in the staged scene: the prize's model takes the box's place, the
/// opening effect plays, and the prize's quantity counts up while the model grows.
struct GiftPrizeStage {
    /// Opens a received gift: the gift box's prize of the gift's type, given the gift's quantity, and the gift's
    /// bulletin marked read on the backend. Returns the prize, or none when the box holds no prize of that type.
    static MysteryBoxManager::PrizePtr OpenReceived(MysteryBoxManager* boxes,
                                                    const TamNetClient::Rumblerun2::Gifting::GiftBulletin& gift);

    /// Turns from the menu camera to the cutscene camera, on a flat world, and shows `stage` with its gift box
    /// and, when named, one more of its children; its other children are hidden.
    static void Enter(engine::SceneObject* stage, std::string_view alsoShown = {});

    /// Destroys the revealed prize model, if it is still there, and empties `prize`.
    static void Clear(engine::Ref<engine::SceneObject>& prize);

    /// Shows a copy of `model` on `stage` in place of its gift box and plays the stage's opening effect. Returns the
    /// copy, or none without a model or a stage.
    static engine::Ref<engine::SceneObject> Reveal(engine::SceneObject* stage, engine::SceneObject* model);

    /// One frame of the count-up of `target` of the prize `prizeId` over `duration` seconds: takes the frame time from
    /// `remain`, scales `model` by `scale`, and hands `show` the prize line ("MysteryBox_Prize" with the count so far;
    /// small quantities show whole at once). Returns true on the frame the count ends, with the whole quantity shown.
    static bool CountUp(float& remain, float duration, int32_t target, engine::SceneObject* model,
                        const engine::AnimationCurve& scale, std::string_view prizeId,
                        const std::function<void(std::string_view)>& show);
};

}  // namespace game
