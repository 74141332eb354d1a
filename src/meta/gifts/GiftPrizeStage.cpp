#include "meta/gifts/GiftPrizeStage.h"

#include <string_view>

#include "core/scene/Generic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {
constexpr std::string_view kGiftBox = "GiftBox";
constexpr std::string_view kOpenEffect = "OpenEffect";
}  // namespace

engine::Ref<engine::SceneObject> GiftPrizeStage::Reveal(engine::SceneObject* stage, engine::SceneObject* model) {
    if (!stage) return {};
    engine::Ref<engine::SceneObject> reveal;
    if (model) {
        reveal = model->Clone(engine::Ref<engine::SceneObject>(stage));
        Generic::ObjectAttach(reveal->GetTransform(), stage->GetTransform());
        if (engine::SceneObject* box = stage->FindChild(kGiftBox)) box->SetActive(false);
        reveal->SetActive(true);
    }
    if (engine::SceneObject* effect = stage->FindChild(kOpenEffect)) {
        effect->SetActive(true);
        if (engine::ParticleSystem* particles = effect->GetComponent<engine::ParticleSystem>().Get()) {
            particles->Play();
        }
    }
    return reveal;
}

}  // namespace game
