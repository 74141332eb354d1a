/*
 * Resets the sign-in state when the component is created and answers account questions from the
 * stored settings, which that reset leaves alone. HasFacebookAccount can thus be true while
 * IsLoggedIn is false.
 */
#include "store/prompts/FacebookLoginManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"

namespace game {

DESCRIBE(FacebookLoginManager, engine::Component) {
    FIELD(facebookAppId);
    FIELD(tamnetFacebookLoginUrl);
}

void FacebookLoginManager::OnCreated() {
    // Runs before the singleton test, so a second instance clears the shared flag too.
    IsInitialized(false);
    facebookConnectedUserId.clear();
    facebookConnectedAuthToken.clear();
    if (Singleton()) return;
    Singleton(engine::Ref<FacebookLoginManager>(this));
    // Only a root object is kept across scene loads; a child is left to its parent.
    if (!GetSceneObject().GetParent()) GetSceneObject().DontDestroyOnLoad();
}

bool FacebookLoginManager::HasFacebookAccount() {
    const std::optional<std::string> id = engine::World::Get().GetSettings().GetText(kUserIdKey);
    // A missing id, an empty one and the no-account marker all count as no account.
    return id && !id->empty() && *id != kNoAccount;
}

std::string FacebookLoginManager::facebookUsername() {
    return engine::World::Get().GetSettings().GetText(kNameKey).value_or("");
}

}  // namespace game
