/*
 * Records the player's acceptance, brings up what waits behind the notice, and opens the two
 * policy pages on request. The pages share one helper, which does nothing for an empty address or
 * on a platform without an opener.
 */
#include "store/prompts/PrivacyMessage.h"

#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"

namespace game {

DESCRIBE(PrivacyMessage, engine::Component) {
    FIELD(enableOnContinue);
    FIELD(privacyUrl);
    FIELD(termsUrl);
    METHOD(ContinueClick);
    METHOD(PrivacyClick);
    METHOD(TermsClick);
}

namespace {
void Open(const std::string& url) {
    if (url.empty()) return;
    if (auto& opener = engine::World::Get().GetPlatform().urlOpener) opener->Open(url);
}
}  // namespace

void PrivacyMessage::ContinueClick() {
    engine::Settings& settings = engine::World::Get().GetSettings();
    settings.SetInt(PRIVACY_KEY, 1);
    settings.Commit();
    if (engine::SceneObject* behind = enableOnContinue.Get()) behind->SetActive(true);
    // Destruction comes last because the steps above still use this component, enableOnContinue
    // among them.
    engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&GetSceneObject()));
}

void PrivacyMessage::PrivacyClick() {
    Open(privacyUrl);
}

void PrivacyMessage::TermsClick() {
    Open(termsUrl);
}

}  // namespace game
