#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

/// The privacy notice at start-up. It accepts itself as soon as it starts, so it never stays on screen, and the
/// objects waiting behind it are switched on.
class PrivacyMessage final : public engine::Component {
    DESCRIBED(PrivacyMessage);

public:
    /// A plain stored setting, 1 once the notice was accepted.
    static constexpr std::string_view PRIVACY_KEY = "privacy_done";

    void OnStarted() override { ContinueClick(); }

    /// Accepts the notice: stores it, switches `enableOnContinue` on and removes the notice.
    void ContinueClick();
    void PrivacyClick();
    void TermsClick();

    engine::Ref<engine::SceneObject> enableOnContinue;
    std::string privacyUrl;
    std::string termsUrl;
};

}  // namespace game
